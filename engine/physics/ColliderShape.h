#pragma once

#include <glm/vec3.hpp>

namespace Engine {

enum class ShapeType { Box, Sphere, Capsule };

// The geometry of one collider in its owner's local space, before the owner's scale.
// A capsule stands along the local Y axis; its height is the full height, caps included.
struct ColliderShape {
    ShapeType type = ShapeType::Box;
    glm::vec3 center{0.0f};
    glm::vec3 halfExtents{0.5f};
    float radius = 0.5f;
    float height = 2.0f;

    static ColliderShape Box(glm::vec3 halfExtents, glm::vec3 center = glm::vec3(0.0f)) {
        ColliderShape s;
        s.type = ShapeType::Box;
        s.halfExtents = halfExtents;
        s.center = center;
        return s;
    }

    static ColliderShape BoxOfSize(glm::vec3 size, glm::vec3 center = glm::vec3(0.0f)) {
        return Box(size * 0.5f, center);
    }

    static ColliderShape Sphere(float radius, glm::vec3 center = glm::vec3(0.0f)) {
        ColliderShape s;
        s.type = ShapeType::Sphere;
        s.radius = radius;
        s.center = center;
        return s;
    }

    static ColliderShape Capsule(float radius, float height, glm::vec3 center = glm::vec3(0.0f)) {
        ColliderShape s;
        s.type = ShapeType::Capsule;
        s.radius = radius;
        s.height = height;
        s.center = center;
        return s;
    }
};

}  // namespace Engine
