/*
 * Feeds finger events to a world holding one button and checks which of them end in a click. Input
 * is only queued by the feed calls; the UI event system installed in the set-up acts on it during
 * the next world step, so every event is followed by a step before anything is checked. A click
 * needs a press that began on the button and a lift over it, and the image's draw colour shows the
 * state in between. The remaining cases cover disabled, inactive and newly shown buttons, and a
 * guard that delays presses.
 */
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/input/Input.h"
#include "engine/ui/PressGuard.h"
#include "engine/ui/UiEventSystem.h"
#include "support/TestWorld.h"

using namespace Engine;

namespace {

struct ButtonTest : ::testing::Test {
    World world;
    // The members are built in the order they are declared, and each uses the ones above it, so
    // the order must stay. The screen has the canvas's reference size, so finger positions equal
    // canvas units, and the button spans 340..740 × 1400..1600.
    Canvas& canvas = UiTest::MakeCanvas(world, {1080, 1920});
    Image& image = UiTest::MakeImage(world, canvas.Object(), "Play", {540, 1500}, {400, 200});
    Button& button = image.Object().AddComponent<Button>();
    Input& input = Input::Of(world);
    std::vector<std::string> calls;

    void SetUp() override {
        UiEventSystem::Install(world);
        world.Step(1.0f / 60);
    }
    // Press and lift go into separate frames, so one tap lasts two frames, 1/30 s. The guard test
    // below counts on that length.
    void Tap(glm::vec2 down, glm::vec2 up) {
        input.FeedFingerDown(0, down);
        world.Step(1.0f / 60);
        input.FeedFingerUp(0, up);
        world.Step(1.0f / 60);
    }
};

TEST_F(ButtonTest, ClickListenersRunInTheOrderTheySubscribed) {
    button.onClick.Subscribe([this] { calls.push_back("sound"); });
    button.onClick.Subscribe([this] { calls.push_back("open shop"); });
    button.onClick.Subscribe([this] { calls.push_back("analytics"); });
    // The finger lifts 5 pixels away on both axes, still over the button, and that counts as a
    // click.
    Tap({540, 1500}, {545, 1505});
    EXPECT_EQ(calls, (std::vector<std::string>{"sound", "open shop", "analytics"}));
}

TEST_F(ButtonTest, OnlyAPressAndReleaseOnTheButtonClicksIt) {
    button.onClick.Subscribe([this] { calls.push_back("click"); });
    Tap({100, 100}, {540, 1500});  // pressed elsewhere
    Tap({540, 1500}, {100, 100});  // released elsewhere
    EXPECT_TRUE(calls.empty());

    input.FeedFingerDown(0, {540, 1500});
    world.Step(1.0f / 60);
    EXPECT_TRUE(button.IsPressed());
    EXPECT_EQ(image.DrawColor(), button.pressedColor);
    input.FeedFingerCancel(0);
    world.Step(1.0f / 60);
    EXPECT_FALSE(button.IsPressed());
    EXPECT_TRUE(calls.empty()) << "a cancelled touch does not click";
}

TEST_F(ButtonTest, ANonInteractableButtonNeitherClicksNorLetsTheTouchThrough) {
    button.onClick.Subscribe([this] { calls.push_back("click"); });
    // The colour changes inside SetInteractable; no step is needed before it can be checked.
    button.SetInteractable(false);
    EXPECT_EQ(image.DrawColor(), button.disabledColor);
    Tap({540, 1500}, {540, 1500});
    EXPECT_TRUE(calls.empty());
    // The disabled button still counts as UI under the finger, which is how code behind the UI can
    // tell that the touch is taken.
    EXPECT_TRUE(UiEventSystem::IsPointerOverUi(world, {540, 1500}));

    button.SetInteractable(true);
    EXPECT_EQ(image.DrawColor(), button.normalColor);
    Tap({540, 1500}, {540, 1500});
    EXPECT_EQ(calls.size(), 1u);
    button.Object().SetActive(false);
    // Click is called directly here, without any touch, so the button itself has to check that its
    // object is active.
    button.Click();
    EXPECT_EQ(calls.size(), 1u) << "an inactive button does not click";
}

TEST_F(ButtonTest, APressOnALabelReachesTheButtonBehindIt) {
    button.onClick.Subscribe([this] { calls.push_back("click"); });
    // The label is centred on the button and covers 390..690 × 1450..1550, so the tap lands on the
    // label first. It has no Button of its own, and the press goes up to its parent.
    UiTest::MakeImage(world, image.Object(), "Label", {200, 100}, {300, 100});
    Tap({540, 1500}, {540, 1500});
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(ButtonTest, ThePressedLookFollowsTheFingerAndOnlyALiftOverTheButtonClicks) {
    button.onClick.Subscribe([this] { calls.push_back("click"); });
    UiTest::MakeImage(world, image.Object(), "Label", {200, 100}, {300, 100});
    auto step = [this] { world.Step(1.0f / 60); };
    input.FeedFingerDown(0, {540, 1500});
    step();
    EXPECT_EQ(image.DrawColor(), button.pressedColor);
    // The button ends at y = 1600, so 1900 is well below it.
    input.FeedFingerMove(0, {540, 1900});  // off the button
    step();
    EXPECT_FALSE(button.IsPressed());
    EXPECT_EQ(image.DrawColor(), button.normalColor);
    input.FeedFingerMove(0, {440, 1450});  // back, onto its label
    step();
    EXPECT_TRUE(button.IsPressed());
    EXPECT_EQ(image.DrawColor(), button.pressedColor);
    input.FeedFingerMove(0, {100, 100});
    step();
    input.FeedFingerUp(0, {100, 100});
    step();
    EXPECT_TRUE(calls.empty()) << "lifted away from the button";
    EXPECT_EQ(image.DrawColor(), button.normalColor);

    input.FeedFingerDown(0, {540, 1500});
    step();
    input.FeedFingerMove(0, {100, 100});
    step();
    input.FeedFingerMove(0, {560, 1510});
    step();
    input.FeedFingerUp(0, {560, 1510});
    step();
    // The first gesture gave no click, so this single one comes from the second gesture.
    EXPECT_EQ(calls.size(), 1u) << "slid off and back, lifted over it";
}

// A screen that comes up under a finger that is already down is not pressed by it.
TEST_F(ButtonTest, AButtonThatAppearsUnderTheFingerIsNotPressedByIt) {
    button.onClick.Subscribe([this] { calls.push_back("click"); });
    auto step = [this] { world.Step(1.0f / 60); };
    button.Object().SetActive(false);
    step();
    input.FeedFingerDown(0, {540, 1500});  // held on the field
    step();
    button.Object().SetActive(true);
    step();
    input.FeedFingerUp(0, {540, 1500});
    step();
    EXPECT_TRUE(calls.empty()) << "held before the button was shown";
}

TEST_F(ButtonTest, APressGuardHoldsBackPressesUntilItsScreenHasSettled) {
    button.onClick.Subscribe([this] { calls.push_back("click"); });
    auto& guard = canvas.Object().AddComponent<PressGuard>();
    guard.settleSeconds = 0.5f;
    // The guard sits on the canvas object, yet it holds back the button, which is a child of the
    // canvas.
    EXPECT_FALSE(button.TakesPresses());
    for (int tap = 0; tap < 14; ++tap) Tap({540, 1500}, {540, 1500});  // 0.47 s of fast taps
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(image.DrawColor(), button.normalColor) << "a held-back press does not look pressed";
    // The fifteenth tap presses in frame 29, at 0.483 s, and is still held back. The sixteenth
    // presses in frame 31, at 0.517 s, and clicks, so two taps give one click.
    Tap({540, 1500}, {540, 1500});
    Tap({540, 1500}, {540, 1500});
    EXPECT_EQ(calls.size(), 1u) << "settled after half a second";

    // Hiding and showing the object starts the wait again, and the tap that follows is over after
    // 0.033 s, so the count stays at 1.
    guard.Object().SetActive(false);
    guard.Object().SetActive(true);  // shown again: settles again
    Tap({540, 1500}, {540, 1500});
    EXPECT_EQ(calls.size(), 1u);
}

}  // namespace
