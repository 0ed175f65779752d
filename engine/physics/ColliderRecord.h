#pragma once

#include <memory>

#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/physics/ColliderDesc.h"

namespace Engine {

// The physics world's own state of one collider (internal to the physics module).
// The Bullet body's user pointer points back at it.
struct ColliderRecord {
    ColliderId id = NoCollider;
    ColliderDesc desc;  // shape, owner, layer, flags, body; its pose fields are unused
    Pose pose;          // the owner's pose as last set (dynamic bodies: as last simulated)
    glm::vec3 scale{1.0f};
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btRigidBody> body;
    bool inWorld = false;
    bool boundsStale = false;
    glm::vec3 positionAtLastStep{0.0f};
    glm::vec3 kinematicVelocity{0.0f};
    // A kinematic body's box in the broadphase, larger than the body (see LooseBoundsWorld).
    bool hasLooseBox = false;
    bool looseBoxFitsPose = false;  // the loose box was checked against the body's pose since it was last placed
    btVector3 looseMin{0, 0, 0};
    btVector3 looseMax{0, 0, 0};
    // The physics steps after which a kinematic body was last moved by code, and after which
    // Bullet was last given its speed (see LooseBoundsWorld).
    long movedAfterStep = -1;
    long speedAtStep = -1;

    bool HasBody() const { return desc.body != BodyType::Static; }
    bool IsDynamic() const { return desc.body == BodyType::Dynamic; }
    LayerMask LayerBit() const { return LayerMask{1} << desc.layer; }

    static const ColliderRecord* Of(const btCollisionObject* object) {
        return object ? static_cast<const ColliderRecord*>(object->getUserPointer()) : nullptr;
    }
};

}  // namespace Engine
