/*
 * Runs the save manager through whole app runs against a real file: start-up, going to the
 * background, quitting and starting again. A typical test seeds the file with MakeProgressAndSave
 * (level 3, 1234 money, tank upgraded twice), alters its bytes or its decoded form, then starts
 * the app and checks the services, the log and the folder. The root is a dictionary from entity id
 * to entity state, which is in turn a dictionary from component key to record. The restore happens
 * inside StartApp, so a Log::Capture must exist before that call to see its lines.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "SaveLoadFixture.h"
#include "engine/io/NrbfWriter.h"
#include "engine/io/Object.h"
#include "engine/io/SaveGraphCatalog.h"
#include "engine/platform/Log.h"
#include "game/SaveLoad/GameManagerRecord.h"
#include "game/SaveLoad/ICloseAllUI.h"
#include "game/SaveLoad/MoneySystemRecord.h"
#include "game/UI/GameUI.h"
#include "support/FileSizeLimit.h"

using namespace SaveLoadTesting;
using Core::GameState;
using Engine::Log;
using Engine::Nrbf::Dictionary;
using Engine::Nrbf::Value;
namespace Names = Engine::Nrbf::SaveClassNames;

namespace {

// The save file and any file named after it, such as a temporary one.
std::vector<std::string> SaveFilesIn(const fs::path& folder) {
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        // Matching the start of the name catches a leftover such as save.txt.tmp, while the file
        // itself gives exactly one entry.
        if (entry.path().filename().string().starts_with("save.txt")) files.push_back(entry.path().filename().string());
    }
    // A directory is listed in no fixed order, so the names are sorted before a test compares
    // them.
    std::sort(files.begin(), files.end());
    return files;
}

// Builds the state of one entity; a component whose key is not listed simply has no record in it.
Engine::Nrbf::DictionaryPtr EntityState(std::vector<std::pair<std::string, Value>> entries) {
    auto state = std::make_shared<Dictionary>();
    for (auto& [key, value] : entries) state->set(key, std::move(value));
    return state;
}

// Closes the popups of a level: what the level's GameUI does on quit.
class FakeScreens : public Engine::Component, public SaveLoad::ICloseAllUI {
public:
    std::function<void()> onClose;
    int closed = 0;
    void CloseAllUI() override {
        ++closed;
        if (onClose) onClose();
    }
};

}  // namespace

// With no file there is nothing to restore, and start-up alone must not create one; the first
// write comes from going to the background.
TEST_F(SaveLoadManagerTest, FirstRunStartsWithDefaultsAndTheBackgroundWritesOneRecordPerService) {
    Log::Capture log;
    StartApp();
    EXPECT_EQ(dataLoaded, 1);
    EXPECT_TRUE(log.Contains("No save file yet"));
    EXPECT_EQ(Game().CurrentLevel(), 1);
    EXPECT_EQ(Money().Money(), 0);
    EXPECT_EQ(TankLevel(), 0);
    EXPECT_TRUE(loads.empty());
    EXPECT_FALSE(fs::exists(SavePath()));

    GoToBackground();
    const auto root = ReadSave();
    const auto entities = services->GetComponentsInChildren<SaveLoad::SaveableEntity>();
    ASSERT_EQ(root->size(), entities.size());
    for (const auto* entity : entities) EXPECT_FALSE(root->at(entity->Id()).asDictionary().empty()) << entity->Id();
    const Dictionary& progress = root->at(ServicesId()).asDictionary();
    ASSERT_EQ(progress.size(), 2u);
    // Read by position rather than by key, so the order of the records is pinned as well.
    EXPECT_EQ(progress.entries()[0].first, "Core.GameManager");
    EXPECT_EQ(progress.entries()[1].first, "Core.MoneySystem");
    const Core::GameManager::SaveData game = SaveLoad::GameManagerRecord::To(progress.at("Core.GameManager"));
    EXPECT_EQ(game.currentLevel, 1);
    EXPECT_EQ(game.currentSceneName, "Level1");
    EXPECT_EQ(SaveLoad::MoneySystemRecord::To(progress.at("Core.MoneySystem")).money, 0);
    const Dictionary& upgrades = root->at(UpgradesId()).asDictionary();
    ASSERT_EQ(upgrades.size(), 1u);
    const auto& record = upgrades.at("Core.Upgrades.UpgradeManager").asObject();
    EXPECT_EQ(record.getObjectList("unitUpgrades").items.size(), 6u);
    EXPECT_EQ(record.getObjectList("skillUpgrades").items.size(), 3u);
    EXPECT_EQ(SaveFilesIn(data.Path()), std::vector<std::string>{"save.txt"}) << "no temporary file is left";
}

TEST_F(SaveLoadManagerTest, ANewRunRestoresEveryServiceAndLoadsTheSavedLevel) {
    MakeProgressAndSave();
    // The subscription is handed to StartApp because the restore is over by the time that call
    // returns, and a change raised during it would have been missed.
    StartApp(true, [this] {
        Money().OnMoneyChanged.Subscribe([](int) { ADD_FAILURE() << "a restore raises no money change"; });
    });
    EXPECT_EQ(dataLoaded, 1);
    EXPECT_EQ(Game().CurrentLevel(), 3);
    EXPECT_EQ(Game().CurrentSceneName(), "Level3");
    EXPECT_TRUE(Game().ShowedSecondLevelTutorial());
    EXPECT_EQ(Money().Money(), 1234);
    EXPECT_EQ(TankLevel(), 2);
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0]->SceneName(), "Level3");
    EXPECT_EQ(Game().State(), GameState::Loading);
}

// Winning level 1 and loading level 2 writes the file once; from then on neither the background
// nor the quit may touch it until the tutorial flag is set.
TEST_F(SaveLoadManagerTest, OnLevelTwoTheFileStaysAsItWasWhenTheLevelLoadedUntilItsTutorialWasShown) {
    StartApp();
    Game().SetState(GameState::Playing);
    Game().SetState(GameState::Win);
    ASSERT_EQ(Game().CurrentLevel(), 2);
    Game().NextLevel();
    FinishLoads();
    ASSERT_TRUE(fs::exists(SavePath()));
    // Neither a background nor a quit has come yet, so these bytes are the work of the level load.
    const std::string writtenOnLoad = SaveBytes();
    EXPECT_EQ(SaveLoad::GameManagerRecord::To(ReadSave()->at(ServicesId()).asDictionary().at("Core.GameManager"))
                  .currentSceneName,
              "Level2");

    // Memory now differs from the file, so a save that slipped through would change the bytes.
    Money().SetMoney(800);
    GoToBackground();
    QuitApp();
    EXPECT_EQ(SaveBytes(), writtenOnLoad);

    // The same run goes on after QuitApp; with the flag set, the held-back 800 reaches the file.
    Game().SetShowedSecondLevelTutorial(true);
    GoToBackground();
    EXPECT_EQ(SavedMoney(), 800);
}

// The folder starts without a file, so its absence after a finished load of level 3 shows that the
// load wrote nothing.
TEST_F(SaveLoadManagerTest, OnlyTheLoadOfLevelTwoSavesByItself) {
    StartApp();
    Game().SetCurrentLevel(3);
    Game().Restart();
    FinishLoads();
    EXPECT_FALSE(fs::exists(SavePath()));
}

TEST_F(SaveLoadManagerTest, AnEntryNoEntityHasIsIgnoredAndKeptAcrossSaves) {
    MakeProgressAndSave();
    const std::string stranger = "e4f5a6b7-c8d9-4e0f-a1b2-c3d4e5f6a7b8";
    auto root = ReadSave();
    // The key is one a real service uses: matching by key without the id would give 7 money
    // instead of 1234.
    root->set(stranger, EntityState({{"Core.MoneySystem", SaveLoad::MoneySystemRecord::From({7})}}));
    WriteSave(root);

    StartApp();
    EXPECT_EQ(Money().Money(), 1234);
    Money().SetMoney(50);
    GoToBackground();
    const auto saved = ReadSave();
    EXPECT_EQ(saved->size(), root->size());
    EXPECT_EQ(SaveLoad::MoneySystemRecord::To(saved->at(stranger).asDictionary().at("Core.MoneySystem")).money, 7);
    EXPECT_EQ(SaveLoad::MoneySystemRecord::To(saved->at(ServicesId()).asDictionary().at("Core.MoneySystem")).money, 50);
}

// An id changed by one character (a hand-edited file, an entity re-authored with a new id):
// the log says which services came back and which did not, and the entry keeps its data.
TEST_F(SaveLoadManagerTest, AnEntryWhoseIdMatchesNoEntityIsReportedAndKeptWithItsData) {
    MakeProgressAndSave();
    std::string changed = ServicesId();
    // Gives a different last character at the same length: an id ending in 0 then ends in 1, any
    // other in 0.
    changed.back() = changed.back() == '0' ? '1' : '0';
    const auto original = ReadSave();
    auto renamed = std::make_shared<Dictionary>();
    // Filled anew in the old order, because adding the changed id to the original would leave the
    // real one there too.
    for (const auto& [id, state] : original->entries()) renamed->set(id == ServicesId() ? changed : id, state);
    WriteSave(renamed);

    Log::Capture log;
    StartApp();
    EXPECT_EQ(Money().Money(), 0);
    EXPECT_EQ(Game().CurrentLevel(), 1);
    EXPECT_EQ(TankLevel(), 2);
    // The line itself is needed, not just a search of the whole log: Core.MoneySystem also appears
    // in the line about services that start fresh.
    std::vector<std::string> restoredLines;
    for (const std::string& line : log.Lines()) {
        if (line.find("Progress restored") != std::string::npos) restoredLines.push_back(line);
    }
    ASSERT_EQ(restoredLines.size(), 1u);
    EXPECT_NE(restoredLines[0].find("Core.Upgrades.UpgradeManager"), std::string::npos) << restoredLines[0];
    EXPECT_EQ(restoredLines[0].find("Core.MoneySystem"), std::string::npos) << restoredLines[0];
    EXPECT_TRUE(log.Contains("holds nothing for Core.GameManager, Core.MoneySystem; they start fresh"));
    EXPECT_TRUE(log.Contains("ids that nothing in the game has (" + changed + ")"));

    Money().SetMoney(50);
    GoToBackground();
    const auto saved = ReadSave();
    const Dictionary& kept = saved->at(changed).asDictionary();
    // The old 1234 stays under the changed id while the real id gets the new 50, so the two
    // entries stay apart.
    EXPECT_EQ(SaveLoad::MoneySystemRecord::To(kept.at("Core.MoneySystem")).money, 1234);
    EXPECT_EQ(SaveLoad::GameManagerRecord::To(kept.at("Core.GameManager")).currentLevel, 3);
    EXPECT_EQ(SavedMoney(), 50);
}

TEST_F(SaveLoadManagerTest, AComponentWhoseKeyIsMissingKeepsItsDefaults) {
    MakeProgressAndSave();
    auto root = ReadSave();
    // This replaces the whole entity state, so the game manager's record is gone although its
    // entity is still found.
    root->set(ServicesId(), EntityState({{"Core.MoneySystem", SaveLoad::MoneySystemRecord::From({500})}}));
    WriteSave(root);

    StartApp();
    EXPECT_EQ(Money().Money(), 500);
    EXPECT_EQ(Game().CurrentLevel(), 1);
    EXPECT_EQ(Game().CurrentSceneName(), "Level1");
    EXPECT_TRUE(loads.empty());
    EXPECT_EQ(TankLevel(), 2);
}

// Old or foreign files name scenes that are not in the list: the saved index when it names a
// scene, else level 1's scene; the game never waits for a scene that cannot come.
struct SceneCase {
    const char* savedScene;
    int savedIndex;
    const char* scene;
    bool loads;
};

class SaveLoadManagerUnknownScene : public SaveLoadManagerTest, public ::testing::WithParamInterface<SceneCase> {};

TEST_P(SaveLoadManagerUnknownScene, FallsBackToAListedSceneWithALogLine) {
    const SceneCase c = GetParam();
    MakeProgressAndSave();
    auto root = ReadSave();
    // Level 5 matches neither fallback scene, so the checks can tell the level number, which is
    // kept, from the scene, which is replaced.
    const Core::GameManager::SaveData saved{5, c.savedIndex, c.savedScene, true, 0, true, {}};
    root->set(ServicesId(), EntityState({{"Core.GameManager", SaveLoad::GameManagerRecord::From(saved)}}));
    WriteSave(root);

    Log::Capture log;
    StartApp();
    EXPECT_TRUE(log.Contains("is not in the scene list"));
    EXPECT_EQ(Game().CurrentLevel(), 5);
    EXPECT_EQ(Game().CurrentSceneName(), c.scene);
    if (c.loads) {
        ASSERT_EQ(loads.size(), 1u);
        EXPECT_EQ(loads[0]->SceneName(), c.scene);
        int loaded = 0;
        // Subscribing after StartApp is soon enough, because the load is still pending until
        // FinishLoads.
        Game().OnLevelLoaded.Subscribe([&] { ++loaded; });
        FinishLoads();
        EXPECT_EQ(loaded, 1);
        EXPECT_FALSE(Game().IsLoading());
    } else {
        EXPECT_TRUE(loads.empty());
        EXPECT_EQ(Game().State(), GameState::None);
    }
}

// Level99 is unknown but index 1 names Level2, which is loaded. Gone is unknown and 40 is outside
// the list too, so level 1's scene is taken and nothing loads.
INSTANTIATE_TEST_SUITE_P(SaveLoad, SaveLoadManagerUnknownScene,
                         ::testing::Values(SceneCase{"Level99", 1, "Level2", true},
                                           SceneCase{"Gone", 40, "Level1", false}));

TEST_F(SaveLoadManagerTest, AFailedWriteLeavesThePreviousFileWhole) {
    MakeProgressAndSave();
    const std::string before = SaveBytes();
    Money().SetMoney(1);
    Log::Capture log;
    {
        // The limit holds until the end of this block, so the save inside it fails and the later
        // one can succeed.
        Testing::FileSizeLimit diskFull(16);
        GoToBackground();
    }
    EXPECT_TRUE(log.Contains("could not be saved"));
    EXPECT_TRUE(log.Contains("File too large"));
    EXPECT_EQ(SaveBytes(), before);
    EXPECT_EQ(SaveFilesIn(data.Path()), std::vector<std::string>{"save.txt"}) << "no temporary file is left";

    // Nothing changed since the failed attempt, so this write also shows that a failure does not
    // count as saved.
    GoToBackground();
    EXPECT_EQ(SavedMoney(), 1);
    EXPECT_EQ(SaveFilesIn(data.Path()), std::vector<std::string>{"save.txt"});
}

TEST_F(SaveLoadManagerTest, ALevelOpenedDirectlyNeitherReadsNorWritesTheFile) {
    MakeProgressAndSave();
    const std::string before = SaveBytes();
    // The file holds 1234 money and level 3, so the defaults below mean it was not read.
    StartApp(false);
    EXPECT_EQ(dataLoaded, 1);
    EXPECT_EQ(Money().Money(), 0);
    EXPECT_EQ(Game().CurrentLevel(), 1);
    Money().SetMoney(5);
    GoToBackground();
    QuitApp();
    EXPECT_EQ(SaveBytes(), before);
}

TEST_F(SaveLoadManagerTest, QuitClosesThePopupsBeforeItSaves) {
    StartApp();
    // The level's own screens stand aside for the fake, which records the order.
    if (auto* levelScreens = world->FindObjectOfType<UI::GameUI>()) world->DestroyImmediate(levelScreens->Object());
    auto& screens = world->CreateObject("GameUI").AddComponent<FakeScreens>();
    // Starts as true so that the check fails if the callback never runs.
    bool fileBeforeClose = true;
    // No file exists before the quit, so a file seen here would mean that the save came first.
    screens.onClose = [&] { fileBeforeClose = fs::exists(SavePath()); };
    QuitApp();
    EXPECT_EQ(screens.closed, 1);
    EXPECT_FALSE(fileBeforeClose);
    EXPECT_TRUE(fs::exists(SavePath()));

    // Also on level 2 before its tutorial, where the quit does not save.
    Game().SetCurrentLevel(2);
    QuitApp();
    EXPECT_EQ(screens.closed, 2);
}

// What a broken file does at start-up: it is kept under another name, the game starts fresh,
// says so, and saves a new file later.
struct DamagedFile {
    // Becomes part of the test's name, so it may hold letters, digits and underscores only.
    const char* name;
    std::function<std::string(const std::string& good)> damage;
};

class SaveLoadManagerDamagedFile : public SaveLoadManagerTest, public ::testing::WithParamInterface<DamagedFile> {};

TEST_P(SaveLoadManagerDamagedFile, IsKeptAsideAndTheGameStartsFresh) {
    MakeProgressAndSave();
    const std::string damaged = GetParam().damage(SaveBytes());
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // StartApp reads them. Binary mode keeps them from being translated.
    std::ofstream(SavePath(), std::ios::binary | std::ios::trunc) << damaged;
    Log::Capture log;
    StartApp();
    EXPECT_TRUE(log.Contains("The save file is damaged"));
    EXPECT_EQ(dataLoaded, 1);
    EXPECT_EQ(Money().Money(), 0);
    EXPECT_EQ(Game().CurrentLevel(), 1);
    EXPECT_EQ(TankLevel(), 0);
    const auto kept = KeptFiles();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(GameTesting::TempFolder::Read(kept[0]), damaged);
    // The damaged file is moved, not copied, so its old name is free for the next save.
    EXPECT_FALSE(fs::exists(SavePath()));

    Money().SetMoney(40);
    GoToBackground();
    EXPECT_EQ(SavedMoney(), 40);
    EXPECT_EQ(GameTesting::TempFolder::Read(kept[0]), damaged);
}

INSTANTIATE_TEST_SUITE_P(
    SaveLoad, SaveLoadManagerDamagedFile,
    ::testing::Values(DamagedFile{"Truncated", [](const std::string& good) { return good.substr(0, good.size() / 2); }},
                      DamagedFile{"Garbled",
                                  [](const std::string& good) {
                                      std::string bad = good;
                                      // Overwrites bytes 17 to 59, 43 at most, and keeps the
                                      // length; the second bound covers a shorter file.
                                      for (std::size_t i = 17; i < 60 && i < bad.size(); ++i)
                                          bad[i] = static_cast<char>(0xa5);
                                      return bad;
                                  }},
                      DamagedFile{"Empty", [](const std::string&) { return std::string(); }},
                      DamagedFile{"NotASave", [](const std::string&) { return std::string("level=3\nmoney=1234\n"); }},
                      DamagedFile{"RootIsNotADictionary",
                                  [](const std::string&) {
                                      // These bytes are well formed; what is wrong is the root, a
                                      // money record where a dictionary of entities is expected.
                                      const auto bytes =
                                          Engine::Nrbf::NrbfWriter().write(SaveLoad::MoneySystemRecord::From({9}));
                                      return std::string(bytes.begin(), bytes.end());
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });
