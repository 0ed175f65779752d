/*
 * Computes scaled sizes in a few small helpers that both Build and WorldBounds use, so the Bullet
 * shape and its bounds agree on size. Sizes take the absolute scale and are kept above a minimum,
 * while the centre offset keeps the sign of the scale, so a mirrored owner moves the shape to its
 * other side without turning it inside out. WorldTransform and OwnerPose convert between the
 * owner's pose and the shape's centre, and undo each other only when given the same shape and
 * scale.
 */
#include "engine/physics/ShapeBuilder.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/mat3x3.hpp>
#include <stdexcept>

#include "engine/physics/BulletConversions.h"

namespace Engine {

namespace {

// A shape scaled to nothing still needs some volume for Bullet.
constexpr float MinimumSize = 1e-4f;

// The isfinite test turns away infinity, which the comparison alone would let through.
bool PositiveFinite(float v) {
    return std::isfinite(v) && v > 0.0f;
}

float ScaledRadius(const ColliderShape& shape, glm::vec3 scale) {
    const glm::vec3 s = glm::abs(scale);
    // With radius 0.5 and scale (2, 5, 3), a capsule uses 3 and gets radius 1.5, while a sphere
    // uses 5 and gets 2.5.
    const float factor = shape.type == ShapeType::Capsule ? std::max(s.x, s.z) : std::max({s.x, s.y, s.z});
    return std::max(shape.radius * factor, MinimumSize);
}

float ScaledHeight(const ColliderShape& shape, glm::vec3 scale) {
    return std::max(shape.height * std::abs(scale.y), MinimumSize);
}

glm::vec3 ScaledHalfExtents(const ColliderShape& shape, glm::vec3 scale) {
    return glm::max(shape.halfExtents * glm::abs(scale), glm::vec3(MinimumSize));
}

// Half the distance between a capsule's two cap centres.
float CapsuleHalfSegment(const ColliderShape& shape, glm::vec3 scale) {
    // Height counts the caps: height 2 and radius 0.5 leave 1 - 0.5 = 0.5. A capsule shorter than
    // its own diameter is held at 0 and becomes a sphere.
    return std::max(0.0f, ScaledHeight(shape, scale) * 0.5f - ScaledRadius(shape, scale));
}

}  // namespace

void ShapeBuilder::Validate(const ColliderShape& shape) {
    if (!std::isfinite(shape.center.x) || !std::isfinite(shape.center.y) || !std::isfinite(shape.center.z))
        throw std::invalid_argument("collider centre must be finite");
    switch (shape.type) {
    case ShapeType::Box:
        if (!PositiveFinite(shape.halfExtents.x) || !PositiveFinite(shape.halfExtents.y) ||
            !PositiveFinite(shape.halfExtents.z))
            throw std::invalid_argument("box collider half extents must be positive");
        break;
    case ShapeType::Sphere:
        if (!PositiveFinite(shape.radius)) throw std::invalid_argument("sphere collider radius must be positive");
        break;
    case ShapeType::Capsule:
        if (!PositiveFinite(shape.radius) || !PositiveFinite(shape.height))
            throw std::invalid_argument("capsule collider radius and height must be positive");
        break;
    }
}

std::unique_ptr<btCollisionShape> ShapeBuilder::Build(const ColliderShape& shape, glm::vec3 scale) {
    switch (shape.type) {
    case ShapeType::Box: return std::make_unique<btBoxShape>(ToBullet(ScaledHalfExtents(shape, scale)));
    case ShapeType::Sphere: return std::make_unique<btSphereShape>(ScaledRadius(shape, scale));
    case ShapeType::Capsule:
        // Bullet's capsule height is the distance between the cap centres, not the full height,
        // hence twice the half segment.
        return std::make_unique<btCapsuleShape>(ScaledRadius(shape, scale), 2.0f * CapsuleHalfSegment(shape, scale));
    }
    throw std::invalid_argument("unknown collider shape");
}

btTransform ShapeBuilder::WorldTransform(const ColliderShape& shape, const Pose& owner, glm::vec3 scale) {
    const glm::vec3 centre = owner.position + owner.rotation * (shape.center * scale);
    return btTransform(ToBullet(owner.rotation), ToBullet(centre));
}

Pose ShapeBuilder::OwnerPose(const ColliderShape& shape, const btTransform& world, glm::vec3 scale) {
    Pose pose;
    pose.rotation = glm::normalize(ToGlm(world.getRotation()));
    // Takes off the offset that WorldTransform added: without rotation, centre x 1 at scale 2 and
    // world x 12 give owner x 10.
    pose.position = ToGlm(world.getOrigin()) - pose.rotation * (shape.center * scale);
    return pose;
}

Bounds ShapeBuilder::WorldBounds(const ColliderShape& shape, const Pose& owner, glm::vec3 scale) {
    const glm::vec3 centre = owner.position + owner.rotation * (shape.center * scale);
    glm::vec3 extent(0.0f);
    switch (shape.type) {
    case ShapeType::Box: {
        const glm::mat3 r = glm::mat3_cast(owner.rotation);
        const glm::vec3 half = ScaledHalfExtents(shape, scale);
        // Sums how far each rotated box axis reaches along the world axes. A unit half-extent box
        // turned 45 degrees about Z gets about 1.414 in X and Y and stays 1 in Z.
        for (int axis = 0; axis < 3; ++axis) extent += glm::abs(r[axis]) * half[axis];
        break;
    }
    case ShapeType::Sphere: extent = glm::vec3(ScaledRadius(shape, scale)); break;
    case ShapeType::Capsule: {
        const glm::vec3 segment = owner.rotation * glm::vec3(0.0f, CapsuleHalfSegment(shape, scale), 0.0f);
        extent = glm::abs(segment) + glm::vec3(ScaledRadius(shape, scale));
        break;
    }
    }
    return Bounds{centre - extent, centre + extent};
}

}  // namespace Engine
