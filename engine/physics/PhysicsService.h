#pragma once

#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Ref.h"

namespace Engine {

class World;
class Collider;
class SceneObject;

// One hit of a query, with the collider component that was hit.
struct PhysicsHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;
};

// The physics of a running world: the Bullet world and the colliders of its scene objects.
// Each frame, in the physics pass, it places every collider where its object now is, steps
// the simulation, moves the objects of dynamic bodies and delivers the trigger events to the
// components of both objects. Queries see the colliders where the last physics pass (or
// their creation) placed them, so a frame's queries all agree.
class PhysicsService {
public:
    explicit PhysicsService(World& world);
    static PhysicsService& Of(World& world);
    static PhysicsService& Current();

    PhysicsWorld& Bodies() { return physics_; }

    std::optional<PhysicsHit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                      float maxDistance = PhysicsWorld::Infinity,
                                      LayerMask mask = Layers::DefaultRaycastMask(),
                                      TriggerInteraction triggers = TriggerInteraction::UseGlobal);
    int SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, float maxDistance,
                   std::span<PhysicsHit> hits, LayerMask mask = Layers::DefaultRaycastMask(),
                   TriggerInteraction triggers = TriggerInteraction::UseGlobal);
    // Every collider shape overlapping the sphere, one entry per shape.
    std::vector<Collider*> OverlapSphere(const glm::vec3& centre, float radius, LayerMask mask = AllLayers,
                                         TriggerInteraction triggers = TriggerInteraction::UseGlobal);

    Collider* Find(ColliderId id) const;
    void Step(float dt);

private:
    friend class Collider;
    ColliderId Add(Collider& collider);
    void Remove(Collider& collider);
    void SyncPoses();
    void Reshape(Collider& collider);
    void ReadBackDynamicBodies();
    void Deliver(const TriggerEvent& event);
    PhysicsHit ToHit(const RaycastHit& hit) const;

    // A collider as the physics pass walks them, with its state in the physics world.
    struct Placed {
        Ref<Collider> collider;
        ColliderId id = NoCollider;
        ColliderRecord* record = nullptr;
    };
    // Places what moved and returns whether the collider is a dynamic body.
    bool SyncPose(Collider& collider, ColliderRecord& record);
    void SyncLayer(Collider& collider, ColliderRecord& record);

    World& world_;
    PhysicsWorld physics_;
    std::unordered_map<ColliderId, Ref<Collider>> colliders_;
    // In the order they were added (of their ids); a removed one leaves an entry without a
    // record until the next physics pass.
    std::vector<Placed> placed_;
    std::vector<Collider*> dynamicColliders_;  // of this physics pass
};

}  // namespace Engine
