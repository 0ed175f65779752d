/*
 * Ties collider components to their world's physics through an id, which is NoCollider while
 * nothing is registered. Creating or enabling registers, enabling and disabling switch the
 * collider, and destroying removes it. WorldBounds updates the physics pose before it reads bounds
 * and remembers the result.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/ColliderRecord.h"
#include "engine/physics/PhysicsService.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace Engine {

SIEGEDROP_REGISTER_COMPONENT(BoxCollider);
SIEGEDROP_REGISTER_COMPONENT(SphereCollider);
SIEGEDROP_REGISTER_COMPONENT(CapsuleCollider);

void Collider::Register() {
    // Creation and enabling both come here; this check keeps a second call from adding the
    // collider twice.
    if (id_ != NoCollider) return;
    id_ = PhysicsService::Of(GetWorld()).Add(*this);
}

void Collider::OnCreated() { Register(); }

void Collider::OnEnabled() {
    Register();
    PhysicsService::Of(GetWorld()).Bodies().SetEnabled(id_, true);
}

void Collider::OnDisabled() {
    if (id_ != NoCollider) PhysicsService::Of(GetWorld()).Bodies().SetEnabled(id_, false);
}

void Collider::OnDestroyed() {
    if (id_ != NoCollider) PhysicsService::Of(GetWorld()).Remove(*this);
    id_ = NoCollider;
}

void Collider::SetTrigger(bool trigger) {
    isTrigger = trigger;
    if (id_ != NoCollider) PhysicsService::Of(GetWorld()).Bodies().SetTrigger(id_, trigger);
}

Bounds Collider::WorldBounds() const {
    if (id_ == NoCollider) {
        const glm::vec3 p = GetTransform().Position();
        // Unregistered, the bounds shrink to the object's position, without the shape or its
        // centre offset.
        return {p, p};
    }
    auto& physics = PhysicsService::Of(GetWorld()).Bodies();
    const Transform& t = GetTransform();
    const std::uint64_t stamp = t.ChangeStamp();
    ColliderRecord& record = physics.RecordOf(id_);
    // A static or kinematic collider placed where its object still stands has not moved:
    // placing it again would change nothing, and its bounds are those taken then.
    if (boundsId_ == id_ && boundsStamp_ == stamp && !record.IsDynamic() && record.pose.position == boundsPose_.position &&
        record.pose.rotation == boundsPose_.rotation) {
        return bounds_;
    }
    // The transform may have changed since physics last saw it, so the pose goes in before the
    // bounds are read.
    physics.SetPose(record, t.Position(), t.Rotation(), t.LossyScale());
    bounds_ = physics.GetBounds(id_);
    boundsId_ = id_;
    boundsStamp_ = stamp;
    boundsPose_ = record.pose;
    return bounds_;
}

glm::vec3 Collider::ClosestPointOnBounds(const glm::vec3& point) const {
    const Bounds b = WorldBounds();
    // A point inside comes back unchanged; with bounds from 0 to 2, (3, 1, -1) gives (2, 1, 0).
    return glm::clamp(point, b.min, b.max);
}

}  // namespace Engine
