/*
 * Plays the booted game through fed finger events and checks its pause popup, speed button and
 * sound switches, both on screen and in the clocks and managers behind them. Each test first boots
 * a world; the battle tests then let an automatic player fill the field and remove it again, while
 * the settings test goes through the start screen. A pause is judged by two clocks: frames stepped
 * by the test keep coming at 1/60 second, while the world's scaled time must stand still.
 * Snapshots of the field, keyed by object, show whether the battle itself moved.
 */
#include <gtest/gtest.h>

#include <map>

#include "app/AutoPlayer.h"
#include "engine/platform/ApplicationEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Audio/AudioManager.h"
#include "game/Core/Damageables/Units/Unit.h"
#include "game/Core/Player.h"
#include "game/UI/AudioSwitchUI.h"
#include "game/UI/PopupSystem/BasePopup.h"
#include "game/UI/PopupSystem/PopupListSO.h"
#include "game/UI/Popups/PausePopup.h"
#include "game/UI/Popups/SettingsPopup.h"
#include "game/Utils/GameTimer.h"
#include "tests/game/UI/ScreenWorld.h"

using Core::GameState;

namespace {

struct PauseAndSettingsTest : GameTesting::ScreenWorld {
    // From the loading screen of a loaded level: Go, then the start screen's settings button.
    void OpenSettingsFromTheStartScreen() {
        // Needs BootToLoadedLevel first, which ends only when the Go button takes presses.
        Tap("GoButton");
        ASSERT_TRUE(StepUntil([this] { return State() == GameState::Start; }, 30));
        Step(2);
        Tap("SettingsButton");
        ASSERT_TRUE(StepUntil([this] { return Popup<UI::Popups::SettingsPopup>() != nullptr; }, 30));
        Step();
    }

