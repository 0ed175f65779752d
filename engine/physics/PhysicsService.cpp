/*
 * Ties collider components to their counterparts in the physics world by id. Add and Remove keep
 * two views of them in step: colliders_ finds a component by id, and placed_ is the ordered list
 * the frame pass walks. Step runs that pass, which also fills dynamicColliders_ for the read-back
 * after the simulation. Queries go straight to the physics world, and their ids are turned back
 * into components through Find.
 */
#include "engine/physics/PhysicsService.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/ColliderRecord.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace Engine {

namespace {
// Compares every field exactly, even those the shape type does not use, so a new radius on a box
// also counts as a change.
bool SameShape(const ColliderShape& a, const ColliderShape& b) {
    return a.type == b.type && a.center == b.center && a.halfExtents == b.halfExtents && a.radius == b.radius &&
           a.height == b.height;
}

struct PhysicsSlot {
    std::unique_ptr<PhysicsService> service;
};

// The id is the object's address, so it identifies the object only while that object lives.
OwnerId OwnerOf(const SceneObject& object) {
    return reinterpret_cast<std::uintptr_t>(&object);
}
}  // namespace

PhysicsService::PhysicsService(World& world) : world_(world) {
    // The callback holds this pointer, so the service must stay at its address for as long as the
    // world runs the phase.
    world.AddSystem(FramePhase::Physics, [this] { Step(world_.DeltaTime()); });
}

PhysicsService& PhysicsService::Of(World& world) {
    auto& slot = world.Global<PhysicsSlot>();
    // Made on the first request; later calls for the same world get the same service.
    if (!slot.service) slot.service = std::make_unique<PhysicsService>(world);
    return *slot.service;
}

PhysicsService& PhysicsService::Current() {
    return Of(World::Current());
}

ColliderId PhysicsService::Add(Collider& collider) {
    const Transform& t = collider.GetTransform();
    ColliderDesc desc;
    desc.shape = collider.Shape();
    desc.owner = OwnerOf(collider.Object());
    desc.layer = collider.Object().Layer();
    desc.isTrigger = collider.IsTrigger();
    desc.enabled = collider.IsActiveAndEnabled();
    desc.position = t.Position();
    desc.rotation = t.Rotation();
    desc.scale = t.LossyScale();
    // Without a created Rigidbody the description keeps its default, a static body.
    if (const Rigidbody* body = collider.Object().GetComponent<Rigidbody>(); body && body->IsCreated()) {
        desc.body = body->Type();
        desc.mass = body->mass;
        desc.useGravity = body->useGravity;
    }
    const ColliderId id = physics_.AddCollider(desc);
    collider.registeredShape_ = desc.shape;
    // No pose counts as placed yet, so the next pass does not skip a static or kinematic collider
    // as unmoved.
    collider.placedAtStamp_ = Collider::NotPlaced;
    colliders_[id] = Ref<Collider>(&collider);
    placed_.push_back({Ref<Collider>(&collider), id, &physics_.RecordOf(id)});
    return id;
}

void PhysicsService::Remove(Collider& collider) {
    const ColliderId id = collider.Id();
    // The binary search relies on placed_ being sorted by id, which holds because Add appends and
    // ids grow.
    const auto entry = std::lower_bound(placed_.begin(), placed_.end(), id,
                                        [](const Placed& p, ColliderId wanted) { return p.id < wanted; });
    if (entry != placed_.end() && entry->id == id) {
        // The entry is emptied, not erased, and keeps its id so the order still holds for later
        // searches; SyncPoses drops it on its next walk.
        entry->collider.Reset();
        entry->record = nullptr;
    }
    physics_.RemoveCollider(id);
    colliders_.erase(id);
}

// Null both for an unknown id and for a component that is gone, so callers must check.
Collider* PhysicsService::Find(ColliderId id) const {
    auto it = colliders_.find(id);
    return it == colliders_.end() ? nullptr : it->second.Get();
}

// The collider comes out with a new id and a new entry at the end of placed_.
void PhysicsService::Reshape(Collider& collider) {
    // Code changed the collider's size after it was made: the physics world gets the new shape.
    const bool enabled = physics_.IsEnabled(collider.Id());
    Remove(collider);
    collider.id_ = Add(collider);
    // Add took the flag from the component; this puts back the one the physics world had.
    physics_.SetEnabled(collider.Id(), enabled);
}

void PhysicsService::SyncPoses() {
    std::vector<Collider*> reshaped;  // rebuilt after the pass, at their object's pose
    dynamicColliders_.clear();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < placed_.size(); ++i) {
        if (!placed_[i].record) continue;
        // Closes the gaps of removed entries without changing the order: with A, a removed one and
        // C, C moves from index 2 to 1 and the list is cut to 2.
        if (kept != i) placed_[kept] = std::move(placed_[i]);
        Placed& entry = placed_[kept++];
        Collider* c = entry.collider.Get();
        if (!c) continue;
        if (!SameShape(c->Shape(), c->registeredShape_)) {
            reshaped.push_back(c);
            continue;
        }
        if (c->IsActiveAndEnabled() && SyncPose(*c, *entry.record)) dynamicColliders_.push_back(c);
    }
    placed_.resize(kept);
    // Reshape appends to placed_, which could move the entries under the walk above, and the cut
    // to the kept size would drop the new ones; hence it runs after both.
    for (Collider* c : reshaped) {
        Reshape(*c);
        if (c->IsActiveAndEnabled() && physics_.GetBodyType(c->Id()) == BodyType::Dynamic)
            dynamicColliders_.push_back(c);
    }
}

