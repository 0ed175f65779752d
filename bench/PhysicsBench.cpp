// The cost of the physics pass in a dense battle: units are kinematic capsules that the
// navigation moves every frame, so their poses are synced into the physics world before
// each step; rockets and traps are triggers; the spawner and the units cast rays.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/physics/PhysicsWorld.h"

using namespace Engine;

namespace {

constexpr float Frame = 1.0f / 60.0f;
constexpr int GroundLayer = 8;
constexpr int UnitLayer = 9;

// homes[i] is the centre that units[i] circles, so the two lists are filled together and must keep
// the same order. At least one unit is needed, because CastRays takes an index modulo
// homes.size().
struct Battle {
    PhysicsWorld world;
    std::vector<ColliderId> units;
    std::vector<glm::vec3> homes;
    std::vector<ColliderId> rockets;
    float time = 0.0f;

    explicit Battle(int unitCount) {
        ColliderDesc ground;
        ground.shape = ColliderShape::Box({100, 0.5f, 100});
        ground.position = {0, -0.5f, 0};
        ground.layer = GroundLayer;
        world.AddCollider(ground);

        // The row stands at z = 60, beyond the unit grid, which ends before z = 50, so circling
        // units do not reach it.
        for (int i = 0; i < 20; ++i) {  // buildings
            ColliderDesc b;
            b.shape = ColliderShape::Box({2, 3, 2}, {0, 3, 0});
            b.position = {-60.0f + 6.0f * i, 0, 60};
            world.AddCollider(b);
        }
        for (int i = 0; i < 10; ++i) {  // traps
            ColliderDesc t;
            t.shape = ColliderShape::Box({1, 0.2f, 1});
            t.position = {-45.0f + 10.0f * i, 0.2f, 0};
            t.isTrigger = true;
            world.AddCollider(t);
        }
        // The smallest square grid that holds the units: 300 of them give ceil(17.32) = 18
        // columns, about 5.6 m apart, so a larger army is a denser one on the same 100 m field.
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(unitCount))));
        for (int i = 0; i < unitCount; ++i) {
            ColliderDesc u;
            u.shape = ColliderShape::Capsule(0.4f, 1.8f, {0, 0.9f, 0});
            u.body = BodyType::Kinematic;
            u.layer = UnitLayer;
            u.owner = static_cast<OwnerId>(1000 + i);
            // i % side is the column and i / side, an integer division, the row. With 100 units
            // side is 10, and unit 23 stands in column 3, row 2, at x = -20, z = -30.
            u.position = {-50.0f + 100.0f * (i % side) / side, 0, -50.0f + 100.0f * (i / side) / side};
            homes.push_back(u.position);
            units.push_back(world.AddCollider(u));
        }
        for (int i = 0; i < 20; ++i) {
            ColliderDesc r;
            r.shape = ColliderShape::Sphere(0.2f);
            r.body = BodyType::Kinematic;
            r.isTrigger = true;
            r.position = {-50.0f + 5.0f * i, 1.0f, -50.0f};
            rockets.push_back(world.AddCollider(r));
        }
    }

    // Sets poses only; their effect on triggers and queries is left to the caller's next Step.
    void MoveEverything() {
        time += Frame;
        for (std::size_t i = 0; i < units.size(); ++i) {
            // The 0.1 rad between neighbours keeps the units from moving in unison. The offset is
            // added to the fixed home, not to the last pose, so each unit stays on its 1 m circle
            // however many iterations run.
            const float phase = time + 0.1f * static_cast<float>(i);
            const glm::vec3 offset(std::cos(phase), 0, std::sin(phase));
            const glm::quat facing = glm::angleAxis(phase, glm::vec3(0, 1, 0));
            world.SetPose(units[i], homes[i] + offset, facing);
        }
        for (std::size_t i = 0; i < rockets.size(); ++i) {
            // Rockets fly 20 m/s along z and wrap after 5 s: at time 2 they are at 40 - 50 = -10,
            // at time 5 back at -50.
            const float z = std::fmod(time * 20.0f, 100.0f) - 50.0f;
            world.SetPose(rockets[i], {-50.0f + 5.0f * i, 1.0f, z}, glm::quat(1, 0, 0, 0));
        }
    }

    // Returns the sum of what the queries found, which callers pass to DoNotOptimize so that the
    // work is not dropped.
    int CastRays() {
        int found = 0;
        for (int i = 0; i < 20; ++i) {
            // From y = 30 this direction drops to y = 0 after moving 3 along x and 9 along z, so
            // the first ray crosses that height at (-37, 0, -11).
            const glm::vec3 origin(-40.0f + 4.0f * i, 30.0f, -20.0f);
            if (world.Raycast(origin, {0.1f, -1, 0.3f}, 300.0f, Layers::MaskOf(GroundLayer),
                              TriggerInteraction::Ignore))
                ++found;
            // The same ray without the ground mask, so other layers have to be considered too.
            if (world.Raycast(origin, {0.1f, -1, 0.3f}, 300.0f)) ++found;
        }
        std::array<RaycastHit, 5> hits{};
        // The stride of 7 spreads the starts over the grid: with 100 units, homes 0, 7, 14, 21 and
        // 28. The hits buffer is reused, since only the counts matter.
        for (int i = 0; i < 5; ++i) found += world.SphereCast(homes[i * 7 % homes.size()], 2.0f, {1, 0, 0}, 6.0f, hits);
        found += static_cast<int>(world.OverlapSphere({0, 0, 0}, 5.0f).size());
        return found;
    }
};

void BM_PhysicsFrame(benchmark::State& state) {
    Battle battle(static_cast<int>(state.range(0)));
    std::size_t events = 0;
    for (auto _ : state) {
        battle.MoveEverything();
        battle.world.Step(Frame);
        events += battle.world.TriggerEvents().size();
        benchmark::DoNotOptimize(battle.CastRays());
    }
    state.counters["triggerEvents/frame"] = static_cast<double>(events) / static_cast<double>(state.iterations());
}

void BM_PhysicsSyncPoses(benchmark::State& state) {
    Battle battle(static_cast<int>(state.range(0)));
    for (auto _ : state) battle.MoveEverything();
}

void BM_PhysicsStep(benchmark::State& state) {
    Battle battle(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        battle.time += Frame;  // poses stay: the cost of the step and the trigger pass alone
        battle.world.Step(Frame);
    }
}

void BM_PhysicsQueries(benchmark::State& state) {
    Battle battle(static_cast<int>(state.range(0)));
    // One move and one step before timing, so the queries meet units already displaced from their
    // homes.
    battle.MoveEverything();
    battle.world.Step(Frame);
    for (auto _ : state) benchmark::DoNotOptimize(battle.CastRays());
}

}  // namespace

// Arg is the number of units; buildings, traps, rockets and rays stay the same in number, so
// growth in time comes from the units.
BENCHMARK(BM_PhysicsFrame)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsSyncPoses)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStep)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsQueries)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);
