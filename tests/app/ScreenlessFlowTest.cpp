/*
 * Runs the game's services and scenes with ScreenlessFlow installed and checks that it moves the
 * game on without touches: into the first battle, to level 2 after a win, and back into level 1
 * after a loss. The tests set the win or loss directly and then step the world until the expected
 * state appears.
 */
#include "app/ScreenlessFlow.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "game/Analytics/AnalyticsServices.h"
#include "game/Audio/GameAudio.h"
#include "game/Core/GameManager.h"
#include "tests/game/Utils/TempAssets.h"

using Core::GameManager;
using Core::GameState;

namespace {

// The real services and the first level, as the app starts them.
struct ScreenlessFlowTest : ::testing::Test {
    // Declared before the world and so destroyed after it: the folder is still there while the
    // world shuts down.
    GameTesting::TempFolder data;
    Engine::World world;

    void SetUp() override {
        Audio::GameAudio::SetDeviceMode(Audio::GameAudio::DeviceMode::Silent);
        Analytics::AnalyticsServices::Of(world).UseFolder(data.Path());
        world.Scenes().LoadSceneList();
        Engine::Instantiate(*Engine::Assets::LoadTemplate("templates/services/GameServices.json"));
        world.Scenes().LoadSceneNow("Level1");
        App::ScreenlessFlow::Install(world);
    }

    // Steps with real pauses, so that a threaded scene load can finish.
    bool StepUntil(const std::function<bool()>& done, double seconds) {
        // The limit counts the world's time, not real time: at normal speed 2.0 seconds are about
        // 60 steps. The condition is checked after a step, so at least one step passes before
        // success.
        const double end = world.GetTime().time + seconds;
        while (world.GetTime().time < end) {
            world.Step(1.0f / 30.0f);
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
};

TEST_F(ScreenlessFlowTest, PressesIntoTheBattleAndOnToTheNextLevelAfterAWin) {
    auto& game = GameManager::Instance();
    ASSERT_TRUE(StepUntil([&] { return game.State() == GameState::FirstTutorialGame; }, 2.0))
        << "level 1 starts with its tutorial battle";

    game.SetState(GameState::Win);
    world.Step(1.0f / 30.0f);
    EXPECT_EQ(game.State(), GameState::Win) << "the end screen shows for a while first";
    ASSERT_TRUE(StepUntil([&] { return game.State() == GameState::Playing; }, 10.0));
    EXPECT_EQ(world.Scenes().ActiveSceneName(), "Level2");
    EXPECT_EQ(game.CurrentLevel(), 2);
}

TEST_F(ScreenlessFlowTest, RestartsTheLevelAfterALoss) {
    auto& game = GameManager::Instance();
    ASSERT_TRUE(StepUntil([&] { return game.IsPlaying(); }, 2.0));
    game.SetState(GameState::Lose);
    // Seeing Loading first shows that the battle after it comes from a reload and not from the
    // lost one going on.
    ASSERT_TRUE(StepUntil([&] { return game.State() == GameState::Loading; }, 5.0));
    ASSERT_TRUE(StepUntil([&] { return game.IsPlaying(); }, 10.0));
    // A loss keeps the level number, unlike the win above, which raises it to 2.
    EXPECT_EQ(world.Scenes().ActiveSceneName(), "Level1");
    EXPECT_EQ(game.CurrentLevel(), 1);
}

}  // namespace
