#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/physics/ColliderDesc.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/TriggerEvent.h"
#include "engine/physics/TriggerTracker.h"
#include "engine/scene/Layers.h"

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btConstraintSolver;

namespace Engine {

struct ColliderRecord;
class LooseBoundsWorld;
class SimulationPairFilter;

// The physics of one running world, on Bullet. It knows colliders, not scene objects:
// each collider carries an owner id that the scene layer maps back to its object, and an
// object may own several colliders (each is found, and reported, on its own).
//
// Each frame the scene layer places the colliders its objects moved (SetPose), calls
// Step(dt) once, reads back the poses of dynamic bodies and delivers the trigger events.
// Main thread only. Dynamic bodies collide with every solid collider of another owner;
// static and kinematic colliders never collide with each other.
//
// Trigger rule: a pair produces trigger events when at least one collider is a trigger,
// at least one of the two has a body (kinematic or dynamic), both are enabled, they
// belong to different owners (owner 0 is nobody's) and their layers touch in the
// collision matrix. So a static
// trap sees kinematic units walk in, a kinematic rocket sees the static ground, and two
// static colliders never produce events. Each touching pair gives one event per step:
// Enter on the first step it touches, Stay while it keeps touching, Exit on the first
// step it no longer does. A collider that is removed or disabled leaves its pairs without
// an Exit, and no event of it is delivered afterwards.
class PhysicsWorld {
public:
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    // Casts asked for "no limit" go this far.
    static constexpr float MaxQueryDistance = 100000.0f;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void SetLayersCollide(int layerA, int layerB, bool collide);
    bool LayersCollide(int layerA, int layerB) const { return matrix_.Collides(layerA, layerB); }

    void SetGravity(glm::vec3 gravity);
    glm::vec3 Gravity() const;

    // What queries asked with TriggerInteraction::UseGlobal do with triggers (default: hit them).
    void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }
    bool QueriesHitTriggers() const { return queriesHitTriggers_; }

    // Step(dt) splits dt into equal sub-steps no longer than this (default 1/60 s).
    void SetMaxSubstep(float seconds);

    // Colliders. Functions taking an id throw std::out_of_range for an id that names no
    // collider (never created, or removed), and std::invalid_argument for bad values.
    ColliderId AddCollider(const ColliderDesc& desc);
    bool RemoveCollider(ColliderId id);  // false when there was none
    bool Contains(ColliderId id) const;
    std::size_t ColliderCount() const { return colliders_.size(); }

    // Places a collider where its owner now is; queries see it there at once. On a
    // dynamic body this teleports it and keeps its velocity.
    void SetPose(ColliderId id, glm::vec3 position, glm::quat rotation, glm::vec3 scale = glm::vec3(1.0f));
    void SetPose(ColliderRecord& record, glm::vec3 position, glm::quat rotation, glm::vec3 scale);

    // A collider's own state, for the scene layer that places its colliders every frame and
    // would otherwise look each one up by id several times; valid until it is removed.
    ColliderRecord& RecordOf(ColliderId id) { return Record(id); }
    static BodyType GetBodyType(const ColliderRecord& record);
    static int Layer(const ColliderRecord& record);
    Pose GetPose(const ColliderRecord& record) const;
    // The owner's pose; for a dynamic body, where the last step left it.
    Pose GetPose(ColliderId id) const;
    glm::vec3 GetScale(ColliderId id) const;

    OwnerId Owner(ColliderId id) const;
    int Layer(ColliderId id) const;
    void SetLayer(ColliderId id, int layer);
    bool IsTrigger(ColliderId id) const;
    void SetTrigger(ColliderId id, bool isTrigger);
    bool IsEnabled(ColliderId id) const;
    void SetEnabled(ColliderId id, bool enabled);

    // Bodies. A collider is static until it gets a body; SetBody can change it any time
    // (a building part gets a dynamic body of mass 5 when it breaks off).
    BodyType GetBodyType(ColliderId id) const;
    void SetBody(ColliderId id, BodyType type, float mass = 1.0f);
    void SetUseGravity(ColliderId id, bool useGravity);

