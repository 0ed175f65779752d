/*
 * Carries one agent's walking state and passes its orders to the Detour crowd. The destination,
 * target and flags live here rather than in the slot, so Crowd can place the agent again after a
 * mesh change and resume its walk from them. Orders go out through RequestMove, HoldStill and
 * PushParams, which need a valid slot; Crowd::Update then writes position, velocity and remaining
 * distance back and calls Arrive.
 */
#include "engine/navigation/NavAgent.h"

#include <DetourCrowd.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/navigation/Crowd.h"
#include "engine/navigation/NavigationSurface.h"

namespace Engine {

namespace {

void ZeroVelocity(dtCrowdAgent& agent) {
    for (float* v : {agent.vel, agent.nvel, agent.dvel}) v[0] = v[1] = v[2] = 0.0f;
}

}  // namespace

NavAgent::NavAgent(Crowd& crowd, const glm::vec3& position, const NavAgentParams& params, bool enabled)
    : crowd_(&crowd), params_(params), position_(position) {
    // Registered before it is enabled, because Crowd::Update retries placement only for agents in
    // its list.
    crowd.Register(*this);
    SetEnabled(enabled);
}

NavAgent::~NavAgent() {
    if (crowd_) crowd_->Unregister(*this);
}

bool NavAgent::Placed() const {
    // EnsureBound may bind to a new mesh and hand out new slots, so slot_ is read only after it.
    if (!crowd_ || !crowd_->EnsureBound()) return false;
    return slot_ >= 0;
}

const dtCrowdAgent* NavAgent::CrowdAgent() const {
    return Placed() ? crowd_->DetourCrowd()->getAgent(slot_) : nullptr;
}

void NavAgent::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (!crowd_) return;
    if (enabled) {
        // The result can be ignored: enabled_ stays true, and Crowd::Update tries again while
        // slot_ is negative.
        crowd_->Place(*this);
        return;
    }
    // enabled_ is already false, so if Placed() triggers a rebind, this agent is not given a new
    // slot.
    if (Placed()) crowd_->Unplace(*this);
    destination_.reset();
    moving_ = false;
    remaining_ = 0.0f;
    velocity_ = glm::vec3{0.0f};
}

bool NavAgent::IsOnNavMesh() const {
    const dtCrowdAgent* agent = CrowdAgent();
    return agent && agent->state != DT_CROWDAGENT_STATE_INVALID;
}

bool NavAgent::SetDestination(const glm::vec3& destination) {
    if (!IsOnNavMesh()) return false;
    unsigned int ref = 0;
    glm::vec3 onMesh{0.0f};
    if (!crowd_->SnapToMesh(destination, crowd_->Surface().Settings().pathQueryHalfExtents, ref, onMesh)) return false;
    destination_ = destination;
    target_ = onMesh;
    moving_ = true;
    // Infinity marks a distance not yet known; the crowd's braking skips agents whose distance is
    // not finite.
    remaining_ = std::numeric_limits<float>::infinity();
    // A stopped agent only records the target; SetStopped(false) sends the request later.
    if (!stopped_) RequestMove();
    return true;
}

void NavAgent::RequestMove() {
    unsigned int ref = 0;
    glm::vec3 onMesh{0.0f};
    // Snapped again: the polygon under the target may have been rebuilt since.
    if (!crowd_->SnapToMesh(target_, crowd_->Surface().Settings().pathQueryHalfExtents, ref, onMesh)) {
        moving_ = false;
        crowd_->DetourCrowd()->resetMoveTarget(slot_);
        return;
    }
    target_ = onMesh;
    // A zero stall time makes Crowd::Stalled take a new baseline, so progress on the previous path
    // does not count against this one.
    stallTime_ = 0.0f;
    headwayFrom_ = position_;
    headwayTime_ = 0.0f;
    crowd_->DetourCrowd()->requestMoveTarget(slot_, ref, &onMesh.x);
}

void NavAgent::ResetPath() {
    destination_.reset();
    moving_ = false;
    remaining_ = 0.0f;
    // A stopped agent is held by a zero-velocity request, which a reset would clear.
    // SetStopped(false) does the reset when nothing is left to walk to.
    if (Placed() && !stopped_) crowd_->DetourCrowd()->resetMoveTarget(slot_);
}

NavPath NavAgent::CalculatePath(const glm::vec3& target) const {
    if (!IsOnNavMesh()) return {};
    return crowd_->Surface().CalculatePath(position_, target);
}

