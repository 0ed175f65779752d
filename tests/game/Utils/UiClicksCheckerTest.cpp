/*
 * Checks whether a touch is reported as landing on the interface. The fixture places a button of
 * known pixel bounds on a canvas, the tests feed finger events, and a world step lets the checker
 * see them before its answer is read. A checker on a canvas asks that canvas's ray caster alone,
 * while one without a canvas asks them all.
 */
#include "game/Utils/UiClicksChecker.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/TestWorld.h"

using Utils::UiClicksChecker;

namespace {

constexpr float FRAME = 1.0f / 60.0f;

struct UiClicksCheckerTest : ::testing::Test {
    Engine::World world;
    Engine::Input& input = Engine::Input::Of(world);

    void SetUp() override {
        Engine::Input::Install(world);
        // A fixed size keeps the pixel positions in the tests independent of any real window.
        Engine::Canvas::SetScreenSize(world, {1080, 1920});
    }

    // A canvas with a ray caster and a 200 x 200 button centred on `pixel`.
    Engine::SceneObject& CanvasWithButton(glm::vec2 pixel, bool withChecker = true) {
        Engine::SceneObject& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<Engine::Canvas>();
        canvas.AddComponent<Engine::GraphicRaycaster>();
        if (withChecker) canvas.AddComponent<UiClicksChecker>();
        Engine::SceneObject& button = world.CreateObject("Button", &canvas.GetTransform());
        auto& rect = button.AddComponent<Engine::RectTransform>();
        // With both anchors in the same corner, the rect does not stretch and its position counts
        // in pixels from there. A button at (540, 1500) covers x 440 to 640 and y 1400 to 1600.
        rect.anchorMin = rect.anchorMax = {0, 0};
        rect.anchoredPosition = pixel;
        rect.sizeDelta = {200, 200};
        button.AddComponent<Engine::Image>();
        button.AddComponent<Engine::Button>();
        return canvas;
    }
};

TEST_F(UiClicksCheckerTest, AFingerDownOnADrawnElementIsAnInterfaceClickUntilItLifts) {
    CanvasWithButton({540, 1500});
    UiClicksChecker& checker = UiClicksChecker::Instance();
    EXPECT_FALSE(checker.IsUiClicked()) << "no touch";

    input.FeedFingerDown(0, {540, 1500});
    world.Step(FRAME);
    EXPECT_TRUE(checker.IsUiClicked());
    world.Step(FRAME);
    EXPECT_TRUE(checker.IsUiClicked()) << "held on the button";

    // A height of 600 lies well outside the button's 1400 to 1600, though the finger is still
    // down.
    input.FeedFingerMove(0, {540, 600});
    world.Step(FRAME);
    EXPECT_FALSE(checker.IsUiClicked()) << "off the button";

    // Back inside the bounds, so the next change can come only from lifting the finger.
    input.FeedFingerMove(0, {560, 1450});
    world.Step(FRAME);
    ASSERT_TRUE(checker.IsUiClicked());
    input.FeedFingerUp(0, {560, 1450});
    world.Step(FRAME);
    EXPECT_FALSE(checker.IsUiClicked()) << "a touch that ends over the button no longer counts";
}

TEST_F(UiClicksCheckerTest, IsFoundOnItsCanvasAndNeverRemovesCopies) {
    Engine::SceneObject& first = CanvasWithButton({540, 1500});
    // This button covers y 200 to 400, so a touch at 300 hits it and misses the one on the first
    // canvas.
    Engine::SceneObject& second = CanvasWithButton({540, 300});
    world.Step(FRAME);
    EXPECT_FALSE(first.IsPendingDestroy());
    EXPECT_FALSE(second.IsPendingDestroy());
    EXPECT_EQ(&UiClicksChecker::Instance(), first.GetComponent<UiClicksChecker>());

    // Only the ray caster of its own canvas answers.
    input.FeedFingerDown(0, {540, 300});
    world.Step(FRAME);
    EXPECT_FALSE(UiClicksChecker::Instance().IsUiClicked());
    EXPECT_TRUE(second.GetComponent<UiClicksChecker>()->IsUiClicked());
}

TEST_F(UiClicksCheckerTest, OneMadeAwayFromAnyCanvasAsksEveryCanvas) {
    CanvasWithButton({540, 1500}, false);
    // No checker exists yet, so the lookup makes one on its own object, outside the canvas.
    UiClicksChecker& checker = UiClicksChecker::Instance();
    EXPECT_EQ(checker.Object().Name(), "UiClicksChecker");
    input.FeedFingerDown(0, {540, 1500});
    world.Step(FRAME);
    EXPECT_TRUE(checker.IsUiClicked());
}

}  // namespace
