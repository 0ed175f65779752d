/*
 * Keeps a table of colliders in step with a Bullet dynamics world, simulates frames and works out
 * trigger events. Each collider has a heap-held record that owns its Bullet shape and body;
 * setters change the record, then move the body or rebuild it. Moved bodies go on a stale-bounds
 * list, which must be flushed before Bullet's broadphase is asked anything. A frame runs as
 * SetPose calls, one Step, then DispatchTriggerEvents, which reads the events Step stored. For a
 * dynamic collider the Bullet body holds the current pose, for the other kinds the record does.
 */
#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>
#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <stdexcept>
#include <string>

#include "engine/physics/BulletConversions.h"
#include "engine/physics/ColliderRecord.h"
#include "engine/physics/ContactQueryCallback.h"
#include "engine/physics/LooseBoundsWorld.h"
#include "engine/physics/ShapeBuilder.h"
#include "engine/physics/SimulationPairFilter.h"

namespace Engine {

namespace {

// A frame longer than this many sub-steps is simulated in longer sub-steps instead.
constexpr int MaxSubstepsPerFrame = 10;

bool Finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool Finite(glm::quat q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// Expects unit quaternions. The absolute value is there because q and -q are the same rotation.
// The limit on the dot product lets through a turn of about 0.0028 radians, since the dot is the
// cosine of half the angle.
bool SamePose(const Pose& a, const Pose& b) {
    return glm::length(a.position - b.position) < 1e-5f && std::abs(glm::dot(a.rotation, b.rotation)) > 1.0f - 1e-6f;
}

void CheckLayer(int layer) {
    if (!Layers::IsValid(layer))
        throw std::invalid_argument("collider layer " + std::to_string(layer) + " is outside 0..31");
}

// The test is written as a negation so that NaN fails it too. The mass of a static or kinematic
// body is not looked at, as BuildBody gives those 0.
void CheckMass(BodyType type, float mass) {
    if (type == BodyType::Dynamic && !(std::isfinite(mass) && mass > 0.0f))
        throw std::invalid_argument("a dynamic body needs a positive mass");
}

// Bullet keeps pools for contact manifolds and pair algorithms, 4096 of each unless told,
// some 4 MB held all run. Only pairs with a dynamic body (a falling building part) get a
// manifold, and a battle has tens of those at once; past a pool Bullet takes from the heap.
constexpr int ManifoldPoolSize = 512;
constexpr int PairAlgorithmPoolSize = 1024;

std::unique_ptr<btCollisionConfiguration> MakeCollisionConfiguration() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = ManifoldPoolSize;
    info.m_defaultMaxCollisionAlgorithmPoolSize = PairAlgorithmPoolSize;
    return std::make_unique<btDefaultCollisionConfiguration>(info);
}

// Returns the rotation at unit length, so a quaternion with w = 2 and the rest 0 becomes the
// identity. One near zero length has no direction to keep and is refused, as the division would
// blow it up.
glm::quat CheckedRotation(glm::quat rotation) {
    const float length = glm::length(rotation);
    if (!Finite(rotation) || length < 1e-6f)
        throw std::invalid_argument("collider rotation must be a finite quaternion");
    return rotation / length;
}

}  // namespace

// Bullet takes raw pointers to these parts and owns none of them. Members are built in the order
// the header declares them and destroyed in reverse, so the world must stay declared after
// everything it is given here.
PhysicsWorld::PhysicsWorld()
    : configuration_(MakeCollisionConfiguration()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      pairFilter_(std::make_unique<SimulationPairFilter>()),
      world_(std::make_unique<LooseBoundsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                configuration_.get())) {
    world_->setGravity(btVector3(0.0f, -9.81f, 0.0f));
    // Bullet now skips the bounds of inactive bodies in a step, which saves time for static
    // colliders. In return, code that moves such a body has to get its bounds updated, which is
    // what the stale-bounds list is for.
    world_->setForceUpdateAllAabbs(false);
    world_->getPairCache()->setOverlapFilterCallback(pairFilter_.get());
}

// Bodies must leave the Bullet world before their records are destroyed, because the world still
// points at them. Emptying the stale list first, flags included, spares RemoveFromWorld a search
// through it for each collider.
PhysicsWorld::~PhysicsWorld() {
    for (ColliderRecord* record : staleBounds_) record->boundsStale = false;
    staleBounds_.clear();
    for (auto& [id, record] : colliders_) RemoveFromWorld(*record);
}

// Bullet is given a body's layer mask when the body is added, so a change in the matrix reaches it
// only by adding the body again. Dynamic bodies keep their velocity through this, but sleeping
// ones wake. Disabled colliders are left alone and pick up the new row when they are enabled.
void PhysicsWorld::SetLayersCollide(int layerA, int layerB, bool collide) {
    matrix_.SetCollides(layerA, layerB, collide);
    // Bullet keeps the pairs it already found; adding the bodies anew drops them.
    for (auto& [id, record] : colliders_)
        if (record->inWorld) Readd(*record);
}

void PhysicsWorld::SetGravity(glm::vec3 gravity) {
    if (!Finite(gravity)) throw std::invalid_argument("gravity must be finite");
    world_->setGravity(ToBullet(gravity));
}

glm::vec3 PhysicsWorld::Gravity() const {
    return ToGlm(world_->getGravity());
}

// With a limit of 1/120 s, a frame of 1/60 s is simulated as two sub-steps.
void PhysicsWorld::SetMaxSubstep(float seconds) {
    if (!(std::isfinite(seconds) && seconds > 0.0f)) throw std::invalid_argument("the sub-step must be positive");
    maxSubstep_ = seconds;
}

// The checks come before anything is stored, so bad input leaves the world unchanged. A bad
// rotation is found only after an id was taken; that id is then skipped, which does no harm as ids
// need not be consecutive.
ColliderId PhysicsWorld::AddCollider(const ColliderDesc& desc) {
    ShapeBuilder::Validate(desc.shape);
    CheckLayer(desc.layer);
    CheckMass(desc.body, desc.mass);
    if (!Finite(desc.position) || !Finite(desc.scale)) throw std::invalid_argument("collider pose must be finite");

    auto record = std::make_unique<ColliderRecord>();
    record->id = nextId_++;
    record->desc = desc;
    record->pose = Pose{desc.position, CheckedRotation(desc.rotation)};
    record->scale = desc.scale;
    record->positionAtLastStep = desc.position;
    BuildBody(*record);
    if (desc.enabled) AddToWorld(*record);

    const ColliderId id = record->id;
    if (desc.isTrigger) triggers_.insert(id);
    // The raw pointer stays good after the record is moved into the map below, since only the
    // unique_ptr moves and not the record it holds.
    if (desc.body == BodyType::Kinematic) kinematics_.push_back(record.get());
    if (desc.body == BodyType::Dynamic) dynamics_.insert(id);
    colliders_.emplace(id, std::move(record));
    return id;
}

// The record is destroyed last, because the Bullet world, the stale list and kinematics_ hold
// pointers to it until the lines before have removed them. Events already stored may still carry
// the id; DispatchTriggerEvents drops them.
bool PhysicsWorld::RemoveCollider(ColliderId id) {
    auto found = colliders_.find(id);
    if (found == colliders_.end()) return false;
    RemoveFromWorld(*found->second);
    triggers_.erase(id);
    std::erase(kinematics_, found->second.get());
    dynamics_.erase(id);
    tracker_.Forget(id);
    colliders_.erase(found);
    return true;
}

bool PhysicsWorld::Contains(ColliderId id) const {
    return colliders_.contains(id);
}

ColliderRecord& PhysicsWorld::Record(ColliderId id) {
    auto found = colliders_.find(id);
    if (found == colliders_.end()) throw std::out_of_range("no collider with id " + std::to_string(id));
    return *found->second;
}

const ColliderRecord& PhysicsWorld::Record(ColliderId id) const {
    return const_cast<PhysicsWorld*>(this)->Record(id);
}

// Makes a new shape and body from the record's desc, pose and scale. An existing body must be out
// of the Bullet world before this is called, as both it and its shape are destroyed here; Readd
// sees to that.
void PhysicsWorld::BuildBody(ColliderRecord& record) {
    record.shape = ShapeBuilder::Build(record.desc.shape, record.scale);
    const bool dynamic = record.IsDynamic();
    const btScalar mass = dynamic ? record.desc.mass : 0.0f;
    btVector3 inertia(0, 0, 0);
    if (dynamic) record.shape->calculateLocalInertia(mass, inertia);

    // Read before the old body is replaced below, so that a rebuild for a new layer, scale or
    // trigger flag doesn't stop a moving body. A first build starts at rest.
    const btVector3 linear = record.body ? record.body->getLinearVelocity() : btVector3(0, 0, 0);
    const btVector3 angular = record.body ? record.body->getAngularVelocity() : btVector3(0, 0, 0);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, record.shape.get(), inertia);
    info.m_startWorldTransform = ShapeBuilder::WorldTransform(record.desc.shape, record.pose, record.scale);
    record.body = std::make_unique<btRigidBody>(info);
    // Queries get back Bullet objects; this pointer leads from one to its collider. It relies on
    // the record never changing its address.
    record.body->setUserPointer(&record);

