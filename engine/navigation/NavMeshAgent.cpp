/*
 * Keeps a scene object and its NavAgent in step. FollowObject carries a move made by code over to
 * the agent before the crowd steps, and MoveObject writes the agent's position back to the object
 * afterwards. Both rely on placedAt_, the last position the two agreed on, to tell a move by code
 * from the agent's own walking. Settings are stored in the component as well as sent to the agent,
 * so they can be set before the agent exists. Most queries answer with a neutral value unless
 * Walking() holds.
 */
#include "engine/navigation/NavMeshAgent.h"

#include <algorithm>
#include <cmath>

#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavigationService.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace Engine {

SIEGEDROP_REGISTER_COMPONENT(NavMeshAgent);

namespace {

// Slower than this (m/s) an agent is standing: its facing is left alone.
constexpr float TURN_MIN_SPEED = 0.05f;
// The object counts as moved by code when it is this far from where the agent put it.
constexpr float MOVED_BY_CODE = 1e-4f;

// Turns by at most maxDegrees. The absolute value is needed because q and -q are the same
// rotation, and the cap at 1 keeps rounding from handing acos a value that gives NaN. With 90
// degrees to go and 2 allowed, slerp gets 2 / 90, about 0.022 of the way.
glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
    const float cosine = std::min(1.0f, std::abs(glm::dot(from, to)));
    const float angle = glm::degrees(2.0f * std::acos(cosine));
    if (angle <= maxDegrees || angle <= 0.0f) return to;
    return glm::slerp(from, to, maxDegrees / angle);
}

}  // namespace

NavMeshAgent::NavMeshAgent() = default;
NavMeshAgent::~NavMeshAgent() = default;

// The agent is made and registered on the first enable only; later enables reuse it and warp it to
// the object.
void NavMeshAgent::OnEnabled() {
    const glm::vec3 position = GetTransform().Position();
    if (!agent_) {
        service_ = &NavigationService::Of(GetWorld());
        agent_ = std::make_unique<NavAgent>(service_->Agents(), position, params_, false);
        agent_->SetStopped(stopped_);
        service_->Register(*this);
    } else {
        agent_->Warp(position);  // the object may have moved while the agent was off
    }
    agent_->SetEnabled(true);
    // Without this the next FollowObject would take the object's starting position for a move by
    // code.
    placedAt_ = position;
}

void NavMeshAgent::OnDisabled() {
    if (agent_) agent_->SetEnabled(false);
}

void NavMeshAgent::OnDestroyed() {
    agent_.reset();
}

bool NavMeshAgent::SetDestination(const glm::vec3& destination) {
    return Walking() && agent_->SetDestination(destination);
}

// Asks for an agent only, not for Walking(), unlike the path queries below.
std::optional<glm::vec3> NavMeshAgent::Destination() const {
    return agent_ ? agent_->Destination() : std::nullopt;
}

// The caller's path is overwritten in either case, so no older path survives a false result.
bool NavMeshAgent::CalculatePath(const glm::vec3& target, NavPath& path) const {
    path = Walking() ? agent_->CalculatePath(target) : NavPath{};
    return path.IsValid();
}

bool NavMeshAgent::IsPathPartial() const {
    return Walking() && agent_->IsPathPartial();
}
bool NavMeshAgent::PathPending() const {
    return Walking() && agent_->PathPending();
}
bool NavMeshAgent::HasPath() const {
    return Walking() && agent_->HasPath();
}

void NavMeshAgent::ResetPath() {
    if (agent_) agent_->ResetPath();
}

float NavMeshAgent::RemainingDistance() const {
    return Walking() ? agent_->RemainingDistance() : 0.0f;
}
bool NavMeshAgent::IsOnNavMesh() const {
    return Walking() && agent_->IsOnNavMesh();
}

// When the mesh refuses the position the object is still put there and the result is false.
// placedAt_ is set along with the transform, so FollowObject does not see the warp as a second
// move.
bool NavMeshAgent::Warp(const glm::vec3& position) {
    if (!Walking()) return false;
    const bool onMesh = agent_->Warp(position);
    placedAt_ = onMesh ? agent_->Position() : position;
    GetTransform().SetPosition(placedAt_);
    return onMesh;
}

bool NavMeshAgent::IsStopped() const {
    return stopped_;
}

// The flag is kept here too, because OnEnabled hands it to an agent made later.
void NavMeshAgent::SetStopped(bool stopped) {
    stopped_ = stopped;
    if (agent_) agent_->SetStopped(stopped);
}

glm::vec3 NavMeshAgent::Position() const {
    return Walking() ? agent_->Position() : GetTransform().Position();
}
glm::vec3 NavMeshAgent::Velocity() const {
    return Walking() ? agent_->Velocity() : glm::vec3{0.0f};
}

bool NavMeshAgent::IsStandingStill() const {
    if (!Walking()) return true;
    // The speed first: it is at hand, while the path's state is read from the crowd.
    return agent_->Velocity() == glm::vec3{0.0f} && !agent_->PathPending() && !agent_->HasPath();
}

// As with the setters below, params_ is what a later agent starts from, while an existing one is
// told at once.
void NavMeshAgent::SetSpeed(float speed) {
    params_.speed = speed;
    if (agent_) agent_->SetSpeed(speed);
}

void NavMeshAgent::SetAcceleration(float acceleration) {
    params_.acceleration = acceleration;
    if (agent_) agent_->SetAcceleration(acceleration);
}

void NavMeshAgent::SetStoppingDistance(float distance) {
    params_.stoppingDistance = distance;
    if (agent_) agent_->SetStoppingDistance(distance);
}

void NavMeshAgent::SetRadius(float radius) {
    params_.radius = radius;
    if (agent_) agent_->SetRadius(radius);
}

// Needs an existing agent_. Differences up to MOVED_BY_CODE count as rounding.
void NavMeshAgent::FollowObject() {
    const glm::vec3 position = GetTransform().Position();
    if (glm::distance(position, placedAt_) <= MOVED_BY_CODE) return;
    agent_->SetPosition(position);
    placedAt_ = position;
}

void NavMeshAgent::MoveObject(float dt) {
    Transform& transform = GetTransform();
    placedAt_ = agent_->Position();
    // An agent standing where its (root) object is leaves the transform untouched, so that
    // what follows the object's changes sees no change.
    if (transform.Parent() || transform.LocalPosition() != placedAt_) transform.SetPosition(placedAt_);
    if (!updateRotation || dt <= 0.0f) return;
    const glm::vec3 velocity = agent_->Velocity();
    // Dropping the vertical part keeps the object upright on slopes, and the speed test below
    // keeps a zero heading from reaching LookRotation.
    const glm::vec3 heading{velocity.x, 0.0f, velocity.z};
    if (glm::length(heading) < TURN_MIN_SPEED) return;
    // At 120 degrees a second and a dt of 1/60 s the object turns up to 2 degrees in this call.
    transform.SetRotation(RotateTowards(transform.Rotation(), LookRotation(heading), angularSpeed * dt));
}

}  // namespace Engine
