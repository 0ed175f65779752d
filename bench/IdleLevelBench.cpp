// A frame of a level that stands still: level 3's ground, camera, screens and base with
// 1000 houses in a grid and no units, traps or turrets. Nothing moves, so the frame should
// cost next to nothing whatever the number of objects: we aim for 0.1 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "bench/BenchLevel.h"
#include "engine/scene/BookkeepingClock.h"
#include "engine/scene/Template.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int DECORATIONS = 1000;
constexpr int SETTLE_FRAMES = 30;
constexpr int PROFILED_FRAMES = 200;

bool IsCombatant(const nlohmann::json& entry) {
    if (!entry.contains("template")) return false;
    const std::string path = entry["template"].get<std::string>();
    for (const char* folder :
         {"templates/units/", "templates/turrets/", "templates/traps/", "templates/buildings/House"}) {
        if (path.starts_with(folder)) return true;
    }
    return false;
}

// Level 3 without its fighters, and a town of houses on a 2.5 m grid around the base.
nlohmann::json IdleTown() {
    nlohmann::json level = Engine::Assets::ReadJson("scenes/Level3.json");
    nlohmann::json objects = nlohmann::json::array();
    for (const auto& entry : level["objects"]) {
        if (!IsCombatant(entry)) objects.push_back(entry);
    }
    constexpr int columns = 40;
    for (int i = 0; i < DECORATIONS; ++i) {
        const float x = -48.75f + 2.5f * static_cast<float>(i % columns);
        const float z = 30.0f + 2.5f * static_cast<float>(i / columns);
        objects.push_back({{"template", "templates/buildings/House.json"},
                           {"name", "House" + std::to_string(i)},
                           {"position", {x, 0.0f, z}},
                           {"scale", {0.6f, 0.6f, 0.6f}}});
    }
    level["objects"] = objects;
    return level;
}

void BM_IdleLevelFrame(benchmark::State& state) {
    Bench::BenchLevel level;
    level.Play("IdleTown", IdleTown(), 3);
    level.Step(SETTLE_FRAMES);
    for (auto _ : state) level.Step();

    Engine::BookkeepingClock bookkeeping;
    level.World().SetBookkeepingClock(&bookkeeping);
    const auto start = Clock::now();
    level.Step(PROFILED_FRAMES);
    const double profiled = std::chrono::duration<double>(Clock::now() - start).count();
    level.World().SetBookkeepingClock(nullptr);

    state.counters["objects"] = static_cast<double>(level.World().ObjectCount());
    state.counters["updated"] = static_cast<double>(level.World().UpdatedComponentCount());
    state.counters["lateUpdated"] = static_cast<double>(level.World().LateUpdatedComponentCount());
    state.counters["bookkeeping_pct"] = 100.0 * bookkeeping.Seconds() / profiled;
}
BENCHMARK(BM_IdleLevelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
