/*
 * Tests how popups are opened, refused and closed, and how GameUI switches the state screens, in a
 * small world without the booted game. The first fixture writes a popup list and a template as
 * temporary assets and makes a tagged canvas. An open looks up the requested class in that list,
 * builds its template under the canvas and hands the popup to a callback, or reports a failure
 * instead. Opens and closes need stepped frames before their results can be checked. The second
 * fixture adds two inactive screens, which the game manager's state changes show and hide.
 */
#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "engine/scene/ResourceLoad.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/Core/GameManager.h"
#include "game/UI/GameUI.h"
#include "game/UI/PopupSystem/BasePopup.h"
#include "support/TestWorld.h"
#include "tests/game/Utils/TempAssets.h"

namespace Tests {

// Popups the list can open, as a level maker would write them.
class HelpPopup : public UI::PopupSystem::BasePopup {
    // HelpTemplate asks for the component by this text, so the two must be changed together.
    SIEGEDROP_COMPONENT("Tests.HelpPopup")
};
SIEGEDROP_REGISTER_COMPONENT(HelpPopup);

// Registered as a component but in no list, so asking for it takes the path of a failed open.
class UnlistedPopup : public UI::PopupSystem::BasePopup {
    SIEGEDROP_COMPONENT("Tests.UnlistedPopup")
};
SIEGEDROP_REGISTER_COMPONENT(UnlistedPopup);

// Stands in the screen table of StateScreensTest; it is placed in the canvas beforehand and not
// opened through the list.
class ShownScreen : public UI::Popups::CustomPopup {
    SIEGEDROP_COMPONENT("Tests.ShownScreen")
};
SIEGEDROP_REGISTER_COMPONENT(ShownScreen);

}  // namespace Tests

namespace Elsewhere {

// A popup of another namespace that shares its simple name with the listed one.
class HelpPopup : public UI::PopupSystem::BasePopup {
    // Only the full name tells this class from the listed one, as the list's lookup goes by the
    // simple name HelpPopup.
    SIEGEDROP_COMPONENT("Elsewhere.HelpPopup")
};
SIEGEDROP_REGISTER_COMPONENT(HelpPopup);

}  // namespace Elsewhere

namespace {

using Core::GameState;
using UI::PopupSystem::BasePopup;

constexpr const char* HelpTemplate = R"({ "name": "Help", "components": [
    { "type": "Engine.UI.RectTransform", "fields": { "sizeDelta": [400, 300] } },
    { "type": "Tests.HelpPopup" } ] })";

struct PopupSystemTest : ::testing::Test {
    // Members are destroyed in reverse order, so the world goes before the asset files it reads.
    GameTesting::TempAssets assets;
    Engine::World world;
    // Owned by the world. A test that destroys the canvas must set this again before using
    // CanvasChildren.
    Engine::SceneObject* canvas = nullptr;

    void SetUp() override {
        // The list is read on a worker thread; here each open waits for it, so that the
        // frames an open takes do not depend on the machine.
        Engine::ResourceLoad::SetWaitForCompletion(true);
        // Both files must exist before the first open, because that is when the list is read.
        assets.Write("templates/Help.json", HelpTemplate);
        assets.Write("resources/PopupListSO.json", R"({ "popups": ["templates/Help.json"] })");
        world.CreateObject("GameServices").AddComponent<Core::GameManager>();
        canvas = &MakeCanvas();
    }

    Engine::SceneObject& MakeCanvas() {
        Engine::SceneObject& object = world.CreateObject("Canvas");
        // The tag is how the popup system finds its canvas; without it an open fails.
        object.SetTag(BasePopup::CANVAS_TAG);
        object.AddComponent<Engine::Canvas>();
        // The one child present before any popup. In the popup tests a count of 1 therefore means
        // no popup, 2 a popup alone and 3 a popup with its dark background.
        world.CreateObject("Backdrop", &object.GetTransform());
        return object;
    }

    // Opens a help popup and steps the frames an open takes.
    Tests::HelpPopup* Open(bool darken) {
        Tests::HelpPopup* opened = nullptr;
        BasePopup::OpenPopupAsync<Tests::HelpPopup>([&](Tests::HelpPopup& p) { opened = &p; }, darken);
        // Stops as soon as the callback has set the pointer. Null after three frames means that
        // the open failed, since no failure callback is passed here.
        for (int i = 0; i < 3 && !opened; ++i) world.Step(1.0f / 60.0f);
        return opened;
    }
    // This is the canvas's live list and not a copy, so its size and entries change as popups come
    // and go.
    const std::vector<Engine::Transform*>& CanvasChildren() const { return canvas->GetTransform().Children(); }
};

