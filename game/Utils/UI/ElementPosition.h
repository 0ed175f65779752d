#pragma once

#include <glm/glm.hpp>

namespace Engine {
class SceneObject;
}

namespace Utils::UI {

// The local position of an element as its motions see it: an interface element's anchored
// position (x, y) with its transform's local z, any other object's local position.
glm::vec3 LocalPositionOf(const Engine::SceneObject& element);
void SetLocalPositionOf(Engine::SceneObject& element, const glm::vec3& position);

}  // namespace Utils::UI
