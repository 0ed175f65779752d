#pragma once

#include <memory>
#include <vector>

#include "engine/navigation/Crowd.h"
#include "engine/navigation/NavigationSurface.h"
#include "engine/scene/Ref.h"

namespace Engine {

class World;
class NavMeshAgent;

// The navigation of a running world: its one navigation surface and the crowd of agents
// walking on it. Each frame, in EarlyUpdate, it swaps in a finished background update of the
// mesh; after the components' updates it steps the crowd by the scaled frame time and moves
// the object of every enabled NavMeshAgent to where its agent now stands.
class NavigationService {
public:
    explicit NavigationService(World& world);
    static NavigationService& Of(World& world);
    static NavigationService& Current();

    NavigationSurface& Surface() { return surface_; }
    Crowd& Agents() { return crowd_; }

    // Headless runs wait for background mesh updates at the start of the next frame, so a
    // seed repeats a battle exactly.
    void SetWaitForUpdates(bool wait) { waitForUpdates_ = wait; }

private:
    friend class NavMeshAgent;
    void Register(NavMeshAgent& agent);

    void SwapInUpdates();
    void StepAgents();

    World& world_;
    NavigationSurface surface_;
    Crowd crowd_;
    std::vector<Ref<NavMeshAgent>> agents_;
    std::vector<NavMeshAgent*> walking_;  // of this frame's step, for both of its passes
    bool waitForUpdates_ = false;
};

}  // namespace Engine
