#pragma once

#include <memory>

#include "engine/physics/ColliderShape.h"
#include "engine/physics/PhysicsTypes.h"

class btCollisionShape;
class btTransform;

namespace Engine {

// Turns a collider's shape, scaled by its owner, into Bullet geometry and world bounds.
// Scale follows the usual rules: a box scales per axis, a sphere by the largest axis,
// a capsule's radius by the larger of X and Z and its height by Y.
class ShapeBuilder {
public:
    // Throws std::invalid_argument for a size that is not positive and finite.
    static void Validate(const ColliderShape& shape);

    static std::unique_ptr<btCollisionShape> Build(const ColliderShape& shape, glm::vec3 scale);

    // Where the shape's centre sits in the world, with the owner's rotation.
    static btTransform WorldTransform(const ColliderShape& shape, const Pose& owner, glm::vec3 scale);

    // The owner's pose back from the shape's world transform (the inverse of the above).
    static Pose OwnerPose(const ColliderShape& shape, const btTransform& world, glm::vec3 scale);

    static Bounds WorldBounds(const ColliderShape& shape, const Pose& owner, glm::vec3 scale);
};

}  // namespace Engine
