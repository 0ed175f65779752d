#pragma once

#include "engine/physics/ColliderShape.h"
#include "engine/physics/PhysicsTypes.h"

namespace Engine {

// Everything needed to create a collider. The pose is the owner's world pose; the
// shape's centre is an offset in the owner's local space and follows its rotation and scale.
struct ColliderDesc {
    ColliderShape shape;
    OwnerId owner = 0;
    int layer = 0;
    bool isTrigger = false;
    bool enabled = true;

    BodyType body = BodyType::Static;
    float mass = 1.0f;  // dynamic bodies only
    bool useGravity = true;

    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
};

}  // namespace Engine
