/*
 * Clears a transform's children, resets its pose, and derives directions and facings from world
 * positions.
 */
#include "game/Utils/Extensions/TransformExtensions.h"

#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/Utils/Extensions/VectorExtensions.h"

namespace Utils::Extensions {

void TransformExtensions::DestroyChildren(Engine::Transform& transform) {
    // A separate copy of the list, so the loop does not depend on the transform's own list while
    // children are being destroyed.
    const std::vector<Engine::Transform*> children = transform.Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        Engine::SceneObject& child = (*it)->Object();
        child.GetWorld().Destroy(child);
    }
}

void TransformExtensions::Reset(Engine::Transform& transform) {
    transform.SetPosition(glm::vec3(0.0f));
    // The quaternion constructor takes w first, so this is the identity.
    transform.SetRotation(glm::quat(1, 0, 0, 0));
    transform.SetLocalScale(glm::vec3(1.0f));
}

void TransformExtensions::ResetLocal(Engine::Transform& transform) {
    transform.SetLocalPosition(glm::vec3(0.0f));
    transform.SetLocalRotation(glm::quat(1, 0, 0, 0));
    transform.SetLocalScale(glm::vec3(1.0f));
}

glm::vec3 TransformExtensions::DirectionTo(const Engine::Transform& source, const Engine::Transform& destination) {
    return VectorExtensions::DirectionTo(source.Position(), destination.Position());
}

void TransformExtensions::LookAtY(Engine::Transform& transform, const glm::vec3& point) {
    const glm::vec3 position = transform.Position();
    // Dropping the height difference turns the object without tilting it: from (0, 5, 0), the
    // point (3, 0, 4) gives the direction (3, 0, 4).
    transform.SetRotation(Engine::LookRotation({point.x - position.x, 0.0f, point.z - position.z}));
}

}  // namespace Utils::Extensions
