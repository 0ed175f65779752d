#include "app/StopConditions.h"

#include <gtest/gtest.h>

#include "app/GameTimeStop.h"
#include "app/LevelCountStop.h"
#include "app/StalledLevelStop.h"
#include "tests/game/Core/GameManagerTestSupport.h"

namespace {

using Core::GameState;

struct RunStops : GameTesting::GameManagerTest {
    void StepSeconds(double seconds) {
        for (double done = 0; done < seconds; done += 10.0) world.Step(10.0f);
    }
};

// The built-in player gives a level up after twenty minutes in one state, counted on the
// wall of the game's clock: a paused level ends too, where --seconds would wait for ever.
TEST_F(RunStops, AStalledLevelEndsAfterTwentyMinutesInOneStatePausedOrNot) {
    App::StopConditions stops;
    stops.Add<App::StalledLevelStop>(*gm, world);
    auto& gameTime = stops.Add<App::GameTimeStop>(world, 3600.0);
    StepSeconds(1190);
    gm->SetState(GameState::Playing);
    StepSeconds(1190);
    EXPECT_FALSE(stops.Reached()) << "a change of state starts the count again";
    world.GetTime().timeScale = 0.0f;
    StepSeconds(10);
    EXPECT_TRUE(stops.Reached());
    EXPECT_FALSE(gameTime.Reached()) << "game time stands still while paused";
}

TEST_F(RunStops, LevelsWonAndLostAreCountedAndAStopGoneHearsNothing) {
    const std::size_t listeners = gm->OnStateChanged.ListenerCount();
    std::make_unique<App::LevelCountStop>(*gm, 1).reset();
    EXPECT_EQ(gm->OnStateChanged.ListenerCount(), listeners) << "a stop destroyed stops listening";
    App::LevelCountStop twoLevels(*gm, 2);
    Win();
    EXPECT_FALSE(twoLevels.Reached());
    gm->SetState(GameState::Start);
    gm->SetState(GameState::Playing);
    gm->SetState(GameState::Lose);
    EXPECT_TRUE(twoLevels.Reached());
}

}  // namespace
