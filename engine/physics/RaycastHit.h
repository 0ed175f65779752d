#pragma once

#include "engine/physics/PhysicsTypes.h"

namespace Engine {

// One hit of a ray or sphere cast. For a sphere cast that starts already touching a
// collider, distance is 0, point is the nearest touching point and normal faces back
// along the cast.
struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    ColliderId collider = NoCollider;
    OwnerId owner = 0;
};

// One collider found by an overlap query.
struct ColliderHit {
    ColliderId collider = NoCollider;
    OwnerId owner = 0;

    bool operator==(const ColliderHit&) const = default;
};

}  // namespace Engine
