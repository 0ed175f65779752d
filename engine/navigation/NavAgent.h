#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "engine/navigation/NavAgentParams.h"
#include "engine/navigation/NavPath.h"

struct dtCrowdAgent;

namespace Engine {

class Crowd;

// One walker of a crowd, owned by whoever moves with it. While enabled it has a slot in the
// crowd; each Crowd::Update moves it, and Position() is where its owner should be drawn.
// Disabled, it keeps its position and has no path. Main thread only.
class NavAgent {
public:
    NavAgent(Crowd& crowd, const glm::vec3& position, const NavAgentParams& params = {}, bool enabled = true);
    ~NavAgent();
    NavAgent(const NavAgent&) = delete;
    NavAgent& operator=(const NavAgent&) = delete;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // In the crowd and standing on a mesh polygon.
    bool IsOnNavMesh() const;

    // False if the agent is not on the mesh or no mesh is near the destination.
    bool SetDestination(const glm::vec3& destination);
    std::optional<glm::vec3> Destination() const { return destination_; }
    void ResetPath();
    NavPath CalculatePath(const glm::vec3& target) const;
    bool IsPathPartial() const;
    bool PathPending() const;
    // Has a destination it has not reached yet (also while stopped).
    bool HasPath() const;
    // Along the path; 0 without a path, infinite while the path is still being computed.
    float RemainingDistance() const;

    // A stopped agent keeps its destination but stands still until released.
    bool IsStopped() const { return stopped_; }
    void SetStopped(bool stopped);

    float StoppingDistance() const { return params_.stoppingDistance; }
    void SetStoppingDistance(float distance) { params_.stoppingDistance = distance; }
    float Speed() const { return params_.speed; }
    void SetSpeed(float speed);
    float Acceleration() const { return params_.acceleration; }
    void SetAcceleration(float acceleration);
    float Radius() const { return params_.radius; }
    void SetRadius(float radius);
    const NavAgentParams& Params() const { return params_; }

    const glm::vec3& Position() const { return position_; }
    const glm::vec3& Velocity() const { return velocity_; }
    // Moves the agent at once onto the mesh at `position` and drops its path. False if no
    // mesh is near or the agent is disabled; it is then put there and placed on the mesh once
    // it is enabled and a mesh is near.
    bool Warp(const glm::vec3& position);
    // The owner moved it: like Warp, but it keeps walking to its destination.
    void SetPosition(const glm::vec3& position);

private:
    friend class Crowd;

    const dtCrowdAgent* CrowdAgent() const;
    // True when the agent is in its crowd, after the crowd has caught up with a rebuilt mesh.
    bool Placed() const;
    void PushParams();
    void RequestMove();
    void HoldStill();
    void Arrive();

    Crowd* crowd_;
    NavAgentParams params_;
    glm::vec3 position_;
    glm::vec3 velocity_{0.0f};
    std::optional<glm::vec3> destination_;
    glm::vec3 target_{0.0f};  // the destination snapped onto the mesh
    bool moving_ = false;     // has a destination not yet reached
    bool enabled_ = false;
    bool stopped_ = false;
    float remaining_ = 0.0f;
    float stallBest_ = 0.0f;       // closest it got while near the end of its path
    float stallTime_ = 0.0f;       // since it last got noticeably closer
    glm::vec3 headwayFrom_{0.0f};  // where it stood when it last moved noticeably
    float headwayTime_ = 0.0f;     // since then
    int slot_ = -1;                // index in the Detour crowd, -1 when not placed
    int registryIndex_ = -1;       // index in the crowd's list of agents
};

}  // namespace Engine