    int flags = record.body->getCollisionFlags();
    // Bullet marks a body of mass 0 as static, so that flag has to be swapped for the kinematic
    // one.
    if (record.desc.body == BodyType::Kinematic)
        flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
    if (record.desc.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    record.body->setCollisionFlags(flags);

    if (dynamic) {
        record.body->setLinearVelocity(linear);
        record.body->setAngularVelocity(angular);
        // With this flag Bullet does not give the body the world's gravity, neither when it is
        // added nor when SetGravity changes it later.
        if (!record.desc.useGravity) record.body->setFlags(record.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    }
}

// Does nothing for a body already in the world. Group and mask are the collider's layer bit and
// its row of the matrix as they are now; a later change to either needs Readd.
void PhysicsWorld::AddToWorld(ColliderRecord& record) {
    if (record.inWorld) return;
    const int group = static_cast<int>(record.LayerBit());
    const int mask = static_cast<int>(matrix_.Row(record.desc.layer));
    world_->addRigidBody(record.body.get(), group, mask);
    LooseBoundsWorld::ForgetLooseBox(*record.body);
    if (record.IsDynamic()) {
        if (!record.desc.useGravity) record.body->setGravity(btVector3(0, 0, 0));
        record.body->activate(true);
    } else if (record.desc.body == BodyType::Kinematic) {
        // Code may move a kinematic body at any time, so Bullet must not put it to sleep and stop
        // looking at it.
        record.body->forceActivationState(DISABLE_DEACTIVATION);
    }
    record.inWorld = true;
    // Bullet adds a body with its shape's bare bounds, and widens them by its contact
    // threshold only when it places the body again; a body that never moves would keep
    // the bare ones and miss rays that touch it.
    MarkBoundsStale(record);
}

// Safe to call for a body that is not in the world. The stale entry goes first, in either case, so
// the list never keeps a pointer to a record about to be destroyed.
void PhysicsWorld::RemoveFromWorld(ColliderRecord& record) {
    if (record.boundsStale) {
        std::erase(staleBounds_, &record);
        record.boundsStale = false;
    }
    if (!record.inWorld) return;
    world_->removeRigidBody(record.body.get());
    record.inWorld = false;
}

// Rebuilds the body for changes Bullet can't take in place. A dynamic body's pose is read back
// first, as the simulation has moved it since record.pose was written. A collider that was out of
// the world stays out.
void PhysicsWorld::Readd(ColliderRecord& record) {
    if (record.IsDynamic() && record.body)
        record.pose = ShapeBuilder::OwnerPose(record.desc.shape, record.body->getWorldTransform(), record.scale);
    const bool wasInWorld = record.inWorld;
    RemoveFromWorld(record);
    BuildBody(record);
    if (wasInWorld) AddToWorld(record);
}

// Moves the existing body to record.pose without rebuilding it, so velocity stays. It also works
// on a disabled collider, whose bounds need no marking because AddToWorld does that later.
void PhysicsWorld::PlaceBody(ColliderRecord& record) {
    const btTransform transform = ShapeBuilder::WorldTransform(record.desc.shape, record.pose, record.scale);
    // A kinematic body keeps its last-step transform as its interpolation transform: Bullet
    // derives its push speed from it.
    if (record.desc.body == BodyType::Kinematic) world_->BeforeKinematicMove(*record.body);
    record.body->setWorldTransform(transform);
    record.looseBoxFitsPose = false;
    if (record.desc.body != BodyType::Kinematic) record.body->setInterpolationWorldTransform(transform);
    if (record.IsDynamic()) record.body->activate(true);
    if (record.inWorld) MarkBoundsStale(record);
}

// The flag keeps a record from being listed twice, however often it is placed in a frame.
void PhysicsWorld::MarkBoundsStale(ColliderRecord& record) {
    if (record.boundsStale) return;
    record.boundsStale = true;
    staleBounds_.push_back(&record);
}

// Const, with a mutable list, so that const queries can call it. Each query that searches the
// broadphase must do so first, or it would look for moved colliders at their old place.
void PhysicsWorld::FlushStaleBounds() const {
    for (ColliderRecord* record : staleBounds_) {
        record->boundsStale = false;
        if (record->inWorld) world_->UpdateBounds(*record->body);
    }
    staleBounds_.clear();
}

void PhysicsWorld::RefreshDynamicBounds() {
    // Bullet moves bodies after it updated their bounds; queries after the step need both.
    for (ColliderId id : dynamics_) {
        ColliderRecord& record = *colliders_.at(id);
        // Sleeping bodies did not move, so their bounds still hold.
        if (record.inWorld && record.body->isActive()) world_->updateSingleAabb(record.body.get());
    }
}

void PhysicsWorld::SetPose(ColliderId id, glm::vec3 position, glm::quat rotation, glm::vec3 scale) {
    SetPose(Record(id), position, rotation, scale);
}

// The scale is compared exactly, as any change means a rebuild, while a dynamic pose is compared
// with a small tolerance because it went through Bullet and back.
void PhysicsWorld::SetPose(ColliderRecord& record, glm::vec3 position, glm::quat rotation, glm::vec3 scale) {
    if (!Finite(position) || !Finite(scale)) throw std::invalid_argument("collider pose must be finite");
    const Pose pose{position, CheckedRotation(rotation)};
    // The scene layer may hand a dynamic body back the pose it just read from it; taking
    // that as a teleport would wake the body every frame.
    if (record.IsDynamic() && scale == record.scale && SamePose(GetPose(record), pose)) return;
    // A static or kinematic collider placed exactly where it is stays as it is.
    if (!record.IsDynamic() && scale == record.scale && record.pose.position == pose.position &&
        record.pose.rotation == pose.rotation)
        return;
    if (scale != record.scale) {
        record.scale = scale;
        Readd(record);  // a new size needs a new Bullet shape
    }
    // Must follow Readd, which overwrites a dynamic collider's record.pose with the one read from
    // the body.
    record.pose = pose;
    PlaceBody(record);
}

Pose PhysicsWorld::GetPose(ColliderId id) const {
    return GetPose(Record(id));
}

// For a dynamic collider record.pose may be out of date, so the pose is worked out from the body's
// transform.
Pose PhysicsWorld::GetPose(const ColliderRecord& record) const {
    if (!record.IsDynamic()) return record.pose;
    return ShapeBuilder::OwnerPose(record.desc.shape, record.body->getWorldTransform(), record.scale);
}

glm::vec3 PhysicsWorld::GetScale(ColliderId id) const {
    return Record(id).scale;
}

OwnerId PhysicsWorld::Owner(ColliderId id) const {
    return Record(id).desc.owner;
}

int PhysicsWorld::Layer(ColliderId id) const {
    return Record(id).desc.layer;
}

int PhysicsWorld::Layer(const ColliderRecord& record) {
    return record.desc.layer;
}

void PhysicsWorld::SetLayer(ColliderId id, int layer) {
    CheckLayer(layer);
    ColliderRecord& record = Record(id);
    if (record.desc.layer == layer) return;
    record.desc.layer = layer;
    Readd(record);
}

bool PhysicsWorld::IsTrigger(ColliderId id) const {
    return Record(id).desc.isTrigger;
}

void PhysicsWorld::SetTrigger(ColliderId id, bool isTrigger) {
    ColliderRecord& record = Record(id);
    if (record.desc.isTrigger == isTrigger) return;
    record.desc.isTrigger = isTrigger;
    if (isTrigger)
        triggers_.insert(id);
    else
        triggers_.erase(id);
    Readd(record);
}

bool PhysicsWorld::IsEnabled(ColliderId id) const {
    return Record(id).desc.enabled;
}

// Enabling places the body from record.pose before adding it. For this the pose of a dynamic body
// is saved on disabling. Forgetting the collider in the tracker ends its touching pairs without an
// Exit.
void PhysicsWorld::SetEnabled(ColliderId id, bool enabled) {
    ColliderRecord& record = Record(id);
    if (record.desc.enabled == enabled) return;
    record.desc.enabled = enabled;
    if (enabled) {
        PlaceBody(record);
        AddToWorld(record);
    } else {
        if (record.IsDynamic()) record.pose = GetPose(id);
        RemoveFromWorld(record);
        tracker_.Forget(id);
    }
}

BodyType PhysicsWorld::GetBodyType(ColliderId id) const {
    return Record(id).desc.body;
}

BodyType PhysicsWorld::GetBodyType(const ColliderRecord& record) {
    return record.desc.body;
}

// The pose is saved while the record still counts as dynamic, since the simulation's result would
// otherwise be lost. Last-step position and kinematic velocity are reset so that a new kinematic
// body doesn't report speed from its earlier life. Readd comes last, as it builds from the new
// type and mass.
void PhysicsWorld::SetBody(ColliderId id, BodyType type, float mass) {
    CheckMass(type, mass);
    ColliderRecord& record = Record(id);
    if (record.IsDynamic()) record.pose = GetPose(id);
    record.desc.body = type;
    record.desc.mass = mass;
    record.positionAtLastStep = record.pose.position;
    record.kinematicVelocity = glm::vec3(0.0f);
    std::erase(kinematics_, &record);
    dynamics_.erase(id);
    if (type == BodyType::Kinematic) kinematics_.push_back(&record);
    if (type == BodyType::Dynamic) dynamics_.insert(id);
    Readd(record);
}

void PhysicsWorld::SetUseGravity(ColliderId id, bool useGravity) {
    ColliderRecord& record = Record(id);
    if (record.desc.useGravity == useGravity) return;
    record.desc.useGravity = useGravity;
    Readd(record);
}

glm::vec3 PhysicsWorld::LinearVelocity(ColliderId id) const {
    const ColliderRecord& record = Record(id);
    switch (record.desc.body) {
    case BodyType::Dynamic: return ToGlm(record.body->getLinearVelocity());
    case BodyType::Kinematic: return record.kinematicVelocity;
    case BodyType::Static: break;
    }
    return glm::vec3(0.0f);
}

void PhysicsWorld::SetLinearVelocity(ColliderId id, glm::vec3 velocity) {
    if (!Finite(velocity)) throw std::invalid_argument("velocity must be finite");
    ColliderRecord& record = Record(id);
    if (!record.IsDynamic()) return;
    record.body->setLinearVelocity(ToBullet(velocity));
    // Bullet doesn't move a sleeping body, so without this the new velocity would have no effect.
    record.body->activate(true);
}

glm::vec3 PhysicsWorld::AngularVelocity(ColliderId id) const {
    const ColliderRecord& record = Record(id);
    return record.IsDynamic() ? ToGlm(record.body->getAngularVelocity()) : glm::vec3(0.0f);
}

void PhysicsWorld::SetAngularVelocity(ColliderId id, glm::vec3 velocity) {
    if (!Finite(velocity)) throw std::invalid_argument("angular velocity must be finite");
    ColliderRecord& record = Record(id);
    if (!record.IsDynamic()) return;
    record.body->setAngularVelocity(ToBullet(velocity));
    record.body->activate(true);
}

// Static and kinematic colliders report false, whatever activation state Bullet holds for them.
bool PhysicsWorld::IsSleeping(ColliderId id) const {
    const ColliderRecord& record = Record(id);
    return record.IsDynamic() && !record.body->isActive();
}

void PhysicsWorld::Step(float dt) {
    // Trigger handlers must not step the world, because Step replaces the event list being walked
    // through.
    if (dispatching_) throw std::logic_error("PhysicsWorld::Step called while trigger events are delivered");
    // The negated test also catches NaN. The tracker isn't touched, so pairs that were touching
    // carry on from there at the next real step.
    if (!(dt > 0.0f) || !std::isfinite(dt)) {
        events_.clear();
        return;
    }
    // Bullet refreshes the bounds of active bodies itself at the start of a step.
    for (ColliderRecord* record : staleBounds_) {
        record->boundsStale = false;
        if (record->inWorld && !record->body->isActive()) world_->UpdateBounds(*record->body);
    }
    staleBounds_.clear();
    // At the default limit of 1/60 s, a dt of 0.02 gives 1.2, so two sub-steps of 0.01 s; a dt of
    // 0.5 gives 30, cut to 10 sub-steps of 0.05 s. The small subtraction keeps rounding from
    // turning a frame of exactly one sub-step into two.
    const int substeps = std::clamp(static_cast<int>(std::ceil(dt / maxSubstep_ - 1e-4f)), 1, MaxSubstepsPerFrame);
    const float substep = dt / static_cast<float>(substeps);
    // With 0 as its second argument Bullet simulates exactly the time given, in one step, and
    // carries no remainder over to the next call.
    for (int i = 0; i < substeps; ++i) world_->stepSimulation(substep, 0);
    RefreshDynamicBounds();
    UpdateKinematicVelocities(dt);
    events_ = tracker_.Update(TouchingTriggerPairs());
}

// Uses the whole frame's dt, not the sub-step: a body moved 0.1 units in a frame of 0.02 s reads 5
// units per second. A teleport counts as movement too.
void PhysicsWorld::UpdateKinematicVelocities(float dt) {
    for (ColliderRecord* kinematic : kinematics_) {
        ColliderRecord& record = *kinematic;
        record.kinematicVelocity = (record.pose.position - record.positionAtLastStep) / dt;
        record.positionAtLastStep = record.pose.position;
    }
}

std::vector<TriggerTracker::Pair> PhysicsWorld::TouchingTriggerPairs() const {
    FlushStaleBounds();
    std::vector<TriggerTracker::Pair> pairs;
    for (ColliderId id : triggers_) {
        const ColliderRecord& trigger = *colliders_.at(id);
        if (!trigger.inWorld) continue;
        const LayerMask touches = matrix_.Row(trigger.desc.layer);
        // Leaves out pairs without a body on either side and pairs within one owner. A trigger of
        // owner 0 is held to belong to nobody, so it also touches other colliders of owner 0.
        ContactQueryCallback contacts(trigger.body.get(), [&trigger, touches](const ColliderRecord& other) {
            return other.inWorld && (touches & other.LayerBit()) != 0 && (trigger.HasBody() || other.HasBody()) &&
                   (trigger.desc.owner == 0 || trigger.desc.owner != other.desc.owner);
        });
        world_->contactTest(trigger.body.get(), contacts);
        for (const auto& contact : contacts.Contacts()) {
            const ColliderRecord& other = *contact.record;
            // Two touching triggers are found twice, once from each side. Putting the smaller id
            // first makes both finds the same pair: triggers 3 and 7 give (3, 7) each time.
            if (other.desc.isTrigger && other.id < trigger.id)
                pairs.push_back({other.id, trigger.id, other.desc.owner, trigger.desc.owner});
            else
                pairs.push_back({trigger.id, other.id, trigger.desc.owner, other.desc.owner});
        }
    }
    return pairs;
}

bool PhysicsWorld::IsLive(ColliderId id) const {
    auto found = colliders_.find(id);
    return found != colliders_.end() && found->second->desc.enabled;
}

// Liveness is checked just before each delivery, as a handler may remove or disable colliders
// named by later events. The event is copied, so the handler gets a value of its own. If a handler
// throws, the flag is cleared and the remaining events are not delivered. The list isn't emptied,
// so a second call before the next Step delivers it again.
void PhysicsWorld::DispatchTriggerEvents(const std::function<void(const TriggerEvent&)>& deliver) {
    dispatching_ = true;
    try {
        for (std::size_t i = 0; i < events_.size(); ++i) {
            const TriggerEvent event = events_[i];
            if (IsLive(event.trigger) && IsLive(event.other)) deliver(event);
        }
    } catch (...) {
        dispatching_ = false;
        throw;
    }
    dispatching_ = false;
}

}  // namespace Engine
