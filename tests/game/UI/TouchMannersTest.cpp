/*
 * Plays whole screens through fed taps, fingers and keys, and checks that a press counts only when
 * the screen is ready for it. The tests boot a level, walk to the screen they need, and then read
 * the game state, the popups found in the world and the battle timer. Nothing moves between inputs
 * unless frames are stepped, so the step counts are part of what is tested. For the loading tests
 * the scene manager is given a load that waits for the test, and it has to be put in place before
 * the action that starts the load.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Core/MoneySystem.h"
#include "game/UI/LoadingScreenUI.h"
#include "game/UI/PopupSystem/BasePopup.h"
#include "game/UI/Popups/ConfirmPopup.h"
#include "game/UI/Popups/PausePopup.h"
#include "game/UI/Popups/StartPopup.h"
#include "game/UI/UnitAcquiredUI.h"
#include "game/Utils/GameTimer.h"
#include "tests/game/UI/ScreenWorld.h"

using Core::GameState;

namespace {

// A level load that stops half way until the test lets it go on; then it reads and builds
// the real scene.
class HeldLoad : public Engine::AsyncSceneLoad {
public:
    // Only notes where the scene lies and reports half progress; the file is not read until
    // Release.
    explicit HeldLoad(const std::string& name) {
        sceneName_ = name;
        path_ = "scenes/" + name + ".json";
        progress_ = 0.5f;
    }
    // Reads the file on the spot and sets parsed_ last, when the document is already in place. The
    // scene itself is built in the frames stepped afterwards.
    void Release() {
        parsed = Engine::Assets::ReadJson(path_);
        progress_ = 0.9f;
        parsed_ = true;
    }
};

struct TouchManners : GameTesting::ScreenWorld {
    // Shared with the scene manager, so the test can release the very load the manager is running.
    // Null until a load has started through the factory; another load before the release would
    // replace it.
    std::shared_ptr<HeldLoad> held;

    void HoldTheNextLoad() {
        world->Scenes().SetLoadFactory([this](const std::string& name) {
            held = std::make_shared<HeldLoad>(name);
            return held;
        });
    }
    // An ASSERT that fails in here leaves only this helper, and the calling test runs on.
    void ReleaseTheLoad() {
        ASSERT_NE(held, nullptr);
        // Takes the factory out first, so that loads started from now on are not held.
        world->Scenes().SetLoadFactory({});
        held->Release();
        ASSERT_TRUE(StepUntil([this] { return !Game().IsLoading(); }));
    }

    Engine::Button& Go() { return *world->FindObjectOfType<UI::LoadingScreenUI>(true)->GoButton(); }
    // What the player sees of Go: the button's alpha and its label's.
    float GoAlpha() { return Go().Object().GetComponent<Engine::Image>()->Alpha(); }
    float GoLabelAlpha() { return Go().Object().GetComponentsInChildren<Engine::Text>(true).front()->Alpha(); }
    // Aims at the button's place on the screen, so a tap can be sent even while Go is hidden.
    void TapGoWhereItIs() { TapAt(CentreOf(Go())); }

    UI::Popups::ConfirmPopup* Confirmation() { return world->FindObjectOfType<UI::Popups::ConfirmPopup>(); }
    template <class T>
    T* Popup() {
        return world->FindObjectOfType<T>();
    }
    Utils::GameTimer& Timer() { return *world->FindObjectOfType<Utils::GameTimer>(); }
    // Back is the Escape key here. Press and release are both fed before the one step, so they
    // reach the game within a single frame.
    void PressBack() {
        Engine::Input::Of(*world).FeedKey(Engine::KeyEscape, true);
        Engine::Input::Of(*world).FeedKey(Engine::KeyEscape, false);
        Step();
        Step(30);  // a popup it opens is up and settled
    }
    bool StartScreenShown() {
        auto* start = world->FindObjectOfType<UI::Popups::StartPopup>();
        return start && start->Object().ActiveInHierarchy();
    }
};

// Taps on Go while the level still loads left the game in Start with no screen at all.
TEST_F(TouchManners, GoIsHiddenAndTakesNoTapUntilTheLevelHasLoaded) {
    BootToLoadedLevel(3);
    PlayFromLoadingScreen();
    // Must come before the answer below, since leaving the battle starts the load that is to be
    // held.
    HoldTheNextLoad();
    Tap("BackButton");
    Answer(true);
    ASSERT_EQ(State(), GameState::Loading);
    for (int tap = 0; tap < 20; ++tap) {
        TapGoWhereItIs();
        ASSERT_TRUE(Game().IsLoading()) << "the load is held half way";
    }
    EXPECT_EQ(State(), GameState::Loading) << "Go did nothing";
    EXPECT_EQ(GoAlpha(), 0.0f);
    EXPECT_EQ(GoLabelAlpha(), 0.0f) << "its label is hidden too";

    ReleaseTheLoad();
    // A finished load alone does not move the game on; it stays in Loading until Go is tapped.
    EXPECT_EQ(State(), GameState::Loading);
    WaitForGo();
    Step(100);  // faded in
    EXPECT_FLOAT_EQ(GoLabelAlpha(), 1.0f);
    Tap("GoButton");
    ASSERT_TRUE(StepUntil([this] { return State() == GameState::Start; }, 10));
    Step();
    EXPECT_TRUE(StartScreenShown());
}

TEST_F(TouchManners, AFadeInLeftFromTheLastLoadIsCalledOffByTheNext) {
    Boot(3);
    ASSERT_TRUE(StepUntil([this] { return !Game().IsLoading(); }));
    // Two frames are about 0.03 s, so the fade-in is still waiting when the restart comes.
    Step(2);  // the fade-in of Go waits 0.2 s after the load
    HoldTheNextLoad();
    Game().Restart();
    ASSERT_TRUE(Game().IsLoading());
    // 60 frames are a second, well past the 0.2 s wait, so a fade-in left over from the first load
    // would show up here.
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        ASSERT_EQ(GoAlpha(), 0.0f) << "frame " << frame;
        ASSERT_FALSE(Go().TakesPresses()) << "frame " << frame;
    }
    // Lets the load finish and removes the factory, which holds a pointer to this fixture.
    ReleaseTheLoad();
}

TEST_F(TouchManners, TheRewardTakesTapsOnceItHasSettled) {
    BootToLoadedLevel(3);
    Core::MoneySystem::Instance().RestoreState({500});
    Tap("GoButton");
    ASSERT_TRUE(StepUntil([this] { return State() == GameState::Start; }, 10));
    Step(2);
    Tap("CheapestUnitButton");
    UI::UnitAcquiredUI* reward = world->FindObjectOfType<UI::Popups::StartPopup>()->UnitAcquired();
    ASSERT_TRUE(reward->Object().ActiveInHierarchy());
    // Each tap takes two frames: 12 x 2 / 60 = 0.4 s. With the six frames after the loop, the
    // reward has to refuse taps up to 0.4 s and accept one at about 0.5 s.
    for (int tap = 0; tap < 12; ++tap) Tap("ClaimButton");  // 0.4 s of taps
    EXPECT_TRUE(reward->Object().ActiveInHierarchy());
    Step(6);
    Tap("ClaimButton");
    EXPECT_FALSE(reward->Object().ActiveInHierarchy());
}

// The battle waits while the question is up and runs on when the player stays.
TEST_F(TouchManners, TheBattlesCloseButtonAsksFirstWithTheBattlePaused) {
    BootToLoadedLevel(3);
    PlayFromLoadingScreen();
    Tap("BackButton");
    Answer(false);
    Step();
    EXPECT_EQ(Confirmation(), nullptr);
    EXPECT_EQ(State(), GameState::Playing);
    EXPECT_FALSE(Timer().Paused());

    // The first round proved that staying resumes the timer; this one looks at the pause while the
    // question is up, then leaves.
    Tap("BackButton");
    ASSERT_TRUE(StepUntil([this] { return Confirmation() != nullptr; }, 30));
    EXPECT_EQ(Confirmation()->QuestionText(), "Leave the battle?");
    EXPECT_TRUE(Timer().Paused());
    Answer(true);
    EXPECT_EQ(State(), GameState::Loading);
}

// The popup list read and checked at start is kept: the first question of the run is up on
// the frame after the tap, however slowly the machine would read the list again.
TEST_F(TouchManners, TheFirstPopupOfARunOpensOnTheFrameAfterTheTap) {
    BootToLoadedLevel(3);
    PlayFromLoadingScreen();
    EXPECT_NE(UI::PopupSystem::BasePopup::SharedOf(*world).popupListInstance, nullptr);
    Tap("BackButton");
    // A single step on purpose: waiting with StepUntil, as the other tests do, would let a slow
    // opening pass.
    Step();
    ASSERT_NE(Confirmation(), nullptr);
    EXPECT_EQ(Confirmation()->QuestionText(), "Leave the battle?");
}

TEST_F(TouchManners, BackPausesTheBattleAndAnswersThePopupsAsTheirCloseButtonsDo) {
    BootToLoadedLevel(3);
    PlayFromLoadingScreen();
    PressBack();
    ASSERT_NE(Popup<UI::Popups::PausePopup>(), nullptr) << "Back pauses the battle";
    EXPECT_TRUE(Timer().Paused());

    Tap("RestartButton");
    ASSERT_TRUE(StepUntil([this] { return Confirmation() != nullptr; }, 30)) << "restart asks";
    EXPECT_EQ(Confirmation()->QuestionText(), "Restart the battle?");
    // Two popups are up now, the question over the pause popup, and one press may close only the
    // upper one.
    PressBack();
    EXPECT_EQ(Confirmation(), nullptr) << "Back cancels the question";
    ASSERT_NE(Popup<UI::Popups::PausePopup>(), nullptr) << "and only the question";
    EXPECT_EQ(State(), GameState::Playing);

    PressBack();
    EXPECT_EQ(Popup<UI::Popups::PausePopup>(), nullptr) << "Back on the pause popup resumes";
    EXPECT_FALSE(Timer().Paused());

    // The restart button sits on the pause popup, so the battle has to be paused again to reach
    // it.
    PressBack();
    Tap("RestartButton");
    Answer(true);
    EXPECT_EQ(State(), GameState::Loading);
}

TEST_F(TouchManners, BackOnTheStartScreenClosesTheShopThenAsksWhetherToQuit) {
    BootToLoadedLevel(3);
    Tap("GoButton");
    ASSERT_TRUE(StepUntil([this] { return State() == GameState::Start; }, 10));
    Step(2);
    auto* start = world->FindObjectOfType<UI::Popups::StartPopup>();
    Tap("ShopButton");
    ASSERT_TRUE(start->ShopUiHolder()->ActiveInHierarchy());
    PressBack();
    EXPECT_FALSE(start->ShopUiHolder()->ActiveInHierarchy()) << "Back leaves the shop";
    // One press does one thing: it closes the shop and does not also bring up the quit question.
    EXPECT_EQ(Confirmation(), nullptr);

    // Counted rather than flagged, so that a quit raised twice would fail too.
    int quits = 0;
    auto& input = Engine::Input::Of(*world);
    input.OnQuit.Subscribe([&quits] { ++quits; });
    PressBack();
    ASSERT_NE(Confirmation(), nullptr);
    EXPECT_EQ(Confirmation()->QuestionText(), "Quit the game?");
    PressBack();
    EXPECT_EQ(Confirmation(), nullptr);
    EXPECT_FALSE(input.QuitRequested()) << "Back cancels";

    PressBack();
    Answer(true);
    Step();
    EXPECT_TRUE(input.QuitRequested()) << "the same quit as the window's close";
    EXPECT_EQ(quits, 1);
}

// On the shipped start screen: the shop button looks pressed only while the finger is on it,
// and opens the shop only when the finger is lifted there.
TEST_F(TouchManners, TheShopButtonsPressedLookFollowsTheFinger) {
    BootToLoadedLevel(3);
    Tap("GoButton");
    ASSERT_TRUE(StepUntil([this] { return State() == GameState::Start; }, 10));
    Step(2);
    auto* start = world->FindObjectOfType<UI::Popups::StartPopup>();
    Engine::Button& shop = *FindButton("ShopButton");
    const glm::vec2 on = CentreOf(shop);
    const glm::vec2 off = CentreOf(*FindButton("FightButton"));
    auto& input = Engine::Input::Of(*world);
    // The same finger id runs through to the lift, which makes all of this one gesture.
    input.FeedFingerDown(0, on);
    Step();
    EXPECT_TRUE(shop.IsPressed());
    input.FeedFingerMove(0, off);
    Step();
    EXPECT_FALSE(shop.IsPressed()) << "slid off";
    input.FeedFingerMove(0, on);
    Step();
    EXPECT_TRUE(shop.IsPressed()) << "and back on";
    // The slide off gets a frame of its own before the lift, so the finger is already away from
    // the shop button when it goes up.
    input.FeedFingerMove(0, off);
    Step();
    input.FeedFingerUp(0, off);
    Step();
    EXPECT_FALSE(start->ShopUiHolder()->ActiveInHierarchy()) << "lifted off the button";
    EXPECT_EQ(State(), GameState::Start) << "nor did the fight button it was lifted over take it";
}

}  // namespace
