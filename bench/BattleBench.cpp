// A frame of battle on the full level 3 beside the crowd steering of the same agents: the
// riflemen alone, and a mixed army of all six kinds with the level's skill fired every two
// seconds (turrets, traps, particles and blood all in play). Counters: frame_ms (the mean
// frame), crowd_ms (a bare dtCrowd::update of the battle's own agents, as many updates as
// frames measured, from the state the measured frames start in: the battle is built a second
// time, played to that frame, and only its crowd is stepped), x_crowd (frame_ms / crowd_ms),
// crowd_later_ms (the bare update once more, where the agents stand after the measured frames:
// by then many have arrived, which makes it cheaper), bookkeeping_pct (the share of the frame
// the world spends on its own bookkeeping: update walks and look-ups). What we aim for: x_crowd
// at most 1.2 at 100, 300 and 1000 units, the riflemen and the mixed army alike; bookkeeping
// at most 10 % at 300. Every time is the process's CPU time (the frames and the bare crowd are
// timed seconds apart, and wall time would count whatever else ran on the core meanwhile). Run pinned to one core
// (taskset -c N); read the medians.
#include <benchmark/benchmark.h>

#include <DetourCrowd.h>

#include <time.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "bench/BenchLevel.h"
#include "engine/navigation/NavigationService.h"
#include "engine/scene/BookkeepingClock.h"
#include "engine/scene/SceneBuilder.h"
#include "game/Core/Damageables/Buildings/Building.h"
#include "game/Core/Damageables/Units/Unit.h"
#include "game/Core/EnemyManager.h"
#include "game/Core/Player.h"
#include "game/Core/Skills/Skill.h"

namespace {

// The process's CPU time: on a shared machine, wall time also counts whatever else ran on
// the core meanwhile.
struct Clock {
    using duration = std::chrono::nanoseconds;
    using time_point = std::chrono::time_point<Clock, duration>;
    static time_point now() {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return time_point(duration(static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec));
    }
};

constexpr int SETTLE_FRAMES = 30;
constexpr int PROFILED_FRAMES = 60;
constexpr int CROWD_FRAMES = 60;
constexpr int SKILL_EVERY_FRAMES = 120;
// The machines are shared and noisy: each figure is given as the median of a few runs.
constexpr int REPETITIONS = 5;

const std::vector<std::string> RIFLEMEN = {"templates/units/player/Rifleman.json"};
const std::vector<std::string> ALL_KINDS = {
    "templates/units/player/Rifleman.json",      "templates/units/player/Flamethrower.json",
    "templates/units/player/HeavyInfantry.json", "templates/units/player/RocketMan.json",
    "templates/units/player/Tank.json",          "templates/units/player/WarRobot.json"};

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Level 3 in play with `count` of the player's units dropped in rows of rings around the
// enemy position, the way a finger sweeping the block circle's edge drops them; the kinds
// take turns.
class Battle {
public:
    Battle(int count, const std::vector<std::string>& kinds) {
        level_.Play("Level3", 3);
        Engine::World& world = level_.World();
        std::vector<Engine::TemplateRef<Core::Damageables::Units::Unit>> templates;
        for (const auto& path : kinds) templates.push_back({Engine::Assets::LoadTemplate(path)});
        auto* enemy = world.FindObjectOfType<Core::EnemyManager>();
        auto* player = world.FindObjectOfType<Core::Player>();
        const glm::vec3 centre = enemy->BlockCentre();
        for (int i = 0; i < count; ++i) {
            const float ring = enemy->SpawnBlockRange() + 2.0f + 1.2f * static_cast<float>(i / 40);
            const float a = -1.5708f + (static_cast<float>(i % 40) / 39.0f - 0.5f) * 2.2f;
            const glm::vec3 at = centre + glm::vec3(std::cos(a), 0.0f, std::sin(a)) * ring;
            auto* unit = Engine::Instantiate(templates[static_cast<std::size_t>(i) % templates.size()], at,
                                             Engine::LookRotation(centre - at));
            player->AddUnit(*unit);
            unit->OnGrounded();
        }
        level_.Step(SETTLE_FRAMES);
    }