TEST_F(PopupSystemTest, OpensWithoutABackgroundAndCloseDestroysOnlyThePopup) {
    Tests::HelpPopup* popup = Open(false);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->DarkenBackground);
    EXPECT_EQ(CanvasChildren().size(), 2u);
    EXPECT_EQ(CanvasChildren().back(), &popup->GetTransform());
    int closes = 0;
    // A counter instead of a flag, so that a close announced twice would show.
    popup->OnClose.Subscribe([&] { ++closes; });
    popup->Close();
    // The popup is destroyed by the end of this frame, so the children are counted only after it.
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(closes, 1);
    ASSERT_EQ(CanvasChildren().size(), 1u);
    EXPECT_EQ(CanvasChildren().front()->Object().Name(), "Backdrop");
}

TEST_F(PopupSystemTest, ADarkenedPopupComesAfterItsBackgroundAndTogglesWithIt) {
    Tests::HelpPopup* popup = Open(true);
    ASSERT_NE(popup, nullptr);
    const auto& children = CanvasChildren();
    ASSERT_EQ(children.size(), 3u);
    // The order is part of the check: the backdrop is child 0, the dark background 1 and the popup
    // 2.
    Engine::SceneObject& background = children[1]->Object();
    EXPECT_EQ(background.Name(), "darkBack");
    EXPECT_EQ(children[2], &popup->GetTransform());
    EXPECT_EQ(popup->DarkenBackground.Get(), &background);
    const auto* shade = background.GetComponent<Engine::Image>();
    ASSERT_NE(shade, nullptr);
    // Black at 80 percent opacity, so the screen behind stays faintly visible.
    EXPECT_EQ(shade->color, glm::vec4(0.0f, 0.0f, 0.0f, 0.8f));

    popup->Toggle(false);
    EXPECT_FALSE(popup->Object().ActiveSelf());
    EXPECT_FALSE(background.ActiveSelf());
    popup->Toggle(true);
    EXPECT_TRUE(popup->Object().ActiveSelf());
    EXPECT_TRUE(background.ActiveSelf());

    popup->Close();
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(CanvasChildren().size(), 1u) << "the background goes with its popup";
}

TEST_F(PopupSystemTest, TheListIsLoadedOnceAndTheCanvasIsFoundAgainAfterItsSceneWent) {
    ASSERT_NE(Open(false), nullptr);
    // A list changed on disk after the first open is not read again.
    assets.Write("resources/PopupListSO.json", R"({ "popups": [] })");
    // Takes the open popup with it at once, which leaves no second canvas with the tag when the
    // new one is made.
    world.DestroyImmediate(*canvas);
    canvas = &MakeCanvas();
    Tests::HelpPopup* second = Open(false);
    ASSERT_NE(second, nullptr) << "the cached list still has the popup";
    // A canvas remembered from the first open would be gone by now, so the right parent proves a
    // new search.
    EXPECT_EQ(&second->GetTransform().Parent()->Object(), canvas) << "the new canvas, found again by its tag";
}

TEST_F(PopupSystemTest, AFailedOpenLogsItsReasonAndCallsBackOnlyItsFailure) {
    // The capture has to exist before the open starts, or the logged reason would be missed.
    Engine::Log::Capture log;
    bool called = false;
    int failures = 0;
    // Opened with a dark background on purpose: without one, the later count of children could not
    // show that a failed open leaves none behind.
    BasePopup::OpenPopupAsync<Tests::UnlistedPopup>([&](Tests::UnlistedPopup&) { called = true; }, true,
                                                    [&] { ++failures; });
    // Far more than the three frames an open takes, so a late or repeated callback would still be
    // noticed.
    Testing::StepFrames(world, 30);
    EXPECT_TRUE(log.Contains("Popup of type - Tests.UnlistedPopup was not found in the list"));
    EXPECT_FALSE(called);
    EXPECT_EQ(failures, 1) << "the caller can undo what it did for the popup";
    EXPECT_EQ(CanvasChildren().size(), 1u) << "no background is left behind";

    // Comes last because the canvas pointer is dead from here on. The popup asked for next is a
    // listed one, so the failure can only come from the missing canvas.
    world.DestroyImmediate(*canvas);
    EXPECT_EQ(Open(false), nullptr);
    EXPECT_TRUE(log.Contains("Popup canvas is null!"));
}

TEST_F(PopupSystemTest, AnotherClassOfTheSameSimpleNameIsRefusedBeforeAnythingIsCreated) {
    Engine::Log::Capture log;
    bool called = false;
    int failures = 0;
    // The simple name finds the entry of Tests.HelpPopup; the comparison of full names then
    // refuses it.
    BasePopup::OpenPopupAsync<Elsewhere::HelpPopup>([&](Elsewhere::HelpPopup&) { called = true; }, true,
                                                    [&] { ++failures; });
    Testing::StepFrames(world, 30);
    EXPECT_TRUE(
        log.Contains("Invalid cast: the popup listed as HelpPopup is Tests.HelpPopup, not Elsewhere.HelpPopup"));
    EXPECT_FALSE(called);
    EXPECT_EQ(failures, 1) << "a refused open is a failed one";
    EXPECT_EQ(CanvasChildren().size(), 1u) << "neither a popup nor a dark background is left";
    // Not even the listed class was built, so the refusal comes before the template is used.
    EXPECT_EQ(world.FindObjectOfType<Tests::HelpPopup>(true), nullptr);
    ASSERT_NE(Open(false), nullptr) << "the listed class still opens";
}

