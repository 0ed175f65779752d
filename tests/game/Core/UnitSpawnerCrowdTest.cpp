/*
 * Fills the navigation crowd by hand, then holds one finger on the ground to see what the spawner
 * does without a free place. The finger is never lifted, so the same touch is refused first and
 * succeeds once a place is freed.
 */
#include "game/Core/UnitSpawner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/navigation/Crowd.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavigationService.h"
#include "engine/platform/Log.h"
#include "tests/game/Core/UnitSpawnerTestWorld.h"

namespace {

using Core::Damageables::Units::Unit;

struct UnitSpawnerCrowdTest : SpawnTesting::BattleTest {
    std::vector<Unit*> spawned;

    void SetUp() override {
        BattleTest::SetUp();
        spawner->OnUnitSpawnedGetUnit.Subscribe([this](Unit& u) { spawned.push_back(&u); });
    }
};

TEST_F(UnitSpawnerCrowdTest, ADropTheCrowdHasNoRoomForIsRefusedUnchargedAndSaidOnce) {
    spawner->SetCurrentUnitToSpawnPrefab(SpawnTesting::SoldierTemplate(10));
    Engine::Crowd& crowd = Engine::NavigationService::Of(world).Agents();
    std::vector<std::unique_ptr<Engine::NavAgent>> others;
    // Stops exactly when not even one more agent fits, so freeing a single agent later opens a
    // single place.
    while (crowd.HasRoomFor(1)) {
        others.push_back(
            std::make_unique<Engine::NavAgent>(crowd, glm::vec3{0, 0, 0}, Engine::NavAgentParams{}, false));
    }
    Engine::Log::Capture log;
    Press(glm::vec3{0, 0, 0});
    // The first frame of a touch never spawns; the other three each try, yet the log may hold only
    // one line.
    Step(4);
    EXPECT_TRUE(spawned.empty());
    EXPECT_FLOAT_EQ(spawner->CurrentSpawnEnergy(), 100.0f);
    const auto lines = log.Lines();
    EXPECT_EQ(
        std::count_if(lines.begin(), lines.end(),
                      [](const std::string& line) { return line.find("drops are refused") != std::string::npos; }),
        1);

    others.pop_back();
    // Two frames could pay for two drops, but only one place is free: 100 - 10 = 90.
    Step(2);
    ASSERT_EQ(spawned.size(), 1u) << "a place in the crowd freed lets the next drop through";
    EXPECT_FLOAT_EQ(spawner->CurrentSpawnEnergy(), 90.0f);
}

}  // namespace
