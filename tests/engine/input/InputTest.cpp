/*
 * Tests the frame-based input state. Feed calls only queue events, and Update turns them into what
 * game code sees for one frame: touch phases, keys and buttons just pressed or released, and app
 * events. The tests feed some events, call Update once per simulated frame and check what that
 * frame shows. The last test lets a World make that call.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include "engine/scene/World.h"

using namespace Engine;

namespace {

// Runs one frame and returns the phase of its touch. Without a touch the expectation records a
// failure and Canceled stands in, so that GetTouch is not asked for a touch that is not there.
TouchPhase PhaseAfterUpdate(Input& input) {
    input.Update();
    EXPECT_EQ(input.TouchCount(), 1);
    return input.TouchCount() ? input.GetTouch(0).phase : TouchPhase::Canceled;
}

TEST(Input, ATapInTwoFramesBeginsThenEnds) {
    Input input;
    input.FeedFingerDown(7, {100, 200});
    EXPECT_EQ(PhaseAfterUpdate(input), TouchPhase::Began);
    EXPECT_EQ(input.GetTouch().fingerId, 7);
    input.FeedFingerUp(7, {102, 201});
    EXPECT_EQ(PhaseAfterUpdate(input), TouchPhase::Ended);
    // The release carries its own position, which the ended touch must report instead of the place
    // of the press.
    EXPECT_EQ(input.GetTouch().position, glm::vec2(102, 201));
    // An ended touch stays visible for one frame, so the count drops only on the next Update.
    input.Update();
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST(Input, APressAndReleaseBetweenTheSameFramesIsStillSeenInBoth) {
    Input input;
    input.FeedFingerDown(1, {10, 10});
    input.FeedFingerUp(1, {10, 10});
    input.FeedFingerDown(1, {50, 50});  // a second quick tap waits its turn too
    input.FeedFingerUp(1, {50, 50});
    // One Update takes at most one press or release of the finger, so the four events fed together
    // spread over four frames. Applying them all at once would lose both taps.
    const TouchPhase expected[] = {TouchPhase::Began, TouchPhase::Ended, TouchPhase::Began, TouchPhase::Ended};
    for (TouchPhase phase : expected) EXPECT_EQ(PhaseAfterUpdate(input), phase);
    input.Update();
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST(Input, AHeldFingerIsStationaryOrMovedEachFrame) {
    Input input;
    input.FeedFingerDown(1, {10, 10});
    input.Update();
    EXPECT_EQ(PhaseAfterUpdate(input), TouchPhase::Stationary);
    EXPECT_EQ(PhaseAfterUpdate(input), TouchPhase::Stationary);
    input.FeedFingerMove(1, {15, 10});
    input.FeedFingerMove(1, {20, 12});
    EXPECT_EQ(PhaseAfterUpdate(input), TouchPhase::Moved);
    // Moves that arrive in the same frame are merged: the delta runs from the last frame's (10,
    // 10) to the final (20, 12), not from the first move at (15, 10).
    EXPECT_EQ(input.GetTouch().deltaPosition, glm::vec2(10, 2));
    EXPECT_EQ(PhaseAfterUpdate(input), TouchPhase::Stationary);
    // The delta belongs to one frame and must return to zero when the finger rests.
    EXPECT_EQ(input.GetTouch().deltaPosition, glm::vec2(0, 0));
    input.FeedFingerCancel(1);
    EXPECT_EQ(PhaseAfterUpdate(input), TouchPhase::Canceled);
}

TEST(Input, OnlyTheFirstFingerCounts) {
    Input input;
    input.FeedFingerDown(1, {10, 10});
    input.FeedFingerDown(2, {500, 500});
    input.Update();
    // Finger 2 went down while finger 1 held the touch, so its events are dropped, even those that
    // arrive after finger 1 has lifted.
    input.FeedFingerMove(2, {600, 600});
    input.FeedFingerUp(1, {10, 10});
    EXPECT_EQ(PhaseAfterUpdate(input), TouchPhase::Ended);
    EXPECT_EQ(input.GetTouch().fingerId, 1);
    input.FeedFingerMove(2, {650, 650});
    input.FeedFingerUp(2, {650, 650});
    input.Update();
    EXPECT_EQ(input.TouchCount(), 0) << "the second finger never becomes the touch";
}

TEST(Input, TheLeftMouseButtonActsAsTheFinger) {
    Input input;
    input.FeedMouseButton(3, true, {5, 5});  // right button: no touch
    input.Update();
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_TRUE(input.GetMouseButtonDown(3));
    input.FeedMouseButton(1, true, {40, 60});
    input.Update();
    ASSERT_EQ(input.TouchCount(), 1);
    // The mouse has no finger id of its own, so its touch carries this reserved one.
    EXPECT_EQ(input.GetTouch().fingerId, Input::kMouseFinger);
    EXPECT_EQ(input.GetTouch().phase, TouchPhase::Began);
    EXPECT_TRUE(input.GetMouseButtonDown(1));
    // The right button is still held, but its press belonged to the earlier frame.
    EXPECT_FALSE(input.GetMouseButtonDown(3));
    input.FeedMouseMove({45, 70});
    EXPECT_EQ(PhaseAfterUpdate(input), TouchPhase::Moved);
    EXPECT_EQ(input.GetTouch().position, glm::vec2(45, 70));
    EXPECT_TRUE(input.GetMouseButton(1));
    input.FeedMouseButton(1, false, {45, 70});
    EXPECT_EQ(PhaseAfterUpdate(input), TouchPhase::Ended);
    EXPECT_TRUE(input.GetMouseButtonUp(1));

    // Switching this off stops the touch only; the button's own state is still tracked, as the
    // last line checks.
    input.SetMouseActsAsFinger(false);
    input.FeedMouseButton(1, true, {1, 1});
    input.Update();
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_TRUE(input.GetMouseButton(1));
}

TEST(Input, KeysAndAppEventsBelongToTheFrameTheyArriveIn) {
    Input input;
    int backgrounds = 0, foregrounds = 0, quits = 0;
    input.OnAppBackground.Subscribe([&] { ++backgrounds; });
    input.OnAppForeground.Subscribe([&] { ++foregrounds; });
    input.OnQuit.Subscribe([&] { ++quits; });

    input.FeedKey(KeyK, true);
    input.Feed({InputEvent::Kind::Background});
    input.Feed({InputEvent::Kind::Background});  // minimised while already away: once
    // Handlers run inside Update, so game code is not called from the middle of event collection.
    EXPECT_EQ(backgrounds, 0) << "raised in the frame step, not while feeding";
    input.Update();
    EXPECT_TRUE(input.GetKeyDown(KeyK));
    EXPECT_TRUE(input.InBackground());
    EXPECT_EQ(backgrounds, 1);
    input.Update();
    EXPECT_FALSE(input.GetKeyDown(KeyK));
    // GetKey stays true while the key is held, whereas GetKeyDown was true only in the frame of
    // the press.
    EXPECT_TRUE(input.GetKey(KeyK));
    input.FeedKey(KeyK, false);
    input.Feed({InputEvent::Kind::Foreground});
    input.Feed({InputEvent::Kind::Quit});
    input.Update();
    EXPECT_TRUE(input.GetKeyUp(KeyK));
    EXPECT_EQ(foregrounds, 1);
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(input.QuitRequested());
}

TEST(Input, InstalledInAWorldItStepsAtTheStartOfEveryFrame) {
    World world;
    Input::Install(world);
    Input::Install(world);  // once only
    Input& input = Input::Of(world);
    input.FeedFingerDown(0, {1, 1});
    world.Step(1.0f / 60);
    ASSERT_EQ(input.TouchCount(), 1);
    // If the second Install had added another step, the touch would have been updated twice in
    // this frame and would already be Stationary.
    EXPECT_EQ(input.GetTouch().phase, TouchPhase::Began);
    world.Step(1.0f / 60);
    EXPECT_EQ(input.GetTouch().phase, TouchPhase::Stationary);
    World other;
    EXPECT_EQ(Input::Of(other).TouchCount(), 0) << "each world has its own input";
}

}  // namespace
