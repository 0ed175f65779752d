#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/navigation/CrowdSettings.h"

class dtCrowd;

namespace Engine {

class NavAgent;
class NavigationSurface;

// All agents walking on one navigation surface, steered together by DetourCrowd (paths,
// obstacle avoidance, separation). The surface must outlive the crowd; agents may die before
// or after it. Call surface.PollUpdate() and then Update(dt) once a frame, on the main thread.
class Crowd {
public:
    explicit Crowd(NavigationSurface& surface, const CrowdSettings& settings = {});
    ~Crowd();
    Crowd(const Crowd&) = delete;
    Crowd& operator=(const Crowd&) = delete;

    void Update(float dt);

    NavigationSurface& Surface() const { return surface_; }
    const CrowdSettings& Settings() const { return settings_; }
    int AgentCount() const { return static_cast<int>(agents_.size()); }
    int PlacedAgentCount() const;
    // Whether `more` agents could still join: every agent holds a slot once enabled on the
    // mesh, and there are Settings().maxAgents of them.
    bool HasRoomFor(int more) const { return AgentCount() + more <= settings_.maxAgents; }
    dtCrowd* DetourCrowd() const { return crowd_.get(); }

private:
    friend class NavAgent;
    struct CrowdDeleter {
        void operator()(dtCrowd* crowd) const;
    };

    void Register(NavAgent& agent);
    void Unregister(NavAgent& agent);
    // Gives an enabled agent a slot on the mesh at its position; false if none is near.
    bool Place(NavAgent& agent);
    void Unplace(NavAgent& agent);
    bool SnapToMesh(const glm::vec3& position, const glm::vec3& halfExtents, unsigned int& ref,
                    glm::vec3& onMesh) const;
    // Re-binds to the surface's mesh if BuildNow replaced it; false while there is none.
    bool EnsureBound();
    void BindToMesh();
    void SteerAgentsNearTheirStop();
    void ReadBackAgents(float dt);
    static bool Stalled(NavAgent& agent, float dt);
    static bool MadeNoHeadway(NavAgent& agent, float dt);

    NavigationSurface& surface_;
    CrowdSettings settings_;
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd_;
    std::uint64_t boundGeneration_ = 0;
    std::vector<NavAgent*> agents_;
    std::vector<NavAgent*> slots_;
};

}  // namespace Engine
