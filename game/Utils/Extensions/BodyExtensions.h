#pragma once

#include <glm/glm.hpp>

namespace Engine {
class Rigidbody;
}

namespace Utils::Extensions {

class BodyExtensions {
public:
    // Turns the body's velocity onto `direction`, keeping its speed.
    static void ChangeDirection(Engine::Rigidbody& body, const glm::vec3& direction);
    // Keeps the velocity's direction and gives it the speed `magnitude`.
    static void NormalizeVelocity(Engine::Rigidbody& body, float magnitude);
};

}  // namespace Utils::Extensions
