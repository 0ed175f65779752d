#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include "app/AutoPlayer.h"
#include "engine/scene/Transform.h"
#include "game/Core/Damageables/Units/Unit.h"
#include "game/Core/EnemyManager.h"
#include "game/Core/SpawnRefusal.h"
#include "game/Core/UnitSpawner.h"
#include "tests/game/UI/LevelScreensFixture.h"

namespace {

using Core::GameState;

// The novice fighting the shipped level 3 through its battle screen.
struct NoviceBattle : ScreenTesting::LevelScreensTest {
    std::vector<glm::vec3> drops;
    std::vector<std::uint64_t> dropFrames;
    std::map<Core::SpawnRefusal, int> refusals;

    void Fight(int level, std::uint32_t seed, float seconds) {
        world->GetRandom().Seed(seed);  // the novice draws from the run's seed
        App::AutoPlayer::Install(*world, App::AutoplayProfile::Novice);
        OpenLevel(level, GameState::Playing);
        auto* spawner = Find<Core::UnitSpawner>();
        ASSERT_NE(spawner, nullptr);
        spawner->OnUnitSpawnedGetUnit.Subscribe([this](Core::Damageables::Units::Unit& unit) {
            drops.push_back(unit.GetTransform().Position());
            dropFrames.push_back(world->GetTime().frameCount);
        });
        spawner->OnSpawnRefused.Subscribe([this](Core::SpawnRefusal why, const glm::vec3&) { ++refusals[why]; });
        StepSeconds(seconds);
    }
};

struct NoviceBattleOn : NoviceBattle, ::testing::WithParamInterface<std::tuple<int, std::uint32_t>> {};

// The meadow, the river with its bridges and the walled fortress, each with a few seeds
// (137 on the meadow and 157 on the river would put the finger over a trap's edge).
INSTANTIATE_TEST_SUITE_P(Battlefields, NoviceBattleOn,
                         ::testing::Combine(::testing::Values(3, 4, 7), ::testing::Values(1u, 2u, 137u, 157u)));

TEST_P(NoviceBattleOn, DropsInBurstsWhereTheFingerComesDownOnGroundItMayDropOn) {
    Fight(std::get<0>(GetParam()), std::get<1>(GetParam()), 20.0f);
    ASSERT_GT(drops.size(), 10u) << "the novice drops units";
    // Nothing it touched was refused for where it was: the block circle, water, a building.
    for (const auto& [why, count] : refusals) {
        EXPECT_EQ(why, Core::SpawnRefusal::NoEnergy) << count << " drops refused for their place";
    }
    const auto* enemy = Find<Core::EnemyManager>();
    const glm::vec3 centre = enemy->BlockCentre();
    // A burst is one point held: drops on consecutive frames land together; a new burst
    // comes after a rest, somewhere else.
    std::vector<glm::vec2> burstPoints;
    for (std::size_t i = 0; i < drops.size(); ++i) {
        const glm::vec2 at(drops[i].x, drops[i].z);
        EXPECT_GT(glm::distance(at, glm::vec2(centre.x, centre.z)), enemy->SpawnBlockRange());
        if (i == 0 || dropFrames[i] - dropFrames[i - 1] > 30) {
            burstPoints.push_back(at);
        } else {
            EXPECT_LT(glm::distance(at, burstPoints.back()), 0.5f) << "drop " << i << " moved within its burst";
        }
    }
    ASSERT_GE(burstPoints.size(), 2u);
    EXPECT_GE(drops.size(), burstPoints.size() * 2) << "several drops a burst";
    int apart = 0;
    for (std::size_t i = 1; i < burstPoints.size(); ++i)
        apart += glm::distance(burstPoints[i], burstPoints[i - 1]) > 1.0f;
    EXPECT_GE(apart, static_cast<int>(burstPoints.size()) / 2) << "bursts land where the finger happens to be";
}

}  // namespace
