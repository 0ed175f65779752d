#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/DataFolder.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "game/Analytics/AnalyticsServices.h"
#include "game/Audio/GameAudio.h"
#include "game/Core/Damageables/Units/Unit.h"
#include "game/Core/EnemyManager.h"
#include "game/Core/GameManager.h"
#include "game/Core/MoneySystem.h"
#include "game/Core/Player.h"
#include "game/Core/UnitSpawner.h"
#include "tests/game/Utils/TempAssets.h"

using Core::GameManager;
using Core::GameState;
using Core::Damageables::Damageable;

namespace {

// Level 3 as it ships, loaded through the scene list with the game's services: the
// battlefield template, which holds the player side, comes before the enemy side in the
// scene, so the player side updates first in every frame.
struct PlayerShippedLevelTest : ::testing::Test {
    GameTesting::TempFolder data;
    Engine::World world;
    Core::EnemyManager* enemies = nullptr;
    Core::Player* player = nullptr;

    void SetUp() override {
        Engine::DataFolder::SetOverride(data.Path());
        Audio::GameAudio::SetDeviceMode(Audio::GameAudio::DeviceMode::Silent);
        Analytics::AnalyticsServices::Of(world).UseFolder(data.Path());
        world.Scenes().LoadSceneList();
        Engine::Instantiate(*Engine::Assets::LoadTemplate("templates/services/GameServices.json"));
        Game().SetCurrentLevel(3);
        Game().SetShowedSecondLevelTutorial(true);
        world.Scenes().LoadSceneNow("Level3");
        enemies = world.FindObjectOfType<Core::EnemyManager>();
        player = world.FindObjectOfType<Core::Player>();
        ASSERT_NE(enemies, nullptr);
        ASSERT_NE(player, nullptr);
        Step();
        Game().SetState(GameState::Playing);
        Step();
    }
    void TearDown() override { Engine::DataFolder::ClearOverride(); }

    static GameManager& Game() { return GameManager::Instance(); }
    void Step() { world.Step(1.0f / 60.0f); }

    std::vector<Damageable*> EnemySide() {
        std::vector<Damageable*> all;
        for (auto& building : enemies->Buildings()) all.push_back(building.Get());
        for (auto& unit : enemies->Units()) all.push_back(unit.Get());
        return all;
    }
};

TEST_F(PlayerShippedLevelTest, AWipeOutWinIsScoredWithThreeStarsOnTheFrameAfterTheLastEnemyDies) {
    // Nine tenths destroyed and summed: two stars in hand.
    int killMoney = 0;
    const std::vector<Damageable*> enemySide = EnemySide();
    for (Damageable* enemy : enemySide) {
        enemy->TakeDamage(enemy->CurrentHealth() * 0.9f);
        killMoney += enemy->MoneyForKill();
    }
    Step();
    ASSERT_EQ(enemies->Stars(), 2);
    ASSERT_GT(killMoney, 0);

    for (Damageable* enemy : enemySide) enemy->TakeDamage(1.0e6f);
    EXPECT_EQ(Game().State(), GameState::Playing);
    Step();

    ASSERT_EQ(Game().State(), GameState::Win);
    EXPECT_EQ(enemies->Stars(), 3);
    EXPECT_FLOAT_EQ(enemies->DestructionRatio(), 1.0f);
    EXPECT_EQ(player->KillMoney(), killMoney);
    EXPECT_EQ(player->Kills(), static_cast<int>(enemySide.size()));
    // Three stars pay the base reward of level 4 (250 + 4 x 50) and the kill money once.
    EXPECT_EQ(player->MoneyOnLevel(), 450 + killMoney);
    EXPECT_EQ(Core::MoneySystem::Instance().Money(), 450 + killMoney);
}

TEST_F(PlayerShippedLevelTest, TheEndCheckCountsTheDamageOfItsOwnFrame) {
    // Half of the enemy goes down in the same frame as the last player unit: one star.
    for (Damageable* enemy : EnemySide()) enemy->TakeDamage(enemy->CurrentHealth() * 0.5f);
    ASSERT_EQ(enemies->Stars(), 0) << "not summed yet";
    auto* spawner = world.FindObjectOfType<Core::UnitSpawner>();
    ASSERT_NE(spawner, nullptr);
    spawner->SetCurrentSpawnEnergy(0.0f);
    Core::Damageables::Units::Unit* soldier =
        Engine::Instantiate(player->SelectedUnitPrefabs().front(), glm::vec3{0, 0, -20});
    ASSERT_NE(soldier, nullptr);
    player->AddUnit(*soldier);
    soldier->TakeDamage(1.0e6f);

    EXPECT_EQ(Game().State(), GameState::Win);
    EXPECT_EQ(enemies->Stars(), 1);
    // One star: three times the base reward of level 4, with no kill money.
    EXPECT_EQ(player->MoneyOnLevel(), 3 * 450);
}

}  // namespace
