/*
 * Drives Core::GameManager through its levels and checks the state changes, the step to the next
 * scene, the random order after the last one, restart, initial states, play time and saved place.
 * Most tests advance with the fixture's Win(), which enters Playing and then Win. Two counters
 * matter: the level number starts at 1 and keeps growing, while the scene index starts at 0 and
 * stays within the scene list. Reports are read back from the files that the analytics services
 * write. Tests that need other field values build a second world with a GameManager from a
 * template.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/platform/Random.h"
#include "engine/scene/SceneBuilder.h"
#include "tests/game/Core/GameManagerTestSupport.h"

using namespace Engine;
using Core::GameManager;
using Core::GameState;
using GameTesting::GameManagerTest;

namespace {

TEST_F(GameManagerTest, StartsOnTheFirstLevelInStateNone) {
    EXPECT_EQ(gm->State(), GameState::None);
    EXPECT_EQ(gm->CurrentLevel(), 1);
    EXPECT_EQ(gm->CurrentLevelIndex(), 0);
    EXPECT_EQ(gm->CurrentSceneName(), "Level1");
    EXPECT_FALSE(gm->IsLoopedOrder());
    EXPECT_EQ(world.GetTime().targetFrameRate, 60);
}

// Instantiate is given no world; the check on `other` shows that the object lands in the world
// created last. Without the limit the target is 1000.
TEST_F(GameManagerTest, FrameRateIsUnlimitedWithoutTheSixtyLimit) {
    World other;
    other.Scenes().SetSceneList({"scenes/Level1.json"});
    Template services{
        "templates/GM.json",
        Json::parse(R"({"name":"GM","components":[{"type":"Core.GameManager","fields":{"limitTo60Fps":false}}]})")};
    Instantiate(services);
    EXPECT_EQ(other.GetTime().targetFrameRate, 1000);
}

// The repeated write must be dropped before listeners and reports alike: one callback, one
// analytics line and one app event come from two calls.
TEST_F(GameManagerTest, WritingTheCurrentStateAgainRaisesAndReportsNothing) {
    std::vector<GameState> changes;
    gm->OnStateChanged.Subscribe([&](GameState s) { changes.push_back(s); });
    gm->SetState(GameState::Playing);
    gm->SetState(GameState::Playing);
    EXPECT_EQ(changes, (std::vector<GameState>{GameState::Playing}));
    EXPECT_EQ(AnalyticsEvents().size(), 1u);
    EXPECT_EQ(AppEventNames(), (std::vector<std::string>{"Level 1 Started!"}));
}

// The level advances inside SetState(Win), but only after the state listeners have run. A listener
// that reads CurrentLevel() still gets 1, the level just won, while code after the call gets 2.
TEST_F(GameManagerTest, ListenersOfTheWinStillSeeTheWonLevelAndLaterReadersTheNext) {
    int levelSeenByListener = 0;
    int levelChanges = 0;
    gm->OnStateChanged.Subscribe([&](GameState s) {
        if (s == GameState::Win) levelSeenByListener = gm->CurrentLevel();
    });
    gm->OnLevelChanged.Subscribe([&] { ++levelChanges; });
    Win();
    EXPECT_EQ(levelSeenByListener, 1);
    EXPECT_EQ(gm->CurrentLevel(), 2);
    EXPECT_EQ(levelChanges, 1);
    EXPECT_EQ(gm->CurrentLevelIndex(), 1);
    EXPECT_EQ(gm->CurrentSceneName(), "Level2");
}

// The report is about the won level, not the next one: level_count is its number, 5, and
// level_number its zero-based index, 4, although CurrentLevel() is 6 by the time the test reads
// the file.
TEST_F(GameManagerTest, WinOfLevelFiveReportsItAndAdvancesToTheNextScene) {
    for (int i = 0; i < 4; ++i) Win();
    ASSERT_EQ(gm->CurrentLevel(), 5);
    gm->SetState(GameState::Playing);
    gm->SetState(GameState::Win);
    const auto names = AppEventNames();
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.back(), "Level 5 Completed!");
    const auto finish = AnalyticsEvents().back();
    EXPECT_EQ(finish["event"], "level_finish");
    EXPECT_EQ(finish["params"]["level_count"], 5);
    EXPECT_EQ(finish["params"]["level_number"], 4);
    EXPECT_EQ(finish["params"]["level_name"], "Level5");
    EXPECT_EQ(gm->CurrentLevel(), 6);
    EXPECT_EQ(gm->CurrentSceneName(), "Level6");
}

TEST_F(GameManagerTest, AfterTheLastSceneLevelsArePickedAtRandomNeverTheFirstNorThePrevious) {
    UseScenes(4);
    // A fixed seed makes the 60 draws repeatable, so the check that indices 1, 2 and 3 have all
    // come up cannot fail by chance.
    world.GetRandom().Seed(3);
    // Three wins reach the last scene, index 3, which is still in list order; the next win is the
    // first to draw. With the 60 wins below the level number ends at 1 + 3 + 60 = 64.
    for (int i = 0; i < 3; ++i) Win();
    EXPECT_FALSE(gm->IsLoopedOrder());
    EXPECT_EQ(gm->CurrentLevelIndex(), 3);
    std::set<int> picked;
    for (int i = 0; i < 60; ++i) {
        const int previous = gm->CurrentLevelIndex();
        Win();
        EXPECT_TRUE(gm->IsLoopedOrder());
        EXPECT_NE(gm->CurrentLevelIndex(), previous);
        EXPECT_GE(gm->CurrentLevelIndex(), 1);
        EXPECT_LT(gm->CurrentLevelIndex(), 4);
        EXPECT_EQ(gm->CurrentSceneName(), fmt::format("Level{}", gm->CurrentLevelIndex() + 1));
        picked.insert(gm->CurrentLevelIndex());
    }
    EXPECT_EQ(picked, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(gm->CurrentLevel(), 64) << "the level number keeps growing in looped order";
}

TEST_F(GameManagerTest, TheShippedCampaignPlaysItsTwentyFourLevelsInOrderThenLoops) {
    const Testing::ScopedAssetRoot shipped(Testing::SourceDir() / "assets");
    world.Scenes().LoadSceneList("scenes.json");
    ASSERT_EQ(world.Scenes().SceneCount(), 24);
    world.GetRandom().Seed(7);
    for (int level = 1; level <= 24; ++level) {
        EXPECT_EQ(gm->CurrentSceneName(), fmt::format("Level{}", level));
        EXPECT_FALSE(gm->IsLoopedOrder()) << "level " << level;
        // The win of level 24 is the one that switches to looped order, so the flag is checked
        // before it. The 200 wins below then take the level number from 25 to 225.
        Win();
    }
    std::set<int> picked;
    for (int i = 0; i < 200; ++i) {
        EXPECT_TRUE(gm->IsLoopedOrder());
        const int index = gm->CurrentLevelIndex();
        EXPECT_GE(index, 1) << "the first tutorial is not played again";
        EXPECT_LT(index, 24);
        EXPECT_EQ(gm->CurrentSceneName(), fmt::format("Level{}", index + 1));
        picked.insert(index);
        Win();
        EXPECT_NE(gm->CurrentLevelIndex(), index) << "the same level twice in a row";
    }
    EXPECT_EQ(picked.size(), 23u) << "every level but the first comes round again";
    EXPECT_EQ(gm->CurrentLevel(), 225);
}

struct LoopCase {
    int scenes;
    bool ignoreFirst;
    // Zero-based scene indices seen while the order is looped; those of the first pass through the
    // list are left out.
    std::set<int> expectedPicks;
};

class GameManagerLoopedOrder : public GameManagerTest, public ::testing::WithParamInterface<LoopCase> {};

// Short lists are the hard case: leaving out both the first scene and the previous one can leave
// nothing to pick. With two scenes and index 1 just won, index 0 is ignored and 1 is the previous,
// yet a pick must still come back, so 1 is repeated.
TEST_P(GameManagerLoopedOrder, PicksOnlyEligibleScenesAndAlwaysEnds) {
    const LoopCase c = GetParam();
    World small;
    // The second world has its own analytics services, so they get a folder of their own, apart
    // from the fixture's files.
    Analytics::AnalyticsServices::Of(small).UseFolder(data.Path() / "small");
    std::vector<std::string> paths;
    for (int i = 1; i <= c.scenes; ++i) paths.push_back(fmt::format("scenes/Level{}.json", i));
    small.Scenes().SetSceneList(paths);
    Template services{
        "templates/GM.json",
        Json::parse(fmt::format(
            R"({{"name":"GM","components":[{{"type":"Core.GameManager","fields":{{"ignoreFirstLevelOnLoop":{}}}}}]}})",
            c.ignoreFirst))};
    auto* manager = Instantiate(services).GetComponent<GameManager>();
    std::set<int> picks;
    for (int i = 0; i < 30; ++i) {
        manager->SetState(GameState::Playing);
        manager->SetState(GameState::Win);
        if (manager->IsLoopedOrder()) picks.insert(manager->CurrentLevelIndex());
    }
    EXPECT_EQ(picks, c.expectedPicks);
}

// With three scenes and the first ignored, the win of index 2 leaves only 1, and the win of 1
// leaves only 2, so no draw is open to chance. The two-scene case without the ignore flag works
// the same way with 0 and 1.
INSTANTIATE_TEST_SUITE_P(SceneCounts, GameManagerLoopedOrder,
                         ::testing::Values(LoopCase{1, true, {0}},  // one scene: always that scene
                                           LoopCase{1, false, {0}},
                                           LoopCase{2, true, {1}},       // below the limit: the second scene again
                                           LoopCase{2, false, {0, 1}},   // alternates
                                           LoopCase{3, true, {1, 2}}));  // alternates between the two

// Winning level 5 has already moved on to 6, so the restart has to step back to 5 and load its
// scene. Winning the replay must give 6 again, not 7.
TEST_F(GameManagerTest, RestartAfterWinReplaysTheWonLevelAndWinningAgainAdvancesAgain) {
    for (int i = 0; i < 4; ++i) Win();
    gm->SetState(GameState::Playing);
    gm->SetState(GameState::Win);
    ASSERT_EQ(gm->CurrentLevel(), 6);
    gm->RestartAfterWin();
    EXPECT_EQ(gm->CurrentLevel(), 5);
    EXPECT_EQ(gm->CurrentSceneName(), "Level5");
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0]->SceneName(), "Level5");
    EXPECT_EQ(gm->State(), GameState::Loading);
    // Full progress and one frame let the requested load finish before the level is won again.
    loads[0]->SetProgress(1.0f);
    world.Step(0.02f);
    Win();
    EXPECT_EQ(gm->CurrentLevel(), 6);
    EXPECT_EQ(gm->CurrentSceneName(), "Level6");
}

struct FirstState {
    int level;
    // Makes a difference only on level 2; levels 1 and 3 enter the same state whatever it says.
    bool showedSecondTutorial;
    GameState expected;
};

class GameManagerInitialState : public GameManagerTest, public ::testing::WithParamInterface<FirstState> {};

// The flag is set before SetInitialState because the state is picked during that call. Even with a
// delay of zero the change waits for the next world step, so the state is still Loading right
// after the call.
TEST_P(GameManagerInitialState, EntersTheLevelsFirstStateOnALaterFrame) {
    const FirstState c = GetParam();
    for (int level = 1; level < c.level; ++level) Win();
    gm->SetShowedSecondLevelTutorial(c.showedSecondTutorial);
    gm->SetState(GameState::Loading);
    gm->SetInitialState(0.0f);
    EXPECT_EQ(gm->State(), GameState::Loading) << "not during the call";
    world.Step(0.02f);
    EXPECT_EQ(gm->State(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Levels, GameManagerInitialState,
                         ::testing::Values(FirstState{1, false, GameState::FirstTutorialStart},
                                           FirstState{1, true, GameState::FirstTutorialStart},
                                           FirstState{2, false, GameState::SecondTutorialStart},
                                           FirstState{2, true, GameState::Start},
                                           FirstState{3, false, GameState::Start}));

// The delay is 0.5 s: 20 frames of 0.02 s make 0.4 s, too early, and 10 more make 0.6 s. The
// tutorial flag raised in between no longer matters, as SecondTutorialStart was chosen at the
// call.
TEST_F(GameManagerTest, InitialStateIsChosenWhenCalledNotWhenItIsEntered) {
    Win();  // level 2
    gm->SetState(GameState::Loading);
    gm->SetInitialState(0.5f);
    gm->SetShowedSecondLevelTutorial(true);
    Testing::StepFrames(world, 20, 0.02f);
    EXPECT_EQ(gm->State(), GameState::Loading);
    Testing::StepFrames(world, 10, 0.02f);
    EXPECT_EQ(gm->State(), GameState::SecondTutorialStart);
}

// The bonus is (level - 1) x 0.03, so level 1 has none and level 11 has 10 x 0.03 = 0.3.
TEST_F(GameManagerTest, ScaleBonusGrowsByThreePercentPerLevel) {
    EXPECT_FLOAT_EQ(gm->CurrentLevelScaleBonus(), 0.0f);
    Win();
    EXPECT_FLOAT_EQ(gm->CurrentLevelScaleBonus(), 0.03f);
    gm->SetCurrentLevel(11);
    EXPECT_FLOAT_EQ(gm->CurrentLevelScaleBonus(), 0.3f);
}

// The ten frames before play and the ten after the win add nothing. In between, 10 x 0.1 s at full
// speed and 10 x 0.1 s at half speed make 1.0 + 0.5 = 1.5 s. FirstTutorialGame counts as playing.
TEST_F(GameManagerTest, PlayTimeCountsOnlyWhilePlayingAndFollowsTheTimeScale) {
    Testing::StepFrames(world, 10, 0.1f);
    EXPECT_FLOAT_EQ(gm->LevelPlayTime(), 0.0f);
    gm->SetState(GameState::FirstTutorialGame);
    Testing::StepFrames(world, 10, 0.1f);
    world.GetTime().timeScale = 0.5f;
    Testing::StepFrames(world, 10, 0.1f);
    gm->SetState(GameState::Win);
    Testing::StepFrames(world, 10, 0.1f);
    EXPECT_NEAR(gm->LevelPlayTime(), 1.5f, 1e-4f);
}

// The sixth win leaves the last of six scenes, index 5, so the capture holds level 7, looped order
// and 5 as the previous index. The new index is drawn at random and is therefore compared with the
// live value.
TEST_F(GameManagerTest, CaptureHoldsThePlaceInTheLevels) {
    for (int i = 0; i < 6; ++i) Win();
    gm->SetShowedSecondLevelTutorial(true);
    const GameManager::SaveData saved = gm->CaptureState();
    EXPECT_EQ(saved.currentLevel, 7);
    EXPECT_EQ(saved.currentLevelIndex, gm->CurrentLevelIndex());
    EXPECT_EQ(saved.currentSceneName, gm->CurrentSceneName());
    EXPECT_TRUE(saved.loopedOrder);
    EXPECT_EQ(saved.previousLevelIndex, 5);
    EXPECT_TRUE(saved.showedSecondLevelTutorial);
}

}  // namespace
