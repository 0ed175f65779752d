#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AutoPlayer.h"
#include "game/Core/CurrentUnitSkillSelection.h"
#include "tests/game/UI/LevelScreensFixture.h"

namespace {

using App::AutoPlayer;
using Core::GameState;

// The built-in player on the shipped start screen of level 3.
struct AutoPlayerStartScreen : ScreenTesting::LevelScreensTest {
    std::vector<std::string> calls;

    void Open(int money) {
        Money().RestoreState({money});
        AutoPlayer::Install(*world);
        OpenLevel(3, GameState::Start);
    }
    // Frames until the state leaves Start (the fight button was tapped), at most `limit`.
    int FramesUntilFight(int limit = 2000) {
        for (int frame = 0; frame < limit; ++frame) {
            if (Game().State() != GameState::Start) return frame;
            Step();
        }
        return -1;
    }
};

TEST_F(AutoPlayerStartScreen, ClaimsAndBuysWhileTheMoneyLastsThenRunsTheAddedStepsInOrderThenFights) {
    int firstWork = 2;
    AutoPlayer::AddStartScreenStep(*world, [&] {
        calls.push_back("first");
        return firstWork-- > 0;
    });
    AutoPlayer::AddStartScreenStep(*world, [&] {
        calls.push_back("second");
        return false;
    });
    Open(420);  // Flamethrower 150 and Heavy Infantry 250, not Rocket Man 400 as well
    ASSERT_GT(FramesUntilFight(), 0);
    EXPECT_EQ(Game().State(), GameState::Playing);
    EXPECT_EQ(Money().Money(), 20);
    EXPECT_EQ(Core::CurrentUnitSkillSelection::Instance().BoughtUnits().size(), 3u);
    // The added steps are asked only once nothing is left to claim or buy; the second waits
    // while the first still has work.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "first", "second"}));
}

TEST_F(AutoPlayerStartScreen, AStepThatNeverFinishesStillEndsInAFight) {
    int asked = 0;
    AutoPlayer::AddStartScreenStep(*world, [&] { return ++asked > 0; });
    Open(0);
    EXPECT_GT(FramesUntilFight(AutoPlayer::MaxStartScreenTaps * AutoPlayer::StepFrames + 200), 0);
    EXPECT_EQ(asked, AutoPlayer::MaxStartScreenTaps);
}

}  // namespace
