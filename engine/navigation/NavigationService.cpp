#include "engine/navigation/NavigationService.h"

#include "engine/navigation/NavMeshAgent.h"
#include "engine/scene/World.h"

namespace Engine {

namespace {
struct NavigationSlot {
    std::unique_ptr<NavigationService> service;
};
}  // namespace

NavigationService::NavigationService(World& world) : world_(world), crowd_(surface_) {
    world.AddSystem(FramePhase::EarlyUpdate, [this] { SwapInUpdates(); });
    world.AddSystem(FramePhase::Update, [this] { StepAgents(); });
}

NavigationService& NavigationService::Of(World& world) {
    auto& slot = world.Global<NavigationSlot>();
    if (!slot.service) slot.service = std::make_unique<NavigationService>(world);
    return *slot.service;
}

NavigationService& NavigationService::Current() {
    return Of(World::Current());
}

void NavigationService::Register(NavMeshAgent& agent) {
    agents_.emplace_back(&agent);
}

void NavigationService::SwapInUpdates() {
    // A repeatable run does not let the worker's speed decide on which frame the new mesh
    // arrives: an update asked for on one frame is in place on the next.
    if (waitForUpdates_ && surface_.IsUpdatePending()) {
        surface_.FinishUpdates();
        return;
    }
    surface_.PollUpdate();
}

void NavigationService::StepAgents() {
    std::erase_if(agents_, [](const Ref<NavMeshAgent>& agent) { return !agent.Exists(); });
    // A paused game (time scale 0) leaves every agent where it is.
    const float dt = world_.DeltaTime();
    if (dt <= 0.0f) return;
    // The crowd's step runs no component's code, so the agents walking before it still are.
    walking_.clear();
    for (const Ref<NavMeshAgent>& ref : agents_) {
        NavMeshAgent* agent = ref.Raw();
        if (!agent->Walking()) continue;
        agent->FollowObject();
        walking_.push_back(agent);
    }
    crowd_.Update(dt);
    for (NavMeshAgent* agent : walking_) agent->MoveObject(dt);
}

}  // namespace Engine
