// Crowd steering cost per frame on a level-sized map, through the engine's Crowd and with a
// bare dtCrowd of the same agents and settings, plus one background mesh update.
#include <benchmark/benchmark.h>

#include <DetourCrowd.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/navigation/Crowd.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavigationSurface.h"

namespace {

using namespace Engine;
using Clock = std::chrono::steady_clock;

constexpr float FRAME = 1.0f / 60.0f;
constexpr int WARM_UP_FRAMES = 120;

// A 100 x 100 m level with 24 buildings of different sizes and turns.
void BuildLevel(NavigationSurface& surface) {
    surface.Source().AddGroundPlane({0, 0, 0}, {100, 100});
    int id = 1;
    for (int gx = -2; gx <= 2; ++gx) {
        for (int gz = -2; gz <= 2; ++gz) {
            // The middle of the 5 x 5 grid stays open, which leaves 24 buildings.
            if (gx == 0 && gz == 0) continue;
            NavObstacle building;
            building.id = id++;
            building.center = {gx * 18.0f, 2.5f, gz * 18.0f};
            // The id has already moved on here: building 1 is sized and turned with id 2, so its
            // half extents are 4 by 2 and its turn 34 degrees. No half extent exceeds 4, so at 18
            // m spacing the buildings never touch, however they are turned.
            building.halfExtents = {2.0f + (id % 3), 2.5f, 2.0f + (id % 2) * 2.0f};
            building.rotation = glm::angleAxis(glm::radians(static_cast<float>(id * 17 % 90)), glm::vec3{0, 1, 0});
            surface.Source().AddObstacle(building);
        }
    }
    surface.BuildNow();
}

// Draws points until one has mesh within the search distance, so a draw with none near it is
// simply repeated. It needs a built mesh: on an empty one the loop would not end.
glm::vec3 RandomPointOnMesh(const NavigationSurface& surface, std::mt19937& random) {
    std::uniform_real_distribution<float> coord(-48.0f, 48.0f);
    for (;;) {
        if (auto p = surface.NearestPoint({coord(random), 0.0f, coord(random)}, 1.0f)) return *p;
    }
}

void ReportFrames(benchmark::State& state, double worstSeconds, int agents) {
    state.counters["agents"] = agents;
    state.counters["worst_ms"] = worstSeconds * 1e3;
}

void CrowdUpdate(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    NavigationSurface surface;
    BuildLevel(surface);
    Crowd crowd(surface);
    // The bare benchmark uses the same seed and also draws a start and then a goal for each agent,
    // so both crowds begin with the same starts and goals. Changing the order of draws in one
    // breaks the comparison.
    std::mt19937 random(7);
    // Declared after the crowd, so the agents are destroyed before it.
    std::vector<std::unique_ptr<NavAgent>> agents;
    for (int i = 0; i < count; ++i) {
        agents.push_back(std::make_unique<NavAgent>(crowd, RandomPointOnMesh(surface, random)));
        agents.back()->SetDestination(RandomPointOnMesh(surface, random));
    }
    // What the game adds per frame: poll the surface, step, read every agent, retarget arrivals.
    const auto frame = [&] {
        surface.PollUpdate();
        crowd.Update(FRAME);
        for (auto& agent : agents) {
            benchmark::DoNotOptimize(agent->Position());
            // An agent still waiting for its path has none yet either; without the second test it
            // would get a new goal every frame.
            if (!agent->HasPath() && !agent->PathPending()) agent->SetDestination(RandomPointOnMesh(surface, random));
        }
    };
    // Two simulated seconds pass untimed, so the measured frames start with the crowd already
    // moving.
    for (int i = 0; i < WARM_UP_FRAMES; ++i) frame();

    double worst = 0.0;
    for (auto _ : state) {
        const auto start = Clock::now();
        frame();
        // The slowest single frame is kept because the reported mean would hide a spike.
        worst = std::max(worst, std::chrono::duration<double>(Clock::now() - start).count());
    }
    ReportFrames(state, worst, count);
}

void CrowdBareDetourUpdate(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    NavigationSurface surface;
    BuildLevel(surface);
    const CrowdSettings settings;
    std::unique_ptr<dtCrowd, void (*)(dtCrowd*)> crowd(dtAllocCrowd(), dtFreeCrowd);
    crowd->init(settings.maxAgents, settings.maxAgentRadius, surface.DetourMesh());
    settings.ApplyTo(*crowd);
    const dtCrowdAgentParams params = settings.AgentParams(NavAgentParams{});
    std::mt19937 random(7);
    const float* extents = crowd->getQueryHalfExtents();
    // Moves an agent's goal to a new random point. Detour wants a polygon as well as a position,
    // so the point is first snapped to the mesh; the reference stays 0 if no polygon is found, and
    // Detour refuses such a target.
    const auto retarget = [&](int slot) {
        const glm::vec3 goal = RandomPointOnMesh(surface, random);
        dtPolyRef ref = 0;
        float onMesh[3];
        crowd->getNavMeshQuery()->findNearestPoly(&goal.x, extents, crowd->getFilter(0), &ref, onMesh);
        crowd->requestMoveTarget(slot, ref, onMesh);
    };
    for (int i = 0; i < count; ++i) {
        const glm::vec3 start = RandomPointOnMesh(surface, random);
        retarget(crowd->addAgent(&start.x, &params));
    }
    const auto frame = [&] {
        crowd->update(FRAME, nullptr);
        // A fresh crowd hands out slots from 0 upwards, so the agents fill 0 to count - 1 as long
        // as count fits the crowd's maximum.
        for (int slot = 0; slot < count; ++slot) {
            const dtCrowdAgent* agent = crowd->getAgent(slot);
            const float* target = agent->corridor.getTarget();
            const float dx = agent->npos[0] - target[0], dz = agent->npos[2] - target[2];
            // Arrival is within 0.5 m on the ground plane, compared squared: offsets of 0.3 and
            // 0.3 give 0.18 and count, 0.4 and 0.4 give 0.32 and do not. A target still being
            // planned is not valid yet, so it is not replaced.
            if (agent->targetState == DT_CROWDAGENT_TARGET_VALID && dx * dx + dz * dz < 0.25f) retarget(slot);
        }
    };
    for (int i = 0; i < WARM_UP_FRAMES; ++i) frame();

    double worst = 0.0;
    for (auto _ : state) {
        const auto start = Clock::now();
        frame();
        worst = std::max(worst, std::chrono::duration<double>(Clock::now() - start).count());
    }
    ReportFrames(state, worst, count);
}

// A building falls: the worker rebuilds the tiles around it; the main thread only swaps them in.
void CrowdNavMeshBackgroundUpdate(benchmark::State& state) {
    NavigationSurface surface;
    BuildLevel(surface);
    // A copy, because the building is removed and put back in every iteration. Ids run along z
    // first, so 7 is the building at x -18, z -18, an inner one with neighbours around it.
    const NavObstacle building = *surface.Source().FindObstacle(7);
    double swapSeconds = 0.0;
    for (auto _ : state) {
        surface.Source().RemoveObstacle(building.id);
        surface.UpdateAsync();
        while (!surface.IsUpdateReady()) std::this_thread::yield();
        // The swap is timed by hand and the level restored with the benchmark's clock stopped, so
        // an iteration's time covers only the removal and the wait for the worker.
        state.PauseTiming();
        const auto swapStart = Clock::now();
        surface.PollUpdate();
        swapSeconds += std::chrono::duration<double>(Clock::now() - swapStart).count();
        surface.Source().AddObstacle(building);
        surface.UpdateAsync();
        // Waits for the restored mesh, so that the next iteration again starts from the full level
        // with no update under way.
        surface.FinishUpdates();
        state.ResumeTiming();
    }
    // The mean swap in microseconds: 0.003 s over 100 iterations gives 30.
    state.counters["swap_us"] = benchmark::Counter(swapSeconds * 1e6 / state.iterations());
}

void CrowdNavMeshBuildNow(benchmark::State& state) {
    NavigationSurface surface;
    BuildLevel(surface);
    for (auto _ : state) surface.BuildNow();
    state.counters["polygons"] = surface.PolygonCount();
}

}  // namespace

BENCHMARK(CrowdUpdate)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(CrowdBareDetourUpdate)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);
// Real time, since the rebuild runs on a worker whose work the main thread's CPU time would not
// show.
BENCHMARK(CrowdNavMeshBackgroundUpdate)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(CrowdNavMeshBuildNow)->Unit(benchmark::kMillisecond);
