/*
 * Drives level loading, state listeners and saved progress through the game manager. Most tests
 * use the shared fixture, whose loads are recorded in `loads` and move only when a test sets their
 * progress and steps the world. The last two build the services from their template and load real
 * scenes, so they depend on files and on another thread.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/platform/Log.h"
#include "engine/scene/SceneBuilder.h"
#include "game/Core/Upgrades/UpgradeManager.h"
#include "tests/game/Core/GameManagerTestSupport.h"

using namespace Engine;
using Core::GameManager;
using Core::GameState;
using GameTesting::GameManagerTest;

namespace {

TEST_F(GameManagerTest, LoadShowsProgressPlusElevenHundredthsUntilItPassesNinetyPercent) {
    std::vector<float> shown;
    int loaded = 0;
    gm->OnLevelLoadingPercentChanged.Subscribe([&](float p) { shown.push_back(p); });
    gm->OnLevelLoaded.Subscribe([&] { ++loaded; });
    gm->Restart();
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0]->SceneName(), "Level1");
    EXPECT_EQ(gm->State(), GameState::Loading);
    EXPECT_TRUE(gm->IsLoading());
    ASSERT_EQ(shown.size(), 1u) << "progress is read in the same frame";
    // The load is at 0 here, so the 0.11 shown is the fixed addition alone.
    EXPECT_NEAR(shown[0], 0.11f, 1e-6f);

    loads[0]->SetProgress(0.5f);
    world.Step(0.02f);
    EXPECT_NEAR(gm->LevelLoadedPercent(), 0.61f, 1e-6f);
    EXPECT_EQ(shown.size(), 2u);

    loads[0]->SetProgress(0.9f);
    world.Step(0.02f);
    EXPECT_TRUE(gm->IsLoading()) << "exactly 0.9 is still loading";
    EXPECT_EQ(loaded, 0);
    // The shown value is not capped: 0.9 + 0.11 gives 1.01 while the load still runs, so a
    // listener that draws it must cope with more than 1.
    EXPECT_NEAR(gm->LevelLoadedPercent(), 1.01f, 1e-6f);

    loads[0]->SetProgress(0.91f);
    world.Step(0.02f);
    EXPECT_FALSE(gm->IsLoading());
    EXPECT_EQ(loaded, 1);
    // Still three (0.11, 0.61 and 1.01): the frame that ends the load announces the level and
    // reports no percent.
    EXPECT_EQ(shown.size(), 3u);
    EXPECT_EQ(gm->State(), GameState::Loading) << "the go button leaves Loading, not the load";
    // Further frames at the same progress must not announce the level again.
    Testing::StepFrames(world, 3);
    EXPECT_EQ(loaded, 1);
}

TEST_F(GameManagerTest, RestartAndNextLevelAreIgnoredWhileALoadRuns) {
    gm->Restart();
    gm->Restart();
    gm->NextLevel();
    EXPECT_EQ(loads.size(), 1u);
    // Once this load has ended, the same NextLevel call that was ignored above starts a second
    // one.
    loads[0]->SetProgress(1.0f);
    world.Step(0.02f);
    gm->NextLevel();
    EXPECT_EQ(loads.size(), 2u);
}

TEST_F(GameManagerTest, RestartAfterWinDuringALoadRollsBackButLoadsNothing) {
    Win();
    gm->NextLevel();
    // Level and scene name go back to the first level at once, but the load already running is
    // left alone. It is still the one for Level2, so the saved position and the loading scene
    // differ here.
    gm->RestartAfterWin();
    EXPECT_EQ(gm->CurrentLevel(), 1);
    EXPECT_EQ(gm->CurrentSceneName(), "Level1");
    EXPECT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0]->SceneName(), "Level2");
}

TEST_F(GameManagerTest, LoadResetsThePlayTime) {
    gm->SetState(GameState::Playing);
    // Three seconds of play, so that the zero below comes from a reset and not from a clock that
    // never ran.
    Testing::StepFrames(world, 30, 0.1f);
    gm->SetState(GameState::Lose);
    gm->Restart();
    loads[0]->SetProgress(1.0f);
    world.Step(0.02f);
    EXPECT_FLOAT_EQ(gm->LevelPlayTime(), 0.0f);
}

TEST_F(GameManagerTest, LevelListenersAreDroppedByTheNextLoadDirectOnesStay) {
    std::vector<std::string> heard;
    // Only its address matters: it is the key under which subscriptions are grouped.
    int owner = 0;
    gm->SubscribeToStateChange([&](GameState) { heard.push_back("level"); });
    gm->SubscribeToStateChange(&owner, [&](GameState) { heard.push_back("owned"); });
    gm->OnStateChanged.Subscribe(&owner, [&](GameState) { heard.push_back("direct"); });
    gm->SetState(GameState::Start);
    EXPECT_EQ(heard, (std::vector<std::string>{"level", "owned", "direct"}));

    heard.clear();
    // The listeners are dropped after this change of state, not before it, so level code can still
    // react to Loading.
    gm->Restart();  // -> Loading, still heard by everyone
    EXPECT_EQ(heard.size(), 3u);
    loads[0]->SetProgress(0.95f);
    world.Step(0.02f);
    heard.clear();
    gm->SetState(GameState::Start);
    // Both kinds made through SubscribeToStateChange are gone, with or without an owner. Whatever
    // must outlive a level has to subscribe to OnStateChanged itself.
    EXPECT_EQ(heard, (std::vector<std::string>{"direct"}));
}

TEST_F(GameManagerTest, UnsubscribeByOwnerLeavesTheOwnersDirectSubscriptions) {
    std::vector<std::string> heard;
    int owner = 0;
    const ListenerId byId = gm->SubscribeToStateChange([&](GameState) { heard.push_back("by id"); });
    gm->SubscribeToStateChange(&owner, [&](GameState) { heard.push_back("owned"); });
    gm->OnStateChanged.Subscribe(&owner, [&](GameState) { heard.push_back("direct"); });
    // The same owner holds a direct subscription too, and removing by owner here must not reach
    // it.
    gm->UnsubscribeToStateChange(&owner);
    gm->UnsubscribeToStateChange(byId);
    gm->SetState(GameState::Start);
    EXPECT_EQ(heard, (std::vector<std::string>{"direct"}));
}

TEST_F(GameManagerTest, RestoreOfTheOpenSceneLoadsNothingAndKeepsTheState) {
    // Takes away the recorded loads, so that LoadSceneNow below builds the scene from the file
    // written here.
    world.Scenes().SetLoadFactory({});
    GameTesting::TempAssets assets;
    assets.Write("scenes/Level3.json", R"({ "objects": [ { "name": "Ground", "tag": "MainPlane" } ] })");
    // Without this the manager would go with the old scene, and `gm` would point to a destroyed
    // object.
    gm->Object().MarkSurvivesLoads();
    world.Scenes().LoadSceneNow("Level3");
    gm->SetState(GameState::Start);
    int levelChanges = 0;
    gm->OnLevelChanged.Subscribe([&] { ++levelChanges; });
    // The values are level, scene index, scene name, looped order, previous index and whether the
    // second level's tutorial was shown. The named scene is already open, so only the progress is
    // taken over.
    gm->RestoreState({3, 2, "Level3", false, 1, true, {}});
    EXPECT_EQ(gm->State(), GameState::Start);
    EXPECT_FALSE(gm->IsLoading());
    EXPECT_EQ(gm->CurrentLevel(), 3);
    EXPECT_EQ(levelChanges, 1);
    EXPECT_TRUE(gm->ShowedSecondLevelTutorial());
}

TEST_F(GameManagerTest, RestoreOfAnotherSceneLoadsItEvenDuringALoad) {
    // Leaves a load running. Restart and NextLevel would now be ignored, but a restore must still
    // start its own.
    gm->Restart();
    gm->RestoreState({9, 4, "Level5", true, 2, true, {}});
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(loads[1]->SceneName(), "Level5");
    EXPECT_EQ(gm->State(), GameState::Loading);
    // Captured while the load runs: the progress is the restored one at once, not only when the
    // scene has arrived.
    const GameManager::SaveData back = gm->CaptureState();
    EXPECT_EQ(back.currentLevel, 9);
    EXPECT_EQ(back.currentLevelIndex, 4);
    EXPECT_EQ(back.currentSceneName, "Level5");
    EXPECT_TRUE(back.loopedOrder);
    EXPECT_EQ(back.previousLevelIndex, 2);
    EXPECT_TRUE(back.showedSecondLevelTutorial);
}

// One broken save with the level, index and scene it must be repaired to, and a piece of the
// warning that tells of it.
struct DamagedSave {
    GameManager::SaveData saved;
    int level;
    int index;
    const char* scene;
    const char* warning;
};

// Keeps the shared fixture and adds GetParam. It needs a suite name of its own, as googletest does
// not allow TEST_F and TEST_P in one suite.
class GameManagerDamagedSave : public GameManagerTest, public ::testing::WithParamInterface<DamagedSave> {};

TEST_P(GameManagerDamagedSave, IsRepairedAgainstTheSceneList) {
    const DamagedSave c = GetParam();
    // Made before the restore, so that the repair's warning is caught.
    Log::Capture log;
    gm->RestoreState(c.saved);
    EXPECT_EQ(gm->CurrentLevel(), c.level);
    EXPECT_EQ(gm->CurrentLevelIndex(), c.index);
    EXPECT_EQ(gm->CurrentSceneName(), c.scene);
    EXPECT_TRUE(log.Contains(c.warning));
    ASSERT_FALSE(loads.empty());
    EXPECT_EQ(loads.back()->SceneName(), c.scene);
}

// A scene name found in the list wins over the index. If it is missing, a valid index picks the
// scene, and with neither the first scene is used. A level outside the range is rebuilt from the
// index: index 2 gives level 3. In looped order it becomes 7, the first level after the six
// scenes, while the index stays 1.
INSTANTIATE_TEST_SUITE_P(
    Saves, GameManagerDamagedSave,
    ::testing::Values(
        DamagedSave{{4, 1, "Level4", false, 0, false, {}}, 4, 3, "Level4", "is at index 3, not 1"},
        DamagedSave{{4, 3, "Gone", false, 0, false, {}}, 4, 3, "Level4", "not in the scene list; using index 3"},
        DamagedSave{{4, 40, "Gone", false, 0, false, {}}, 4, 0, "Level1", "using the first scene"},
        DamagedSave{
            {-2, 2, "Level3", false, 0, false, {}}, 3, 2, "Level3", "Saved level -2 is outside 1..100000; set to 3"},
        DamagedSave{{83'886'083, 3, "Level4", false, 2, true, {}},
                    4,
                    3,
                    "Level4",
                    "Saved level 83886083 is outside 1..100000; set to 4"},
        // In looped order every level is past the six scenes of the list.
        DamagedSave{{83'886'083, 1, "Level2", true, 3, true, {}}, 7, 1, "Level2", "set to 7"}));

// The real services template and level scenes: the manager survives loads, a level's own copy
// of the services removes itself.
struct GameManagerSceneTest : ::testing::Test {
    // Declared before the world, so the folder is still there while the world is being destroyed.
    GameTesting::TempFolder data;
    World world;
    SceneObject* servicesObject = nullptr;

    // As the game starts: the persistent services first, then the first level.
    void SetUp() override {
        // Comes before the services are made, so they find the temporary folder from the start.
        Analytics::AnalyticsServices::Of(world).UseFolder(data.Path());
        world.Scenes().LoadSceneList();
        servicesObject = &Instantiate(*Assets::LoadTemplate("templates/services/GameServices.json"));
        world.Scenes().LoadSceneNow("Level1");
    }
};

TEST_F(GameManagerSceneTest, ServicesSurviveARealLoadAndTheLevelIsBuilt) {
    SceneObject& services = *servicesObject;
    GameManager& gm = GameManager::Instance();
    EXPECT_EQ(&gm.Object(), &services);
    int loaded = 0;
    gm.OnLevelLoaded.Subscribe([&] { ++loaded; });
    gm.SetState(GameState::Playing);
    gm.SetState(GameState::Win);
    gm.NextLevel();
    // The file is read on another thread: give it real time.
    for (int i = 0; i < 2000 && loaded == 0; ++i) {
        // Each round sleeps at least 1 ms, so a slow read gets two seconds or more of real time
        // before the check below fails.
        world.Step(0.02f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(loaded, 1);
    EXPECT_EQ(world.Scenes().ActiveSceneName(), "Level2");
    EXPECT_EQ(&GameManager::Instance(), &gm);
    EXPECT_NE(world.FindWithTag("MainPlane"), nullptr);
    // The finished load leaves the state at Loading. This call and one step bring the second level
    // to its tutorial.
    gm.SetInitialState(0.0f);
    world.Step(0.02f);
    EXPECT_EQ(gm.State(), GameState::SecondTutorialStart);
}

TEST_F(GameManagerSceneTest, ALevelsOwnCopyOfTheServicesRemovesItself) {
    GameManager& gm = GameManager::Instance();
    SceneObject& copy = Instantiate(*Assets::LoadTemplate("templates/services/GameServices.json"));
    // The copy may be gone after this step, so `copy` must not be read from here on.
    world.Step(0.02f);
    EXPECT_EQ(&GameManager::Instance(), &gm);
    EXPECT_EQ(world.FindObjectsOfType<GameManager>().size(), 1u);
    EXPECT_EQ(world.FindObjectsOfType<Core::Upgrades::UpgradeManager>().size(), 1u);
    EXPECT_EQ(&gm.Object(), servicesObject);
    (void)copy;
}

}  // namespace