    // A real battle on level 3 with the built-in player's troops on the field; the built-in
    // player is gone again (with its finger lifted) when this returns.
    void StartFight() {
        BootToLoadedLevel(3);
        App::AutoPlayer& player = App::AutoPlayer::Install(*world);
        ASSERT_TRUE(StepUntil([this] { return Game().IsPlaying(); }, 600));
        // The limits count frames, not seconds: 600 frames are ten seconds at 1/60 and 1200 are
        // twenty.
        ASSERT_TRUE(StepUntil([this] { return world->FindObjectOfType<Core::Player>()->Units().size() >= 5; }, 1200));
        Step(90);
        // The player goes before its finger is cancelled, so it cannot press again afterwards.
        // TapAt also uses finger 0, and a press still held there would mix with the test's own
        // taps.
        world->Destroy(player.Object());
        Engine::Input::Of(*world).FeedFingerCancel(0);
        Step(2);
    }
    // Looked up on each call, so it follows a reboot to the new world. The result is dereferenced
    // at once, so a booted world with a timer is required.
    Utils::GameTimer& Timer() { return *world->FindObjectOfType<Utils::GameTimer>(); }
    // Null while no such popup is found; the tests wait on that for an open and check it after a
    // close.
    template <class T>
    T* Popup() {
        return world->FindObjectOfType<T>();
    }
    // Where everything of the battle is: every object that is not part of the interface.
    std::map<const Engine::SceneObject*, glm::vec3> FieldPositions() {
        std::map<const Engine::SceneObject*, glm::vec3> positions;
        // A std::function because the walk calls itself, which a plain auto lambda cannot do by
        // name.
        std::function<void(Engine::Transform&)> walk = [&](Engine::Transform& t) {
            // Returning here skips the whole subtree, so children of an interface object are left
            // out even if they have no RectTransform themselves.
            if (t.Object().GetComponent<Engine::RectTransform>()) return;
            positions[&t.Object()] = t.Position();
            for (auto* child : t.Children()) walk(*child);
        };
        for (Engine::SceneObject* root : world->RootObjects()) walk(root->GetTransform());
        return positions;
    }
    // The names of the objects that have moved or gone since `before`.
    std::vector<std::string> Moved(const std::map<const Engine::SceneObject*, glm::vec3>& before) {
        const auto now = FieldPositions();
        std::vector<std::string> moved;
        // Only objects in the older snapshot are looked up, so one created since then is not
        // reported.
        for (const auto& [object, position] : before) {
            const auto found = now.find(object);
            // The comparison is exact: even the smallest drift counts as movement.
            if (found == now.end() || found->second != position) {
                // The key of a missing object may point to freed memory, so its name is read only
                // when the new snapshot still holds it.
                moved.push_back(found == now.end() ? "(gone)" : object->Name());
            }
        }
        return moved;
    }
    bool SwitchShowsOn(const std::string& name) {
        Engine::Button* button = FindButton(name);
        // ASSERT_NE returns without a value and cannot be used in a function returning bool, hence
        // the soft check and the return by hand.
        EXPECT_NE(button, nullptr) << name;
        if (!button) return false;
        auto* on = button->GetTransform().Children().at(1);
        auto* off = button->GetTransform().Children().at(2);
        // Exactly one of the two pictures may be active; both on or both off fails the test.
        EXPECT_NE(on->Object().ActiveSelf(), off->Object().ActiveSelf());
        return on->Object().ActiveSelf();
    }
};

TEST_F(PauseAndSettingsTest, APausedBattleStandsStillWhileThePopupAnimatesAndResumesWhereItWas) {
    StartFight();
    Tap("PauseButton");
    EXPECT_TRUE(Timer().Paused());
    ASSERT_TRUE(StepUntil([this] { return Popup<UI::Popups::PausePopup>() != nullptr; }, 30));
    // A pause is not a game state of its own: the battle stays in Playing while its time stands
    // still.
    EXPECT_EQ(Game().State(), GameState::Playing);

    // Time stops from the frame after the tap: routines that were turning a unit finish the
    // step they had computed before.
    Step();
    Engine::Transform& panel = FindButton("ResumeButton")->GetTransform().Parent()->Object().GetTransform();
    // Read soon after the popup appears, while it is still growing; the later check needs a value
    // below 1 here.
    const float panelScaleAtOpen = panel.LocalScale().x;
    const auto before = FieldPositions();
    const double gameTime = world->GetTime().time;
    const float playTime = Game().LevelPlayTime();
    // An empty snapshot would make the stillness check pass without testing anything.
    ASSERT_GT(before.size(), 20u);
    // Two seconds of real frames, in which the game's clock may not gain anything.
    Step(120);
    EXPECT_EQ(Moved(before), std::vector<std::string>{}) << "no unit, projectile or effect moves";
    EXPECT_EQ(world->GetTime().time, gameTime);
    EXPECT_EQ(Game().LevelPlayTime(), playTime);
    EXPECT_LT(panelScaleAtOpen, 1.0f);
    EXPECT_FLOAT_EQ(panel.LocalScale().x, 1.0f) << "the popup popped in on real time";
    const float pulse = FindButton("ResumeButton")->GetTransform().LocalScale().x;
    EXPECT_GT(pulse, 1.0f) << "and its resume button pulses";

    Tap("ResumeButton");
    EXPECT_FALSE(Timer().Paused());
    Step(2);
    EXPECT_EQ(Popup<UI::Popups::PausePopup>(), nullptr);
    EXPECT_GT(world->GetTime().time, gameTime);
    Step(30);
    EXPECT_FALSE(Moved(before).empty()) << "the battle goes on";
}

TEST_F(PauseAndSettingsTest, APauseWhosePopupCannotOpenLeavesTheBattleRunningAndCanBeTappedAgain) {
    StartFight();
    // A popup list without the pause popup: the open fails after the tap has paused the game.
    auto& shared = UI::PopupSystem::BasePopup::SharedOf(*world);
    // Replacing the cached list makes the lookup fail without touching files. Resetting the
    // pointer later drops this empty list, so the next open loads the real one.
    shared.popupListInstance =
        UI::PopupSystem::PopupListSO::FromJson({{"popups", nlohmann::json::array()}}, "test list");
    Tap("PauseButton");
    Step(5);
    EXPECT_EQ(Popup<UI::Popups::PausePopup>(), nullptr);
    EXPECT_FALSE(Timer().Paused()) << "no pause screen to resume from, so no pause";
    const auto before = FieldPositions();
    const double gameTime = world->GetTime().time;
    Step(30);
    EXPECT_GT(world->GetTime().time, gameTime);
    EXPECT_FALSE(Moved(before).empty()) << "the battle goes on";

    // With the list read again, the next tap pauses with its screen.
    shared.popupListInstance.reset();
    Tap("PauseButton");
    ASSERT_TRUE(StepUntil([this] { return Popup<UI::Popups::PausePopup>() != nullptr; }, 30));
    EXPECT_TRUE(Timer().Paused());
}

TEST_F(PauseAndSettingsTest, DoubleSpeedRunsGameTimeTwiceAsFastAndTheSpeedButtonCannotResumeAPause) {
    StartFight();
    Engine::Text* label =
        FindButton("SpeedButton")->GetTransform().Children().at(0)->Object().GetComponent<Engine::Text>();
    EXPECT_EQ(label->GetText(), "1x");
    Tap("SpeedButton");
    EXPECT_EQ(label->GetText(), "2x");
    double start = world->GetTime().time;
    Step(60);
    // 60 frames of 1/60 second at scale 2 add 2.0 seconds; the tolerance only covers rounding.
    EXPECT_NEAR(world->GetTime().time - start, 2.0, 1e-4) << "two game seconds in one real second";

    Tap("PauseButton");
    ASSERT_TRUE(StepUntil([this] { return Popup<UI::Popups::PausePopup>() != nullptr; }, 30));
    // Taken during the pause and used again after it: as paused time adds nothing, the last
    // difference counts only what ran since the resume.
    start = world->GetTime().time;
    TapAt(CentreOf(*FindButton("SpeedButton")));
    // Changes the chosen speed from 2 to 1 without ending the pause; the effect shows only after
    // the resume.
    Timer().ChangeTimeScale(-1);
    Step(30);
    EXPECT_TRUE(Timer().Paused());
    EXPECT_EQ(world->GetTime().time, start) << "still paused";
    Tap("ResumeButton");
    Step(60);
    // The tap on the resume button steps two frames of its own, so up to 62 frames may count:
    // 62/60 is about 1.033, inside the 0.05 allowed. At double speed the result would be near 2.
    EXPECT_NEAR(world->GetTime().time - start, 1.0, 0.05) << "at the speed chosen while paused";

    Tap("SpeedButton");
    EXPECT_EQ(label->GetText(), "2x");
    Tap("SpeedButton");
    EXPECT_EQ(label->GetText(), "1x") << "the button cycles 1x and 2x";
}

TEST_F(PauseAndSettingsTest, GoingToTheBackgroundPausesUntilResumedAndRestartLoadsAtNormalSpeed) {
    StartFight();
    Tap("SpeedButton");
    Engine::ApplicationEvents::Of(*world).OnBackground.Raise();
    // Checked before any frame is stepped, so the pause has to come from the event itself and not
    // from the popup that opens later.
    EXPECT_TRUE(Timer().Paused());
    ASSERT_TRUE(StepUntil([this] { return Popup<UI::Popups::PausePopup>() != nullptr; }, 30));
    Step(60);
    EXPECT_TRUE(Timer().Paused()) << "coming back leaves it paused";
    EXPECT_EQ(world->GetTime().timeScale, 0.0f);

    Tap("RestartButton");
    Answer(true);
    EXPECT_EQ(State(), GameState::Loading);
    EXPECT_EQ(world->GetTime().timeScale, 1.0f) << "the load runs at normal speed";
    ASSERT_TRUE(StepUntil([this] { return !Game().IsLoading(); }));
    EXPECT_FALSE(Timer().Paused());
    // Two values are kept apart: the timer remembers the chosen 2, while the world's own scale
    // stays at 1 until a battle runs.
    EXPECT_EQ(Timer().CurrentTimeScale(), 2) << "the chosen speed waits for the next battle";
    EXPECT_EQ(world->GetTime().timeScale, 1.0f);
    EXPECT_EQ(Popup<UI::Popups::PausePopup>(), nullptr);
}

TEST_F(PauseAndSettingsTest, TheStartScreensSwitchesShowTheirStateAtOnceAndAreKeptAcrossARestart) {
    BootToLoadedLevel(3);
    // A fatal assertion in a helper only leaves that helper; this wrapper makes it end the test as
    // well.
    ASSERT_NO_FATAL_FAILURE(OpenSettingsFromTheStartScreen());
    EXPECT_TRUE(SwitchShowsOn("MusicSwitch"));
    EXPECT_TRUE(SwitchShowsOn("EffectsSwitch"));

    auto& input = Engine::Input::Of(*world);
    const glm::vec2 music = CentreOf(*FindButton("MusicSwitch"));
    input.FeedFingerDown(0, music);
    Step();
    input.FeedFingerUp(0, music);
    Step();
    // No further frame is stepped after the finger lifts, so a switch that redraws late would fail
    // here.
    EXPECT_FALSE(SwitchShowsOn("MusicSwitch")) << "in the frame of the tap";
    EXPECT_FALSE(Audio::AudioManager::Instance().MusicActive());
    EXPECT_TRUE(Audio::AudioManager::Instance().SfxActive());
    // Two taps bring the effects back to on, so the restart is checked with one switch off and one
    // on.
    Tap("EffectsSwitch");
    Tap("EffectsSwitch");
    Tap("CloseButton");
    Step(2);
    EXPECT_EQ(Popup<UI::Popups::SettingsPopup>(), nullptr);

    // Destroys the world and boots a new one on the same data folder. The input reference above
    // came from the old world and must not be used past this point.
    BootToLoadedLevel(3);
    EXPECT_FALSE(Audio::AudioManager::Instance().MusicActive()) << "kept across a restart of the app";
    EXPECT_TRUE(Audio::AudioManager::Instance().SfxActive());
    ASSERT_NO_FATAL_FAILURE(OpenSettingsFromTheStartScreen());
    EXPECT_FALSE(SwitchShowsOn("MusicSwitch"));
    EXPECT_TRUE(SwitchShowsOn("EffectsSwitch"));
}

}  // namespace
