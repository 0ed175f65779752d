/*
 * Runs the app several times inside one test process, all on the same temporary data folder. Every
 * start throws the old world away and builds a new one, so what a later run shows as restored is
 * meant to have come through the files in that folder. A test starts a run, changes the services,
 * raises a background or quit event, and then looks at the file or starts the next run. Between
 * runs the file can also be read and rewritten directly, without the save manager. SetUp has to
 * redirect the data folder before a world exists, and scene loads stay pending until a test
 * finishes them.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/Dictionary.h"
#include "engine/platform/ApplicationEvents.h"
#include "engine/platform/DataFolder.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "game/Analytics/AnalyticsServices.h"
#include "game/Core/GameManager.h"
#include "game/Core/MoneySystem.h"
#include "game/Core/Upgrades/UpgradeManager.h"
#include "game/SaveLoad/MoneySystemRecord.h"
#include "game/SaveLoad/SaveFile.h"
#include "game/SaveLoad/SaveLoadManager.h"
#include "game/SaveLoad/SaveableEntity.h"
#include "tests/game/Utils/TempAssets.h"

namespace SaveLoadTesting {

namespace fs = std::filesystem;

// A scene load that waits until the test finishes it; it builds nothing.
class HeldLoad : public Engine::AsyncSceneLoad {
public:
    // The load keeps the progress it starts with until Finish is called.
    explicit HeldLoad(std::string name) { sceneName_ = std::move(name); }
    // Only marks the load as complete; the world has to be stepped afterwards for the game to
    // notice.
    void Finish() { progress_ = 1.0f; }
};

// Runs of the app on one temporary data folder: each StartApp is a new world with the real
// scene list, level 1 open and a services template, stepped through its first frame (the
// frame whose set-up restores the save). Scene loads wait for FinishLoads.
struct SaveLoadManagerTest : ::testing::Test {
    static constexpr const char* ServicesTemplate = "templates/services/GameServices.json";

    // Declared before the world, so it is destroyed after it.
    GameTesting::TempFolder data;
    std::unique_ptr<Engine::World> world;
    // Shared with the scene manager: the factory hands out the same pointers, so finishing one
    // here finishes the load the game waits for.
    std::vector<std::shared_ptr<HeldLoad>> loads;
    // Belongs to the current world and dangles once that world is reset, until the next start sets
    // it again.
    Engine::SceneObject* services = nullptr;
    // Counts OnDataLoaded in the current run only; each start sets it back to zero.
    int dataLoaded = 0;

    void SetUp() override { Engine::DataFolder::SetOverride(data.Path()); }
    void TearDown() override {
        // The world goes first, while the data folder still points at the temporary one.
        world.reset();
        Engine::DataFolder::ClearOverride();
    }

    void StartApp(bool usesSaveFile = true, const std::function<void()>& beforeFirstFrame = {}) {
        StartAppWith(*Engine::Assets::LoadTemplate(ServicesTemplate), usesSaveFile, beforeFirstFrame);
    }

    // The callback runs when the services exist but nothing is restored yet, which is the moment
    // to subscribe to events a restore might raise.
    void StartAppWith(const Engine::Template& servicesTemplate, bool usesSaveFile = true,
                      const std::function<void()>& beforeFirstFrame = {}) {
        // Reset explicitly, because assigning the new world directly would construct it while the
        // old one is still alive.
        world.reset();
        world = std::make_unique<Engine::World>();
        loads.clear();
        dataLoaded = 0;
        Analytics::AnalyticsServices::Of(*world).UseFolder(data.Path());
        world->Scenes().LoadSceneList();
        services = &Engine::Instantiate(servicesTemplate);
        world->Scenes().LoadSceneNow("Level1");
        // Installed after level 1 is open, so the list holds only loads the game asks for later.
        world->Scenes().SetLoadFactory([this](const std::string& name) {
            loads.push_back(std::make_shared<HeldLoad>(name));
            return loads.back();
        });
        // Has to be set before the first step, which is when the save would be read.
        Manager().SetUsesSaveFile(usesSaveFile);
        Manager().OnDataLoaded.Subscribe([this] { ++dataLoaded; });
        if (beforeFirstFrame) beforeFirstFrame();
        world->Step(1.0f / 60.0f);
    }

    SaveLoad::SaveLoadManager& Manager() { return SaveLoad::SaveLoadManager::Instance(); }
    Core::GameManager& Game() { return Core::GameManager::Instance(); }
    Core::MoneySystem& Money() { return Core::MoneySystem::Instance(); }
    Core::Upgrades::UpgradeManager& Upgrades() { return Core::Upgrades::UpgradeManager::Instance(); }
    int TankLevel() {
        return Upgrades().GetUnitUpgradeByType(Core::Damageables::Units::UnitType::Tank)->CurrentLevel();
    }

    std::string ServicesId() { return services->GetComponent<SaveLoad::SaveableEntity>()->Id(); }
    // The upgrade manager has an entity of its own, so its record sits under a second id in the
    // file.
    std::string UpgradesId() { return Upgrades().Object().GetComponent<SaveLoad::SaveableEntity>()->Id(); }

    void GoToBackground() { Engine::ApplicationEvents::Of(*world).OnBackground.Raise(); }
    void QuitApp() { Engine::ApplicationEvents::Of(*world).OnQuit.Raise(); }
    void FinishLoads() {
        // Loads finished earlier are simply set to complete again.
        for (auto& load : loads) load->Finish();
        world->Step(1.0f / 60.0f);
    }

    fs::path SavePath() const { return data.Path() / "save.txt"; }
    std::string SaveBytes() const { return GameTesting::TempFolder::Read(SavePath()); }
    // Parses the file anew on each call; changes to the result reach the disk only through
    // WriteSave.
    Engine::Nrbf::DictionaryPtr ReadSave() const { return SaveLoad::SaveFile(SavePath()).Read(); }
    void WriteSave(const Engine::Nrbf::DictionaryPtr& root) const { SaveLoad::SaveFile(SavePath()).Write(root); }
    // The money in the file's services entry.
    int SavedMoney() {
        const auto root = ReadSave();
        return SaveLoad::MoneySystemRecord::To(root->at(ServicesId()).asDictionary().at("Core.MoneySystem")).money;
    }

    // Files the save manager has set aside or copied.
    std::vector<fs::path> KeptFiles() const {
        std::vector<fs::path> kept;
        for (const auto& entry : fs::directory_iterator(data.Path())) {
            if (entry.path().filename().string().starts_with("save-unreadable-")) kept.push_back(entry.path());
        }
        // The order is whatever the directory iteration gives.
        return kept;
    }

    // A player on level 3 with 1234 money and the tank upgraded twice, saved by going to the
    // background.
    void MakeProgressAndSave() {
        // Starts its own run and leaves it going; the next StartApp ends it.
        StartApp();
        Game().SetCurrentLevel(3);
        Game().SetCurrentLevelIndex(2);
        Game().SetCurrentSceneName("Level3");
        Game().SetShowedSecondLevelTutorial(true);
        Money().SetMoney(1234);
        Upgrades().GetUnitUpgradeByType(Core::Damageables::Units::UnitType::Tank)->TryIncreaseCurrentLevel();
        Upgrades().GetUnitUpgradeByType(Core::Damageables::Units::UnitType::Tank)->TryIncreaseCurrentLevel();
        GoToBackground();
        // A failure here returns from this helper only, and the calling test carries on.
        ASSERT_TRUE(fs::exists(SavePath()));
    }
};

}  // namespace SaveLoadTesting