bool NavAgent::IsPathPartial() const {
    const dtCrowdAgent* agent = CrowdAgent();
    if (!agent || !moving_ || !destination_) return false;
    if (agent->partial) return true;
    const NavMeshBuildSettings& mesh = crowd_->Surface().Settings();
    // Even a complete path counts as partial if snapping moved the goal noticeably. With a cell
    // size of 0.3, a horizontal shift above 0.6 is enough; height is judged separately against the
    // agent's height.
    const glm::vec2 gap{target_.x - destination_->x, target_.z - destination_->z};
    return glm::length(gap) > mesh.cellSize * 2.0f || std::abs(target_.y - destination_->y) > mesh.agentHeight;
}

bool NavAgent::PathPending() const {
    const dtCrowdAgent* agent = CrowdAgent();
    if (!agent || !moving_ || stopped_) return false;
    return agent->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           agent->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           agent->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

bool NavAgent::HasPath() const {
    return Placed() && moving_ && !PathPending();
}

float NavAgent::RemainingDistance() const {
    // Arrive leaves remaining_ as it was, so an agent that came to rest 2 m short of its goal
    // still reports about 2.
    return moving_ || remaining_ > 0.0f ? remaining_ : 0.0f;
}

void NavAgent::SetStopped(bool stopped) {
    if (stopped == stopped_) return;
    stopped_ = stopped;
    if (!Placed()) return;
    PushParams();
    if (stopped)
        HoldStill();
    else if (moving_)
        RequestMove();
    else
        crowd_->DetourCrowd()->resetMoveTarget(slot_);
}

void NavAgent::HoldStill() {
    dtCrowd& crowd = *crowd_->DetourCrowd();
    const float zero[3] = {0.0f, 0.0f, 0.0f};
    // This replaces the move target in Detour, which is why releasing the agent has to request its
    // path again. Zeroing the velocities as well stops it at once instead of letting it slow down.
    crowd.requestMoveVelocity(slot_, zero);
    ZeroVelocity(*crowd.getEditableAgent(slot_));
    velocity_ = glm::vec3{0.0f};
}

void NavAgent::Arrive() {
    moving_ = false;
    dtCrowd& crowd = *crowd_->DetourCrowd();
    crowd.resetMoveTarget(slot_);
    ZeroVelocity(*crowd.getEditableAgent(slot_));
    velocity_ = glm::vec3{0.0f};
    PushParams();  // full speed again after braking
}

void NavAgent::PushParams() {
    if (slot_ < 0 || !crowd_) return;
    dtCrowdAgentParams params = crowd_->Settings().AgentParams(params_);
    // A stopped agent is not steered around others or pushed apart by separation.
    if (stopped_) params.updateFlags &= ~(DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION);
    // The update overwrites the slot's whole parameter block and AgentParams leaves userData null,
    // so it is set on each push.
    params.userData = this;
    crowd_->DetourCrowd()->updateAgentParameters(slot_, &params);
}

void NavAgent::SetSpeed(float speed) {
    params_.speed = std::max(0.0f, speed);
    if (Placed()) PushParams();
}

void NavAgent::SetAcceleration(float acceleration) {
    params_.acceleration = std::max(0.0f, acceleration);
    if (Placed()) PushParams();
}

void NavAgent::SetRadius(float radius) {
    params_.radius = std::max(0.0f, radius);
    if (Placed()) PushParams();
}

bool NavAgent::Warp(const glm::vec3& position) {
    destination_.reset();
    moving_ = false;
    remaining_ = 0.0f;
    velocity_ = glm::vec3{0.0f};
    // Set before Placed() is called, since a rebind there would place the agent from position_.
    position_ = position;
    if (!crowd_ || !enabled_) return false;
    // Giving up the slot and taking a new one makes Place snap the new position and start without
    // the old corridor.
    if (Placed()) crowd_->Unplace(*this);
    return crowd_->Place(*this);
}

void NavAgent::SetPosition(const glm::vec3& position) {
    const std::optional<glm::vec3> destination = destination_;
    const glm::vec3 target = target_;
    const bool moving = moving_;
    // Warp clears the walk, hence the copies above. With moving_ false, Place requests no path;
    // that happens below once the target is restored, or in a later Place if there is no slot yet.
    Warp(position);
    destination_ = destination;
    target_ = target;
    moving_ = moving;
    remaining_ = moving ? std::numeric_limits<float>::infinity() : 0.0f;
    if (slot_ >= 0 && moving_ && !stopped_) RequestMove();
}

}  // namespace Engine
