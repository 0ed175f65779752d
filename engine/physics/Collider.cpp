/*
 * Ties a collider component to its body in the physics world, which is known by an id. The id is
 * taken on creation or first enabling, switched on and off with the component and given back on
 * destruction. Loaded values are checked against the object's transform, and bounds are measured
 * by the physics world, then cached until the object or its body moves.
 */
#include "engine/physics/Collider.h"

#include <fmt/format.h>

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
    // Creation and enabling both come here; the id keeps the collider from being added twice.
    if (id_ != NoCollider) return;
    id_ = PhysicsService::Of(GetWorld()).Add(*this);
}

void Collider::OnCreated() {
    Register();
}

void Collider::OnEnabled() {
    Register();
    PhysicsService::Of(GetWorld()).Bodies().SetEnabled(id_, true);
}

void Collider::OnDisabled() {
    if (id_ != NoCollider) PhysicsService::Of(GetWorld()).Bodies().SetEnabled(id_, false);
}

void Collider::OnDestroyed() {
    if (id_ != NoCollider) PhysicsService::Of(GetWorld()).Remove(*this);
    // Cleared after the removal, so that later calls treat the collider as unregistered.
    id_ = NoCollider;
}

void Collider::SetTrigger(bool trigger) {
    // The field is set even without an id, so the choice is not lost before registration.
    isTrigger = trigger;
    if (id_ != NoCollider) PhysicsService::Of(GetWorld()).Bodies().SetTrigger(id_, trigger);
}

void Collider::CheckAfterRead(ReadPlace& where) const {
    // The physics world takes its shapes from the object's pose: an axis scaled to nothing
    // leaves no pose at all.
    constexpr float MinScale = 0.001f;
    const Transform& transform = GetTransform();
    const glm::vec3 scale = transform.LossyScale();
    // Mirrored axes pass, as the size alone counts; the negated test also catches NaN.
    if (!glm::all(glm::greaterThanEqual(glm::abs(scale), glm::vec3(MinScale)))) {
        where.Fail(fmt::format("its object's scale [{}, {}, {}] leaves it no size (every axis needs at least {})",
                               scale.x, scale.y, scale.z, MinScale));
    }
    const glm::vec3 half = LocalHalfExtents();
    for (const glm::vec3 corner :
         {glm::vec3(-1, -1, -1), glm::vec3(1, -1, -1), glm::vec3(-1, 1, -1), glm::vec3(1, 1, -1), glm::vec3(-1, -1, 1),
          glm::vec3(1, -1, 1), glm::vec3(-1, 1, 1), glm::vec3(1, 1, 1)}) {
        // Each corner is a set of signs: a box of size 2, 4, 2 centred at height 1 is tested at
        // local heights -1 and 3. The transform then adds the object's own pose and scale.
        const glm::vec3 point = transform.TransformPoint(center + corner * half);
        if (!OnBattlefield(point)) {
            where.field = "center";
            where.Fail(fmt::format("reaches [{}, {}, {}], beyond the battlefield's extent of {} from its centre",
                                   point.x, point.y, point.z, BattlefieldExtent));
        }
    }
}

Bounds Collider::WorldBounds() const {
    if (id_ == NoCollider) {
        // Without a body there is no shape to measure, so the bounds shrink to the object's
        // position.
        const glm::vec3 p = GetTransform().Position();
        return {p, p};
    }
    auto& physics = PhysicsService::Of(GetWorld()).Bodies();
    const Transform& t = GetTransform();
    const std::uint64_t stamp = t.ChangeStamp();
    ColliderRecord& record = physics.RecordOf(id_);
    // A static or kinematic collider placed where its object still stands has not moved:
    // placing it again would change nothing, and its bounds are those taken then.
    if (boundsId_ == id_ && boundsStamp_ == stamp && !record.IsDynamic() &&
        record.pose.position == boundsPose_.position && record.pose.rotation == boundsPose_.rotation) {
        return bounds_;
    }
    // Although the method is const, it moves the body to its object first, as the bounds are taken
    // from the body's pose.
    physics.SetPose(record, t.Position(), t.Rotation(), t.LossyScale());
    bounds_ = physics.GetBounds(id_);
    boundsId_ = id_;
    boundsStamp_ = stamp;
    // The pose is read back from the record, so the test above compares like with like.
    boundsPose_ = record.pose;
    return bounds_;
}

glm::vec3 Collider::ClosestPointOnBounds(const glm::vec3& point) const {
    const Bounds b = WorldBounds();
    // A point inside comes back unchanged; with bounds from 0 to 2 on every axis, (5, 1, -1)
    // becomes (2, 1, 0).
    return glm::clamp(point, b.min, b.max);
}

}  // namespace Engine