// Returns true when the body is dynamic, whether or not it had to be placed, so that its simulated
// pose is read back after the step.
bool PhysicsService::SyncPose(Collider& c, ColliderRecord& record) {
    const Transform& t = c.GetTransform();
    const BodyType body = PhysicsWorld::GetBodyType(record);
    if (body == BodyType::Dynamic) {
        // The simulation moves dynamic bodies; code only places them when it moved them.
        if (!c.Object().IsPendingDestroy() && glm::all(glm::equal(physics_.GetPose(record).position, t.Position()))) {
            return true;
        }
    } else if (c.placedAsBody_ == body && c.placedAtStamp_ == t.ChangeStamp()) {
        SyncLayer(c, record);
        return false;  // where it was placed last
    }
    physics_.SetPose(record, t.Position(), t.Rotation(), t.LossyScale());
    c.placedAtStamp_ = t.ChangeStamp();
    c.placedAsBody_ = body;
    SyncLayer(c, record);
    return body == BodyType::Dynamic;
}

void PhysicsService::SyncLayer(Collider& collider, ColliderRecord& record) {
    const int layer = collider.Object().Layer();
    if (PhysicsWorld::Layer(record) != layer) physics_.SetLayer(record.id, layer);
}

// Uses the raw pointers SyncPoses collected in this same step, so it must run before trigger
// listeners get a chance to destroy anything.
void PhysicsService::ReadBackDynamicBodies() {
    // The dynamic bodies the pass placed: the simulation step cannot add or remove any.
    for (Collider* c : dynamicColliders_) {
        const Pose pose = physics_.GetPose(c->Id());
        c->GetTransform().SetPosition(pose.position);
        c->GetTransform().SetRotation(pose.rotation);
    }
}

// Events go out last, so listeners find the objects of dynamic bodies already at their new poses.
void PhysicsService::Step(float dt) {
    SyncPoses();
    physics_.Step(dt);
    ReadBackDynamicBodies();
    physics_.DispatchTriggerEvents([this](const TriggerEvent& e) { Deliver(e); });
}

void PhysicsService::Deliver(const TriggerEvent& event) {
    Collider* trigger = Find(event.trigger);
    Collider* other = Find(event.other);
    // If either collider is gone the event is dropped for both sides, an Exit included.
    if (!trigger || !other) return;
    auto send = [&](Collider& receiver, Collider& about) {
        SceneObject& object = receiver.Object();
        if (object.IsPendingDestroy() || !object.ActiveInHierarchy()) return;
        // Listeners may destroy things; walk a copy of the component list.
        std::vector<Ref<Component>> components;
        for (const auto& c : object.Components()) components.emplace_back(c.get());
        for (auto& ref : components) {
            Component* c = ref.Get();
            // An earlier listener may have destroyed or disabled a later one, so each is checked
            // again just before its call.
            if (!c || !c->IsActiveAndEnabled() || !Find(about.Id())) continue;
            switch (event.phase) {
            case TriggerPhase::Enter: c->OnTriggerEnter(about); break;
            case TriggerPhase::Stay: c->OnTriggerStay(about); break;
            case TriggerPhase::Exit: c->OnTriggerExit(about); break;
            }
        }
    };
    send(*trigger, *other);
    // The trigger's listeners ran first and may have removed either collider, so both are looked
    // up again before the other side hears of it.
    if (Find(event.trigger) && Find(event.other)) send(*other, *trigger);
}

PhysicsHit PhysicsService::ToHit(const RaycastHit& hit) const {
    return {hit.point, hit.normal, hit.distance, Find(hit.collider)};
}

std::optional<PhysicsHit> PhysicsService::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                  float maxDistance, LayerMask mask, TriggerInteraction triggers) {
    auto hit = physics_.Raycast(origin, direction, maxDistance, mask, triggers);
    if (!hit) return std::nullopt;
    return ToHit(*hit);
}

int PhysicsService::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, float maxDistance,
                               std::span<PhysicsHit> hits, LayerMask mask, TriggerInteraction triggers) {
    // The caller's span sets the room for hits. With 8 slots and a count of 3, hits[0] to hits[2]
    // are written and the other five keep their old contents.
    std::vector<RaycastHit> raw(hits.size());
    const int count = physics_.SphereCast(origin, radius, direction, maxDistance, raw, mask, triggers);
    for (int i = 0; i < count; ++i) hits[i] = ToHit(raw[i]);
    return count;
}

std::vector<Collider*> PhysicsService::OverlapSphere(const glm::vec3& centre, float radius, LayerMask mask,
                                                     TriggerInteraction triggers) {
    std::vector<Collider*> result;
    for (const ColliderHit& hit : physics_.OverlapSphere(centre, radius, mask, triggers)) {
        // Shapes whose component can no longer be found are left out, so the result holds no null
        // pointers.
        if (Collider* c = Find(hit.collider)) result.push_back(c);
    }
    return result;
}

}  // namespace Engine