    // Dynamic bodies: the simulated velocity, which may be written. Kinematic bodies read
    // the speed at which code moved them over the last step; writing it has no effect, as
    // code moves them. Static colliders read zero.
    glm::vec3 LinearVelocity(ColliderId id) const;
    void SetLinearVelocity(ColliderId id, glm::vec3 velocity);
    glm::vec3 AngularVelocity(ColliderId id) const;  // radians per second, world axes
    void SetAngularVelocity(ColliderId id, glm::vec3 velocity);
    bool IsSleeping(ColliderId id) const;

    // The one physics pass of a frame: simulates dt seconds (nothing when dt is not
    // positive) and then works out the trigger events of this step.
    void Step(float dt);

    // The events of the last Step, sorted by (trigger id, other id). The list may name
    // colliders removed since; DispatchTriggerEvents skips those.
    const std::vector<TriggerEvent>& TriggerEvents() const { return events_; }

    // Hands each event of the last Step to `deliver`, in order, skipping events whose
    // colliders have been removed or disabled meanwhile (also by an earlier delivery).
    void DispatchTriggerEvents(const std::function<void(const TriggerEvent&)>& deliver);

    // Queries. Directions need not be normalised; a zero direction finds nothing.
    std::optional<RaycastHit> Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance = Infinity,
                                      LayerMask mask = Layers::DefaultRaycastMask(),
                                      TriggerInteraction triggers = TriggerInteraction::UseGlobal) const;

    // Writes at most hits.size() hits, nearest first, and returns how many. Colliders the
    // sphere already touches at the origin are hits at distance 0.
    int SphereCast(glm::vec3 origin, float radius, glm::vec3 direction, float maxDistance, std::span<RaycastHit> hits,
                   LayerMask mask = Layers::DefaultRaycastMask(),
                   TriggerInteraction triggers = TriggerInteraction::UseGlobal) const;

    // Every collider overlapping the sphere, one entry per collider, in id order.
    std::vector<ColliderHit> OverlapSphere(glm::vec3 centre, float radius, LayerMask mask = AllLayers,
                                           TriggerInteraction triggers = TriggerInteraction::UseGlobal) const;

    // The collider's axis-aligned world bounds, and the point of them nearest `point`
    // (the point itself when it is inside).
    Bounds GetBounds(ColliderId id) const;
    glm::vec3 ClosestPointOnBounds(ColliderId id, glm::vec3 point) const;

private:
    ColliderRecord& Record(ColliderId id);
    const ColliderRecord& Record(ColliderId id) const;
    void BuildBody(ColliderRecord& record);
    void AddToWorld(ColliderRecord& record);
    void RemoveFromWorld(ColliderRecord& record);
    void Readd(ColliderRecord& record);
    void PlaceBody(ColliderRecord& record);
    void MarkBoundsStale(ColliderRecord& record);
    void FlushStaleBounds() const;
    void RefreshDynamicBounds();
    bool SeesTriggers(TriggerInteraction triggers) const;
    bool IsLive(ColliderId id) const;
    std::vector<TriggerTracker::Pair> TouchingTriggerPairs() const;
    void UpdateKinematicVelocities(float dt);

    LayerCollisionMatrix matrix_;
    bool queriesHitTriggers_ = true;
    float maxSubstep_ = 1.0f / 60.0f;
    bool dispatching_ = false;

    std::unique_ptr<btCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btConstraintSolver> solver_;
    std::unique_ptr<SimulationPairFilter> pairFilter_;
    std::unique_ptr<LooseBoundsWorld> world_;

    ColliderId nextId_ = 1;
    std::unordered_map<ColliderId, std::unique_ptr<ColliderRecord>> colliders_;
    std::set<ColliderId> triggers_;
    std::vector<ColliderRecord*> kinematics_;  // every frame their speed is worked out
    std::set<ColliderId> dynamics_;
    // Colliders placed since Bullet last saw their bounds; brought up to date once, before
    // the next query or step, so a frame's pose sync costs one bounds update per collider.
    mutable std::vector<ColliderRecord*> staleBounds_;
    TriggerTracker tracker_;
    std::vector<TriggerEvent> events_;
};

}  // namespace Engine
