#include "engine/navigation/Crowd.h"

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavigationSurface.h"

namespace Engine {

namespace {

// Closer than this to the end of its path an agent with no stopping distance has arrived:
// DetourCrowd only slows down toward the goal and would creep on for a long time.
constexpr float ARRIVAL_TOLERANCE = 0.1f;
// Near the end of its path an agent that stops getting closer has arrived as near as it can:
// DetourCrowd keeps agents a radius clear of the mesh border, so a goal on that border (the
// reachable end of a partial path, a spot next to a building) is only reached within a radius,
// and a goal another agent stands on only within two.
constexpr float STALL_SECONDS = 0.5f;
constexpr float STALL_PROGRESS = 0.05f;
// An agent held in place anywhere on its path (pressed against an edge it cannot round, say)
// gives its destination up after this long, so that its owner can choose again.
constexpr float NO_HEADWAY_SECONDS = 3.0f;
constexpr float HEADWAY_DISTANCE = 0.1f;
// Braking toward a stopping distance never goes below this share of full speed.
constexpr float MIN_BRAKING_SPEED_SHARE = 0.25f;

glm::vec3 ToVec(const float* v) {
    return {v[0], v[1], v[2]};
}

float PathDistanceLeft(const dtCrowdAgent& agent) {
    glm::vec3 previous = ToVec(agent.npos);
    float distance = 0.0f;
    for (int i = 0; i < agent.ncorners; ++i) {
        const glm::vec3 corner = ToVec(&agent.cornerVerts[i * 3]);
        distance += glm::distance(previous, corner);
        previous = corner;
    }
    const bool cornersReachEnd = agent.ncorners > 0 && (agent.cornerFlags[agent.ncorners - 1] & DT_STRAIGHTPATH_END);
    if (!cornersReachEnd) distance += glm::distance(previous, ToVec(agent.corridor.getTarget()));
    return distance;
}

}  // namespace

void Crowd::CrowdDeleter::operator()(dtCrowd* crowd) const {
    dtFreeCrowd(crowd);
}

Crowd::Crowd(NavigationSurface& surface, const CrowdSettings& settings)
    : surface_(surface), settings_(settings), crowd_(dtAllocCrowd()) {
    settings_.maxAgents = std::max(1, settings_.maxAgents);
    EnsureBound();
}

Crowd::~Crowd() {
    for (NavAgent* agent : agents_) {
        agent->crowd_ = nullptr;
        agent->slot_ = -1;
        agent->registryIndex_ = -1;
    }
}

int Crowd::PlacedAgentCount() const {
    return static_cast<int>(std::count_if(slots_.begin(), slots_.end(), [](NavAgent* a) { return a != nullptr; }));
}

bool Crowd::EnsureBound() {
    if (!surface_.IsBuilt()) return false;
    if (boundGeneration_ != surface_.MeshGeneration()) BindToMesh();
    return true;
}

void Crowd::BindToMesh() {
    // A new mesh: every polygon reference is stale, so the crowd starts over and every
    // enabled agent is placed again and resumes its walk.
    boundGeneration_ = surface_.MeshGeneration();
    crowd_->init(settings_.maxAgents, settings_.maxAgentRadius, surface_.DetourMesh());
    settings_.ApplyTo(*crowd_);
    slots_.assign(settings_.maxAgents, nullptr);
    for (NavAgent* agent : agents_) agent->slot_ = -1;
    for (NavAgent* agent : agents_)
        if (agent->enabled_) Place(*agent);
}

void Crowd::Register(NavAgent& agent) {
    agent.registryIndex_ = static_cast<int>(agents_.size());
    agents_.push_back(&agent);
}

void Crowd::Unregister(NavAgent& agent) {
    if (agent.slot_ >= 0) Unplace(agent);
    const int index = agent.registryIndex_;
    agents_[index] = agents_.back();
    agents_[index]->registryIndex_ = index;
    agents_.pop_back();
    agent.registryIndex_ = -1;
}

bool Crowd::SnapToMesh(const glm::vec3& position, const glm::vec3& halfExtents, unsigned int& ref,
                       glm::vec3& onMesh) const {
    ref = 0;
    const dtNavMeshQuery* query = crowd_->getNavMeshQuery();
    if (!query) return false;
    const dtStatus status = query->findNearestPoly(&position.x, &halfExtents.x, crowd_->getFilter(0), &ref, &onMesh.x);
    return dtStatusSucceed(status) && ref != 0;
}

bool Crowd::Place(NavAgent& agent) {
    if (!EnsureBound()) return false;
    if (agent.slot_ >= 0) return true;  // binding to a new mesh has just placed it
    unsigned int ref = 0;
    glm::vec3 onMesh{0.0f};
    const glm::vec3 extents = glm::max(ToVec(crowd_->getQueryHalfExtents()), surface_.Settings().pathQueryHalfExtents);
    if (!SnapToMesh(agent.position_, extents, ref, onMesh)) return false;
    const dtCrowdAgentParams params = settings_.AgentParams(agent.params_);
    const int slot = crowd_->addAgent(&onMesh.x, &params);
    if (slot < 0) return false;  // the crowd is full; tried again next update
    slots_[slot] = &agent;
    agent.slot_ = slot;
    agent.position_ = onMesh;
    agent.velocity_ = glm::vec3{0.0f};
    agent.PushParams();
    if (agent.stopped_)
        agent.HoldStill();
    else if (agent.moving_)
        agent.RequestMove();
    return true;
}

void Crowd::Unplace(NavAgent& agent) {
    crowd_->removeAgent(agent.slot_);
    slots_[agent.slot_] = nullptr;
    agent.slot_ = -1;
}

void Crowd::Update(float dt) {
    if (!EnsureBound()) return;
    for (NavAgent* agent : agents_)
        if (agent->enabled_ && agent->slot_ < 0) Place(*agent);
    SteerAgentsNearTheirStop();
    crowd_->update(dt, nullptr);
    ReadBackAgents(dt);
}

void Crowd::SteerAgentsNearTheirStop() {
    // Brake so that agents with a stopping distance come to rest at it instead of running
    // into it at full speed.
    for (int slot = 0; slot < static_cast<int>(slots_.size()); ++slot) {
        NavAgent* agent = slots_[slot];
        if (!agent || !agent->moving_ || agent->stopped_ || agent->params_.stoppingDistance <= 0.0f) continue;
        if (!std::isfinite(agent->remaining_)) continue;
        const NavAgentParams& p = agent->params_;
        const float slack = std::max(0.0f, agent->remaining_ - p.stoppingDistance);
        const float brakingSpeed = std::sqrt(2.0f * p.acceleration * slack);
        const float speed = std::clamp(brakingSpeed, p.speed * MIN_BRAKING_SPEED_SHARE, p.speed);
        const dtCrowdAgent* detourAgent = crowd_->getAgent(slot);
        if (detourAgent->params.maxSpeed == speed) continue;
        dtCrowdAgentParams params = detourAgent->params;
        params.maxSpeed = speed;
        crowd_->updateAgentParameters(slot, &params);
    }
}

bool Crowd::Stalled(NavAgent& agent, float dt) {
    if (agent.remaining_ > agent.params_.stoppingDistance + 2.0f * agent.params_.radius) {
        agent.stallTime_ = 0.0f;
        return false;
    }
    if (agent.stallTime_ == 0.0f || agent.remaining_ < agent.stallBest_ - STALL_PROGRESS) {
        agent.stallBest_ = agent.remaining_;
        agent.stallTime_ = dt;
        return false;
    }
    agent.stallTime_ += dt;
    return agent.stallTime_ >= STALL_SECONDS;
}

bool Crowd::MadeNoHeadway(NavAgent& agent, float dt) {
    if (glm::distance(agent.position_, agent.headwayFrom_) > HEADWAY_DISTANCE) {
        agent.headwayFrom_ = agent.position_;
        agent.headwayTime_ = 0.0f;
        return false;
    }
    agent.headwayTime_ += dt;
    return agent.headwayTime_ >= NO_HEADWAY_SECONDS;
}

void Crowd::ReadBackAgents(float dt) {
    for (int slot = 0; slot < static_cast<int>(slots_.size()); ++slot) {
        NavAgent* agent = slots_[slot];
        if (!agent) continue;
        const dtCrowdAgent& detourAgent = *crowd_->getAgent(slot);
        if (detourAgent.state == DT_CROWDAGENT_STATE_INVALID) {
            // Lost the mesh under it (a tile changed): placed again next update.
            Unplace(*agent);
            continue;
        }
        agent->position_ = ToVec(detourAgent.npos);
        agent->velocity_ = ToVec(detourAgent.vel);
        if (!agent->moving_ || agent->stopped_) continue;

        switch (detourAgent.targetState) {
        case DT_CROWDAGENT_TARGET_NONE:
        case DT_CROWDAGENT_TARGET_FAILED:
            agent->moving_ = false;
            agent->remaining_ = 0.0f;
            break;
        case DT_CROWDAGENT_TARGET_VALID:
            agent->remaining_ = PathDistanceLeft(detourAgent);
            if (agent->remaining_ <= std::max(agent->params_.stoppingDistance, ARRIVAL_TOLERANCE) ||
                Stalled(*agent, dt) || MadeNoHeadway(*agent, dt))
                agent->Arrive();
            break;
        default: break;
        }
    }
}

}  // namespace Engine
