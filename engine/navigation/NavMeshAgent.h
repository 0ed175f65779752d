#pragma once

#include <memory>
#include <optional>

#include <glm/glm.hpp>

#include "engine/navigation/NavAgentParams.h"
#include "engine/navigation/NavPath.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"

namespace Engine {

class NavAgent;
class NavigationService;

// Walks its scene object over the world's navigation mesh. The agent is made at the object's
// position when the component is first enabled; disabling the component (or deactivating
// its object) takes the agent off the mesh and drops its path. While it is enabled the
// object's position follows the agent every frame, and with updateRotation the object turns
// toward where it walks at angularSpeed degrees a second. Moving the object by code moves the
// agent with it (it keeps walking to its destination).
class NavMeshAgent : public Component {
    SIEGEDROP_COMPONENT("Engine.NavMeshAgent")

public:
    NavMeshAgent();
    ~NavMeshAgent() override;

    // False when the agent is disabled, off the mesh, or no mesh is near the destination.
    bool SetDestination(const glm::vec3& destination);
    std::optional<glm::vec3> Destination() const;
    // A path from where the agent stands; false (and an invalid path) when there is none.
    // path.IsPartial() tells whether it ends short of the target.
    bool CalculatePath(const glm::vec3& target, NavPath& path) const;
    bool IsPathPartial() const;
    bool PathPending() const;
    bool HasPath() const;
    void ResetPath();
    float RemainingDistance() const;
    bool IsOnNavMesh() const;
    // Puts the agent (and its object) at once onto the mesh at `position` and drops its path.
    bool Warp(const glm::vec3& position);

    bool IsStopped() const;
    void SetStopped(bool stopped);

    // Where the agent stands (the object's position once the frame has moved it).
    glm::vec3 Position() const;
    glm::vec3 Velocity() const;
    // No path pending, none to follow and not moving (an agent that is not walking stands).
    bool IsStandingStill() const;

    float Speed() const { return params_.speed; }
    void SetSpeed(float speed);
    float AngularSpeed() const { return angularSpeed; }
    void SetAngularSpeed(float degreesPerSecond) { angularSpeed = degreesPerSecond; }
    float Acceleration() const { return params_.acceleration; }
    void SetAcceleration(float acceleration);
    float StoppingDistance() const { return params_.stoppingDistance; }
    void SetStoppingDistance(float distance);
    float Radius() const { return params_.radius; }
    void SetRadius(float radius);
    float Height() const { return params_.height; }
    bool UpdateRotation() const { return updateRotation; }
    void SetUpdateRotation(bool update) { updateRotation = update; }

    void VisitFields(FieldVisitor& v) override {
        v("speed", params_.speed, Positive(1000));
        v("angularSpeed", angularSpeed, Between(0, 36000));
        v("acceleration", params_.acceleration, Positive(10000));
        v("stoppingDistance", params_.stoppingDistance, Between(0, MaxSize));
        v("radius", params_.radius, Positive(10));
        v("height", params_.height, Positive(100));
        v("updateRotation", updateRotation);
    }

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    friend class NavigationService;
    // Before the crowd steps: an object moved by code takes its agent along.
    void FollowObject();
    // After the crowd stepped: the object goes where the agent is.
    void MoveObject(float dt);
    bool Walking() const { return agent_ && IsActiveAndEnabled(); }

    NavAgentParams params_;
    float angularSpeed = 120.0f;
    bool updateRotation = true;
    bool stopped_ = false;
    std::unique_ptr<NavAgent> agent_;
    NavigationService* service_ = nullptr;
    glm::vec3 placedAt_{0.0f};  // where this component last put the object
};

}  // namespace Engine
