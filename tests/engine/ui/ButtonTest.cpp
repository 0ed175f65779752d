/*
 * Checks when a UI button reports a click, and which colour its image shows in each state. Touches
 * are fed into the world's input and handled by the UI event system during a step, which finds the
 * graphic under the finger and drives the button; the button then calls its subscribers, which
 * record themselves in a list.
 */
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/input/Input.h"
#include "engine/ui/UiEventSystem.h"
#include "support/TestWorld.h"

using namespace Engine;

namespace {

struct ButtonTest : ::testing::Test {
    World world;
    // Each member below is built from the ones before it, so the declaration order matters. The
    // image covers 340..740 × 1400..1600.
    Canvas& canvas = UiTest::MakeCanvas(world, {1080, 1920});
    Image& image = UiTest::MakeImage(world, canvas.Object(), "Play", {540, 1500}, {400, 200});
    Button& button = image.Object().AddComponent<Button>();
    Input& input = Input::Of(world);
    std::vector<std::string> calls;

    void SetUp() override {
        UiEventSystem::Install(world);
        world.Step(1.0f / 60);
    }
    // A step follows each feed, so the press and the release are handled in separate frames.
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
    // The finger drifts 5 units each way between press and release, and this still counts as a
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
    button.SetInteractable(false);
    EXPECT_EQ(image.DrawColor(), button.disabledColor);
    Tap({540, 1500}, {540, 1500});
    EXPECT_TRUE(calls.empty());
    // A disabled button still occupies its area, so a touch on it is not passed to what lies
    // behind.
    EXPECT_TRUE(UiEventSystem::IsPointerOverUi(world, {540, 1500}));

    button.SetInteractable(true);
    EXPECT_EQ(image.DrawColor(), button.normalColor);
    Tap({540, 1500}, {540, 1500});
    EXPECT_EQ(calls.size(), 1u);
    button.Object().SetActive(false);
    // Calling Click directly bypasses hit testing, so the refusal has to come from the button
    // itself.
    button.Click();
    EXPECT_EQ(calls.size(), 1u) << "an inactive button does not click";
}

TEST_F(ButtonTest, APressOnALabelReachesTheButtonBehindIt) {
    button.onClick.Subscribe([this] { calls.push_back("click"); });
    // The label is centred on the button and covers 390..690 × 1450..1550, so the tap meets it
    // first. It has no click handler of its own, and the press goes up to its parent.
    UiTest::MakeImage(world, image.Object(), "Label", {200, 100}, {300, 100});
    Tap({540, 1500}, {540, 1500});
    EXPECT_EQ(calls.size(), 1u);
}

}  // namespace
