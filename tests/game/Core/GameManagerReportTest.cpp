/*
 * Checks what the game manager reports when its state changes: a level_start record on Playing, a
 * level_finish record on Win or Lose, and a readable event name for each. The tests drive gm
 * through SetState or Win, then read the records back from the fixture's temporary folder. Since
 * records pile up over a test, assertions look at the last one or compare counts. The key order of
 * the params is checked along with the values.
 */
#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "tests/game/Core/GameManagerTestSupport.h"

using namespace Engine;
using Core::GameManager;
using Core::GameState;
using GameTesting::FakeEnemySide;
using GameTesting::GameManagerTest;

namespace {

// Returns the keys in the order they were written. This relies on ordered_json, which keeps
// insertion order; the plain json type would sort the keys and hide a change of order.
std::vector<std::string> Keys(const nlohmann::ordered_json& params) {
    std::vector<std::string> keys;
    for (auto it = params.begin(); it != params.end(); ++it) keys.push_back(it.key());
    return keys;
}

TEST_F(GameManagerTest, LevelStartReportsTheFiveLevelKeysInOrder) {
    Win();
    Win();  // level 3, the scene at index 2
    // The two wins above have already written their own start and finish records, so the test
    // measures growth from here instead of a fixed total.
    const std::size_t before = AnalyticsEvents().size();
    gm->SetState(GameState::Playing);
    const auto events = AnalyticsEvents();
    ASSERT_EQ(events.size(), before + 1);
    const auto& start = events.back();
    EXPECT_EQ(start["event"], "level_start");
    EXPECT_EQ(Keys(start["params"]),
              (std::vector<std::string>{"level_number", "level_name", "level_count", "level_random", "level_type"}));
    // level_number is the zero-based scene index, while level_count is the one-based level the
    // player sees. The third level therefore reports 2 and 3, and the event name uses the 3.
    EXPECT_EQ(start["params"]["level_number"], 2);
    EXPECT_EQ(start["params"]["level_name"], "Level3");
    EXPECT_EQ(start["params"]["level_count"], 3);
    EXPECT_EQ(start["params"]["level_random"], 0);
    EXPECT_EQ(start["params"]["level_type"], "normal");
    EXPECT_EQ(AppEventNames().back(), "Level 3 Started!");
}

TEST_F(GameManagerTest, OnlyPlayingWinAndLoseAreReported) {
    // The manager begins in None, so None comes last here: by then it is a real change of state
    // and not a repeated write that would be ignored anyway.
    for (GameState s : {GameState::Start, GameState::Loading, GameState::FirstTutorialStart,
                        GameState::FirstTutorialGame, GameState::SecondTutorialStart, GameState::None}) {
        gm->SetState(s);
    }
    EXPECT_TRUE(AnalyticsEvents().empty());
    EXPECT_TRUE(AppEventNames().empty());
    gm->SetState(GameState::Lose);  // a loss of the first tutorial is still reported
    EXPECT_EQ(AnalyticsEvents().size(), 1u);
    EXPECT_EQ(AppEventNames(), (std::vector<std::string>{"Level 1 Failed!"}));
}

TEST_F(GameManagerTest, LevelRandomIsSetInLoopedOrder) {
    // With six scenes, five wins reach the last one at index 5. The sixth finds no next scene and
    // switches to looped order, which the following start reports as 1.
    for (int i = 0; i < 6; ++i) Win();
    gm->SetState(GameState::Playing);
    EXPECT_EQ(AnalyticsEvents().back()["params"]["level_random"], 1);
}

// One way to end a level: the final state, the destroyed share of the enemy side from 0 to 1, and
// the result and percentage expected in the record.
struct Finish {
    GameState state;
    float ratio;
    const char* result;
    int progress;
};

class GameManagerLevelFinish : public GameManagerTest, public ::testing::WithParamInterface<Finish> {};

TEST_P(GameManagerLevelFinish, ReportsResultWholeSecondsAndRoundedProgress) {
    const Finish c = GetParam();
    // The ratio is in place before the level ends, because the finish record takes its progress
    // from this component.
    world.CreateObject("EnemySide").AddComponent<FakeEnemySide>().ratio = c.ratio;
    gm->SetState(GameState::Playing);
    // 429 frames of 0.1 s make 42.9 s. The expected 42 shows that the fraction is cut off;
    // rounding would give 43.
    Testing::StepFrames(world, 429, 0.1f);  // 42.9 s
    gm->SetState(c.state);
    const auto finish = AnalyticsEvents().back();
    EXPECT_EQ(finish["event"], "level_finish");
    EXPECT_EQ(Keys(finish["params"]),
              (std::vector<std::string>{"level_number", "level_name", "level_count", "level_random", "level_type",
                                        "result", "time", "progress"}));
    EXPECT_EQ(finish["params"]["result"], c.result);
    EXPECT_EQ(finish["params"]["time"], 42);
    EXPECT_EQ(finish["params"]["progress"], c.progress);
    EXPECT_EQ(finish["params"]["level_count"], 1) << "the won level, before the advance";
}

// The two Lose rows pin down how halves are rounded: 37.5 becomes 38 but 62.5 becomes 62, so a
// half goes to the even neighbour. Both ratios are exact in binary, so no float error blurs the
// case. 0.514 gives 51.4 and so 51.
INSTANTIATE_TEST_SUITE_P(Results, GameManagerLevelFinish,
                         ::testing::Values(Finish{GameState::Lose, 0.375f, "lose", 38},
                                           Finish{GameState::Lose, 0.625f, "lose", 62},
                                           Finish{GameState::Win, 1.0f, "win", 100},
                                           Finish{GameState::Win, 0.514f, "win", 51}));

TEST_F(GameManagerTest, ProgressIsZeroWithoutAnEnemySideOrWithANonsenseRatio) {
    gm->SetState(GameState::Playing);
    gm->SetState(GameState::Lose);
    EXPECT_EQ(AnalyticsEvents().back()["params"]["progress"], 0);
    // NaN fails ordinary range comparisons and has no defined conversion to int, so it needs its
    // own path to 0.
    world.CreateObject("EnemySide").AddComponent<FakeEnemySide>().ratio = std::nanf("");
    gm->SetState(GameState::Playing);
    gm->SetState(GameState::Lose);
    EXPECT_EQ(AnalyticsEvents().back()["params"]["progress"], 0);
}

TEST_F(GameManagerTest, EventNamesGoToTheDebugLogAlsoWithoutTheAppEventsService) {
    World other;
    GameTesting::TempFolder notAFolderParent;
    notAFolderParent.Write("file", "x");
    // The parent of this path is a regular file, so no folder can be created there and the
    // services have nowhere to write.
    Analytics::AnalyticsServices::Of(other).UseFolder(notAFolderParent.Path() / "file" / "sub");
    other.Scenes().SetSceneList({"scenes/Level1.json"});
    // The capture must exist before SetState, which is the call that logs the name.
    Log::Capture log;
    GameManager& manager = GameManager::Instance();
    manager.SetState(GameState::Playing);
    EXPECT_TRUE(log.Contains("Level 1 Started!"));
    EXPECT_FALSE(Analytics::AnalyticsServices::Of(other).AppEvents()->IsInitialized());
}

}  // namespace
