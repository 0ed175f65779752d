// The settings a phone player expects, through taps on the shipped start screen: vibration
// off silences every haptic tap and stays off, and a reset keeps the old save as a backup and
// starts again at the first tutorial.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/platform/Haptics.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/SceneManager.h"
#include "game/Core/EnemyManager.h"
#include "game/Core/MoneySystem.h"
#include "game/UI/Popups/SettingsPopup.h"
#include "tests/engine/io/SaveGraphSamples.h"
#include "tests/game/SaveLoad/MonoHarness.h"
#include "tests/game/UI/ScreenWorld.h"

using Core::GameState;
namespace fs = std::filesystem;

namespace {

struct SettingsPopupTest : GameTesting::ScreenWorld {
    fs::path SavePath() const { return data.Path() / "save.txt"; }

    // A player on level 5, written by BinaryFormatter.
    void WriteLevelFiveSave() {
        const auto& mono = SaveLoadTesting::MonoHarness::Get();
        if (!mono.SkipReason().empty()) GTEST_SKIP() << mono.SkipReason();
        ASSERT_EQ(mono.BuildError(), "");
        const auto written = mono.Run("SiegedropSave", "write " + SaveLoadTesting::Quoted(SavePath()) + " stars");
        ASSERT_EQ(written.status, 0) << written.output;
    }

    void BootToStartScreen() {
        BootToLoadedLevel();
        WaitForGo();
        Tap("GoButton");
        ASSERT_TRUE(StepUntil([this] { return State() == GameState::Start; }, 30));
        Step(2);
    }

    void OpenSettings() {
        Tap("SettingsButton");
        ASSERT_TRUE(StepUntil([this] { return world->FindObjectOfType<UI::Popups::SettingsPopup>() != nullptr; }, 30));
        Step(2);
    }

    Engine::Haptics& Haptics() { return world->Global<Engine::Haptics>(); }

    // The fight button, units dropped by a held finger, a building destroyed and the level won:
    // every kind of moment that gives a haptic tap but a skill hit.
    void PlayALevelThrough() {
        Tap("FightButton");
        ASSERT_TRUE(Game().IsPlaying());
        auto& input = Engine::Input::Of(*world);
        const glm::vec2 ground{270.0f, 700.0f};
        input.FeedFingerDown(0, ground);
        Step(20);
        input.FeedFingerUp(0, ground);
        Step();
        auto* enemy = world->FindObjectOfType<Core::EnemyManager>();
        ASSERT_NE(enemy, nullptr);
        for (auto& building : std::vector(enemy->Buildings())) building->TakeDamage(1e9f);
        for (auto& unit : std::vector(enemy->Units())) unit->TakeDamage(1e9f);
        ASSERT_TRUE(StepUntil([this] { return State() == GameState::Win; }));
    }
};

TEST_F(SettingsPopupTest, VibrationOffSilencesEveryHapticTapAndStaysOffAfterARestart) {
    WriteLevelFiveSave();
    BootToStartScreen();
    OpenSettings();
    Tap("VibrationSwitch");
    Tap("CloseButton");
    Step(2);
    Haptics().Reset();
    PlayALevelThrough();
    EXPECT_EQ(Haptics().TotalCount(), 0);
    EXPECT_EQ(Engine::SettingsStore(data.Path()).GetInt("VibrationOn", -1), 0);

    // Kept in the settings file: the next run is silent too, until the switch goes on again.
    BootToStartScreen();
    OpenSettings();
    Tap("VibrationSwitch");
    Tap("CloseButton");
    Step(2);
    Haptics().Reset();
    PlayALevelThrough();
    EXPECT_GE(Haptics().Count(Engine::Haptics::Kind::Light), 2);
    EXPECT_GE(Haptics().Count(Engine::Haptics::Kind::Medium), 1);
    EXPECT_EQ(Haptics().Count(Engine::Haptics::Kind::Success), 1);
}

TEST_F(SettingsPopupTest, AResetKeepsTheSaveAsABackupAndStartsAtTheFirstTutorial) {
    WriteLevelFiveSave();
    const auto saved = SaveGraphSamples::readFile(SavePath());
    BootToStartScreen();
    OpenSettings();
    Tap("ResetButton");
    Step();
    // Nothing happens before the confirmation; cancel leaves everything as it was.
    EXPECT_EQ(Game().CurrentLevel(), 5);
    Tap("CancelResetButton");
    EXPECT_EQ(FindButton("ConfirmResetButton"), nullptr);
    Tap("ResetButton");
    Tap("ConfirmResetButton");
    ASSERT_TRUE(StepUntil([this] { return !Game().IsLoading() && State() == GameState::Loading; }));

    EXPECT_EQ(world->Scenes().ActiveSceneName(), "Level1");
    EXPECT_EQ(Game().CurrentLevel(), 1);
    EXPECT_EQ(Game().TotalStars(), 0);
    EXPECT_EQ(Core::MoneySystem::Instance().Money(), 0);
    std::vector<fs::path> backups;
    for (const auto& entry : fs::directory_iterator(data.Path())) {
        if (entry.path().filename().string().starts_with("save-backup-")) backups.push_back(entry.path());
    }
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(SaveGraphSamples::readFile(backups[0]), saved) << "the old save is kept whole";
    WaitForGo();
    Tap("GoButton");
    ASSERT_TRUE(StepUntil([this] { return State() == GameState::FirstTutorialStart; }, 30));

    // The new game is the one the next run continues; the backup stays.
    Boot();
    ASSERT_TRUE(StepUntil([this] { return !Game().IsLoading() && State() == GameState::Loading; }));
    EXPECT_EQ(Game().CurrentLevel(), 1);
    EXPECT_TRUE(fs::exists(backups[0]));
}

}  // namespace