TEST_F(PopupSystemTest, TheListNamesARepeatedClassAndKeepsTheFirst) {
    // The same template under a second path: both entries name one class, and only the path tells
    // which was kept.
    assets.Write("templates/Help2.json", HelpTemplate);
    auto list = UI::PopupSystem::PopupListSO::FromJson(
        nlohmann::json::parse(R"({ "popups": ["templates/Help.json", "templates/Help2.json"] })"), "list");
    Engine::Log::Capture log;
    // Builds the lookup that GetPopup reads, so it has to run first; repeated classes are reported
    // here.
    list->FillTypeToPopupsDictionary();
    EXPECT_TRUE(log.Contains("Repeating types of popups in the popups collection. Type - HelpPopup"));
    EXPECT_EQ(list->GetPopup<Tests::HelpPopup>()->path, "templates/Help.json");
    EXPECT_EQ(list->GetPopup<Tests::UnlistedPopup>(), nullptr);
}

TEST_F(PopupSystemTest, GameUIClosesOnlyThePopupItOpenedLast) {
    auto& ui = canvas->AddComponent<UI::GameUI>();
    ui.CloseAllUI();  // nothing opened yet: nothing happens
    ui.OpenPopup<Tests::HelpPopup>(true);
    // GameUI has a last popup only once the open has finished, hence the frames before it is asked
    // for.
    Testing::StepFrames(world, 3);
    ASSERT_NE(ui.LastOpened(), nullptr);
    ui.CloseAllUI();
    world.Step(1.0f / 60.0f);
    // The reference becomes null with the destroyed popup, so the next CloseAllUI has nothing to
    // close.
    EXPECT_EQ(ui.LastOpened(), nullptr);
    EXPECT_EQ(CanvasChildren().size(), 1u);
    ui.CloseAllUI();  // already destroyed: nothing happens
}

// The state screens: GameUI shows the screen of each state, the screen hides itself later.
struct StateScreensTest : PopupSystemTest {
    Engine::SceneObject* startScreen = nullptr;
    Engine::SceneObject* battleScreen = nullptr;

    void SetUp() override {
        // The base has to run first: it makes the canvas that the screens are placed under.
        PopupSystemTest::SetUp();
        auto makeScreen = [this](const char* name) {
            // Placed inactive, as a level places its screens: created on first showing.
            Engine::SceneObject& screen = world.CreateObject(name, &canvas->GetTransform());
            screen.SetActive(false);
            screen.AddComponent<Tests::ShownScreen>();
            return &screen;
        };
        startScreen = makeScreen("Start");
        battleScreen = makeScreen("Battle");
        auto* ui = &canvas->AddComponent<UI::GameUI>();
        // Only the start and battle entries are filled; the states tested without a screen are
        // Loading and None.
        UI::GameUI::ScreenTable table;
        table.startPopup.Reset(startScreen->GetComponent<Tests::ShownScreen>());
        table.gamePopup.Reset(battleScreen->GetComponent<Tests::ShownScreen>());
        ui->SetScreens(table);
    }
    Core::GameManager& Game() { return Core::GameManager::Instance(); }
};

TEST_F(StateScreensTest, EachStateShowsItsScreenWhichHidesOnTheNextChange) {
    // SetState takes effect within the call, so no frame is stepped anywhere in this test.
    Game().SetState(GameState::Loading);
    EXPECT_FALSE(startScreen->ActiveSelf()) << "Loading shows nothing";
    Game().SetState(GameState::Start);
    EXPECT_TRUE(startScreen->ActiveSelf());
    // A screen hides itself on the next change, so a repeated state that counted as a change could
    // hide the screen it should keep.
    Game().SetState(GameState::Start);  // no change
    EXPECT_TRUE(startScreen->ActiveSelf());
    Game().SetState(GameState::Playing);
    EXPECT_FALSE(startScreen->ActiveSelf());
    EXPECT_TRUE(battleScreen->ActiveSelf());
    Game().SetState(GameState::Loading);
    EXPECT_FALSE(battleScreen->ActiveSelf()) << "a load hides the screen that is showing";
    // With the battle screen already hidden by the load, this checks that None does not bring
    // either screen back.
    Game().SetState(GameState::None);
    EXPECT_FALSE(startScreen->ActiveSelf());
    EXPECT_FALSE(battleScreen->ActiveSelf());
}

}  // namespace