    Engine::World& World() { return level_.World(); }
    void Step() { level_.Step(); }

    // The level's skill, aimed at the first enemy building still standing.
    void FireSkill() {
        auto* player = World().FindObjectOfType<Core::Player>();
        auto* enemy = World().FindObjectOfType<Core::EnemyManager>();
        Core::Skills::Skill* skill = player ? player->SelectedSkill() : nullptr;
        if (!skill || !enemy) return;
        glm::vec3 target = enemy->BlockCentre();
        for (auto& building : enemy->Buildings()) {
            if (building && !building->Dead()) {
                target = building->GetTransform().Position();
                break;
            }
        }
        skill->Activate(target);
    }

private:
    Bench::BenchLevel level_;
};

double BareCrowdSeconds(Engine::World& world, int updates) {
    Engine::Crowd& crowd = Engine::NavigationService::Of(world).Agents();
    const auto start = Clock::now();
    for (int i = 0; i < updates; ++i) crowd.DetourCrowd()->update(Bench::FRAME, nullptr);
    return Seconds(Clock::now() - start) / updates;
}

void MeasureBattle(benchmark::State& state, const std::vector<std::string>& kinds, bool skills) {
    const int count = static_cast<int>(state.range(0));
    double frameSeconds = 0.0;
    double laterCrowdSeconds = 0.0;
    int frames = 0;
    {
        Battle battle(count, kinds);
        Engine::World& world = battle.World();
        Clock::duration spent{};
        for (auto _ : state) {
            const auto start = Clock::now();
            if (skills && frames % SKILL_EVERY_FRAMES == SKILL_EVERY_FRAMES / 2) battle.FireSkill();
            battle.Step();
            spent += Clock::now() - start;
            ++frames;
        }
        frameSeconds = Seconds(spent) / frames;

        // The bookkeeping is timed over more frames, apart, so its clock reads weigh on none
        // of the frames above.
        Engine::BookkeepingClock bookkeeping;
        world.SetBookkeepingClock(&bookkeeping);
        Clock::duration profiled{};
        for (int i = 0; i < PROFILED_FRAMES; ++i) {
            const auto start = Clock::now();
            battle.Step();
            profiled += Clock::now() - start;
        }
        world.SetBookkeepingClock(nullptr);
        state.counters["bookkeeping_pct"] = 100.0 * bookkeeping.Seconds() / Seconds(profiled);

        laterCrowdSeconds = BareCrowdSeconds(world, CROWD_FRAMES);
        auto* player = world.FindObjectOfType<Core::Player>();
        state.counters["unitsAlive"] = player ? static_cast<double>(player->Units().size()) : 0.0;
    }

    // The same battle again, where the measured frames began: the game plays the same way
    // every time, so its agents stand where they stood then.
    Battle twin(count, kinds);
    const double crowdSeconds = BareCrowdSeconds(twin.World(), frames);
    state.counters["agents"] = Engine::NavigationService::Of(twin.World()).Agents().PlacedAgentCount();
    state.counters["frame_ms"] = frameSeconds * 1e3;
    state.counters["crowd_ms"] = crowdSeconds * 1e3;
    state.counters["crowd_later_ms"] = laterCrowdSeconds * 1e3;
    state.counters["x_crowd"] = frameSeconds / crowdSeconds;
}

void BM_Battle(benchmark::State& state) {
    MeasureBattle(state, RIFLEMEN, false);
}
BENCHMARK(BM_Battle)
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(120)
    ->Repetitions(REPETITIONS)
    ->ReportAggregatesOnly(true);

void BM_BattleMixed(benchmark::State& state) {
    MeasureBattle(state, ALL_KINDS, true);
}
BENCHMARK(BM_BattleMixed)
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(240)
    ->Repetitions(REPETITIONS)
    ->ReportAggregatesOnly(true);

}  // namespace
