#include "game/Utils/Extensions/BodyExtensions.h"

#include "engine/physics/Rigidbody.h"
#include "game/Utils/Extensions/VectorExtensions.h"

namespace Utils::Extensions {

namespace {
// The unit vector along v; zero (and so a body at rest) for a vanishing v, rather than NaN.
glm::vec3 Normalised(const glm::vec3& v) {
    return VectorExtensions::DirectionTo(glm::vec3(0.0f), v);
}
}  // namespace

void BodyExtensions::ChangeDirection(Engine::Rigidbody& body, const glm::vec3& direction) {
    body.SetVelocity(Normalised(direction) * glm::length(body.Velocity()));
}

void BodyExtensions::NormalizeVelocity(Engine::Rigidbody& body, float magnitude) {
    body.SetVelocity(Normalised(body.Velocity()) * magnitude);
}

}  // namespace Utils::Extensions
