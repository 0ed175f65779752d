#pragma once

#include <glm/glm.hpp>

#include "engine/scene/Transform.h"

namespace Utils::Extensions {

class TransformExtensions {
public:
    // Destroys every child object (at the end of the frame), from the last child to the first.
    static void DestroyChildren(Engine::Transform& transform);
    // World position zero, world rotation identity, local scale one.
    static void Reset(Engine::Transform& transform);
    // Local position zero, local rotation identity, local scale one.
    static void ResetLocal(Engine::Transform& transform);
    // Normalised direction from source to destination; zero when they coincide.
    static glm::vec3 DirectionTo(const Engine::Transform& source, const Engine::Transform& destination);
    // Faces the point about the vertical axis only.
    static void LookAtY(Engine::Transform& transform, const glm::vec3& point);
};

}  // namespace Utils::Extensions
