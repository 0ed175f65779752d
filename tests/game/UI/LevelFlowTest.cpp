#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/platform/DataFolder.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneManager.h"
#include "game/Core/Damageables/Units/Unit.h"
#include "game/Core/EnemyManager.h"
#include "game/Core/GameManager.h"
#include "game/Core/UnitSpawner.h"
#include "game/SaveLoad/SaveLoadManager.h"
#include "game/UI/GameUI.h"
#include "support/TestWorld.h"
#include "tests/game/UI/ScreenWorld.h"

using Core::GameState;
using GameTesting::ScreenWorld;

namespace {

struct LevelFlowTest : ScreenWorld {
    Core::EnemyManager& Enemy() { return *world->FindObjectOfType<Core::EnemyManager>(); }
    UI::GameUI& Screens() { return *world->FindObjectOfType<UI::GameUI>(); }

    // Every enemy building falls; the enemy's units, if any are left standing, stay.
    // (Copies: a death takes the dead one off the enemy's lists.)
    void DestroyEnemyBuildings() {
        const auto buildings = Enemy().Buildings();
        for (auto& building : buildings) {
            // Checked at each one's turn, because an earlier death in this loop may already have
            // ended a later entry of the copy.
            if (building && !building->Dead()) building->TakeDamage(1e9f);
        }
    }
    void DestroyEnemyUnits() {
        const auto units = Enemy().Units();
        for (auto& unit : units) {
            if (unit && !unit->Dead()) unit->TakeDamage(1e9f);
        }
    }
    // The player's last unit dies with nothing left to drop: with a star earned, the level
    // is won while enemy units still stand.
    void LoseTheLastUnitWithNoEnergyLeft() {
        auto& soldier = Engine::Instantiate(*Engine::Assets::LoadTemplate("templates/units/player/Rifleman.json"),
                                            glm::vec3(0.0f, 0.0f, -8.0f));
        Step(2);
        // Emptied after the two frames and right before the death, so no step in between can
        // change the energy again.
        world->FindObjectOfType<Core::UnitSpawner>()->SetCurrentSpawnEnergy(0.0f);
        soldier.GetComponent<Core::Damageables::Damageable>()->TakeDamage(1e9f);
    }
};

TEST_F(LevelFlowTest, TheNextLevelKeepsWhatItsOwnObjectsRegisteredWhileItLoaded) {
    BootToLoadedLevel(1);
    PlayFromLoadingScreen();
    ASSERT_EQ(State(), GameState::FirstTutorialGame);
    DestroyEnemyBuildings();
    DestroyEnemyUnits();
    ASSERT_TRUE(StepUntil([this] { return State() == GameState::Win; }));
    Step(40);
    Game().SetShowedSecondLevelTutorial(true);  // level 2 opens on its ordinary start screen
    Tap("NextButton");
    // Both conditions are needed: just after the tap the load may not have begun, and IsLoading
    // would be false with Level1 still active.
    ASSERT_TRUE(StepUntil([this] { return !Game().IsLoading() && world->Scenes().ActiveSceneName() == "Level2"; }));
    PlayFromLoadingScreen();
    ASSERT_EQ(State(), GameState::Playing);

    auto* battleScreen = Screens().ScreenFor(GameState::Playing);
    ASSERT_TRUE(battleScreen->Object().ActiveInHierarchy());
    std::vector<Core::Damageables::Units::Unit*> standing;
    for (auto& unit : Enemy().Units()) {
        // The cast keeps the entries that are Units, the type whose agent is checked below. They
        // are gathered before the win to be compared after it.
        if (auto* u = dynamic_cast<Core::Damageables::Units::Unit*>(unit.Get())) standing.push_back(u);
    }
    // With nothing standing, the loop over the agents would check nothing and pass.
    ASSERT_FALSE(standing.empty());
    DestroyEnemyBuildings();
    LoseTheLastUnitWithNoEnergyLeft();
    ASSERT_TRUE(StepUntil([this] { return State() == GameState::Win; }));

    for (auto* unit : standing) {
        ASSERT_NE(unit->Agent(), nullptr);
        EXPECT_FALSE(unit->Agent()->Enabled()) << unit->Object().Name() << " stops when the level is won";
    }
    EXPECT_FALSE(battleScreen->Object().ActiveInHierarchy()) << "the battle screen hides on the change of state";
    EXPECT_TRUE(Screens().ScreenFor(GameState::Win)->Object().ActiveInHierarchy());
}

TEST_F(LevelFlowTest, AStartUpWithASaveChoosesTheFirstStateForTheRestoredLevel) {
    Boot();
    Step();
    Game().SetCurrentLevel(3);
    Game().SetCurrentLevelIndex(2);
    Game().SetCurrentSceneName("Level3");
    Game().SetShowedSecondLevelTutorial(true);
    SaveLoad::SaveLoadManager::Instance().Save();

    Boot();
    ASSERT_TRUE(StepUntil([this] { return !Game().IsLoading() && State() == GameState::Loading; }));
    EXPECT_EQ(world->Scenes().ActiveSceneName(), "Level3");
    EXPECT_EQ(states, std::vector<GameState>{GameState::Loading});
    WaitForGo();
    Tap("GoButton");
    Step(2);
    EXPECT_EQ(states, (std::vector<GameState>{GameState::Loading, GameState::Start}));
    EXPECT_EQ(Game().CurrentLevel(), 3);
}

// A copy of the shipped assets in which one level file is broken.
struct BrokenLevelAssets {
    // The folder is declared before the root because the root's initialiser copies into it.
    // Destruction runs the other way, so the asset root is given up before the folder goes.
    Testing::TempFolder folder;
    Testing::ScopedAssetRoot root;
    explicit BrokenLevelAssets(const std::string& brokenScene)
        : root((std::filesystem::copy(Testing::SourceDir() / "assets", folder.Path() / "assets",
                                      std::filesystem::copy_options::recursive),
                folder.Path() / "assets")) {
        // Templates already read from the real assets would otherwise be served from the cache
        // instead of from the copy.
        Engine::Assets::ClearCache();
        // This is valid JSON with a number where a name belongs, so the file parses and the
        // failure comes while the scene is built.
        folder.Write("assets/scenes/" + brokenScene + ".json", R"({ "objects": [ { "name": 12 } ] })");
    }
    // Later tests must not be handed templates cached from the copy.
    ~BrokenLevelAssets() { Engine::Assets::ClearCache(); }
};

TEST_F(LevelFlowTest, ALevelThatCannotBeBuiltStopsTheGameInsteadOfReplayingTheOldOne) {
    BrokenLevelAssets assets("Level2");
    BootToLoadedLevel(1);
    std::string failure;
    Game().OnLevelLoadFailed.Subscribe([&](const std::string& message) { failure = message; });
    PlayFromLoadingScreen();
    DestroyEnemyBuildings();
    DestroyEnemyUnits();
    ASSERT_TRUE(StepUntil([this] { return State() == GameState::Win; }));
    Step(40);
    Tap("NextButton");
    ASSERT_TRUE(StepUntil([&] { return !failure.empty(); }, 600));
    EXPECT_NE(failure.find("Level2.json"), std::string::npos) << failure;
    EXPECT_TRUE(Game().HasBrokenLevel());
    EXPECT_FALSE(Game().IsLoading());
    EXPECT_EQ(world->Scenes().ActiveSceneName(), "Level1");
}

std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The level the save file holds, read by the game's own save manager.
int SavedLevel(const std::filesystem::path& dataFolder) {
    Engine::DataFolder::SetOverride(dataFolder);
    Engine::World world;
    world.Scenes().LoadSceneList();
    Engine::Instantiate(*Engine::Assets::LoadTemplate("templates/services/GameServices.json"));
    SaveLoad::SaveLoadManager::Instance().SetUsesSaveFile(true);
    SaveLoad::SaveLoadManager::Instance().Load();
    const int level = Core::GameManager::Instance().CurrentLevel();
    Engine::DataFolder::ClearOverride();
    return level;
}

// Level 1 and then level 2 are won, each win saved at once, and Next opens a level file that
// cannot be built: the run ends with 2. The next start restores the save into that same
// broken level and ends with 2 as well, and writes nothing at all over the save (every
// write replaces the file, so a write of the same bytes still shows as a new file).
TEST(GameSessionBrokenLevel, ExitsWithTwoAndKeepsTheSaveAsItWas) {
    Testing::TempFolder data;
    BrokenLevelAssets assets("Level3");
    const auto run = [&](std::vector<std::string> args) {
        args.insert(args.end(), {"--headless", "--data-dir", data.Path().string(), "--seed", "3"});
        const int status = App::GameSession(App::ParseCommandLine(args).options).Run();
        Engine::DataFolder::ClearOverride();
        return status;
    };
    EXPECT_EQ(run({"--autoplay", "--levels", "3"}), 2);
    const std::filesystem::path save = data.Path() / "save.txt";
    ASSERT_TRUE(std::filesystem::exists(save));
    EXPECT_EQ(SavedLevel(data.Path()), 3) << "the save holds the win of level 2";

    struct stat before {};
    ASSERT_EQ(::stat(save.c_str(), &before), 0);
    const std::string bytes = FileBytes(save);
    EXPECT_EQ(run({"--autoplay", "--frames", "600"}), 2);
    struct stat after {};
    ASSERT_EQ(::stat(save.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "nothing was written over the save";
    EXPECT_EQ(FileBytes(save), bytes);
}

}  // namespace
