/*
 * Drives tweens by stepping a world in fixed slices and compares the value they write with the
 * curve worked out by hand. A tween is started by the call that builds it, and its options are
 * chained on before the first step. From then on each world step moves it, and its callbacks run
 * inside that step, or inside Complete. The cases cover looping, killing, pausing, delays and
 * sequences, and changes made to the tween list while it is being walked.
 */
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/tween/TransformTweens.h"
#include "support/TestWorld.h"

using namespace Engine;

namespace {

struct TweenFixture : ::testing::Test {
    World world;
    float value = 0.0f;
    // The tween reads and writes the fixture's value through the two lambdas, so a test can change
    // value between steps and see whether the tween notices.
    Tween FloatTo(float to, float duration) {
        return Tweens::To<float>([this] { return value; }, [this](const float& v) { value = v; }, to, duration);
    }
};

TEST_F(TweenFixture, DefaultEaseIsOutQuad) {
    FloatTo(1.0f, 1.0f);
    Testing::StepFrames(world, 5, 0.1f);
    EXPECT_NEAR(value, 0.75f, 1e-4f);  // 1 - (1 - 0.5)^2
}

TEST_F(TweenFixture, LoopsRestartAndPingPong) {
    // Twelve steps of 0.125 s make 1.5 s: the second loop runs from 10 back to 0 and is half done,
    // at 5. Twelve more reach 3.0 s, where the third loop ends at 10. 0.125 is exact in binary, so
    // the loop ends fall exactly on a step.
    FloatTo(10.0f, 1.0f).SetEase(Ease::Linear).SetLoops(3, LoopType::Yoyo);
    Testing::StepFrames(world, 12, 0.125f);
    EXPECT_NEAR(value, 5.0f, 1e-3f) << "half way back in the second loop";
    Testing::StepFrames(world, 12, 0.125f);
    EXPECT_NEAR(value, 10.0f, 1e-3f);

    value = 0.0f;
    int steps = 0;
    // A count of -1 loops without end. Twenty steps are 2.5 s, so two loops have completed and the
    // third is at 5. The earlier tween has used up its three loops and no longer writes to value.
    FloatTo(10.0f, 1.0f).SetEase(Ease::Linear).SetLoops(-1).OnStepComplete([&] { ++steps; });
    Testing::StepFrames(world, 20, 0.125f);
    EXPECT_EQ(steps, 2);
    EXPECT_NEAR(value, 5.0f, 1e-3f);
}

TEST_F(TweenFixture, KillStopsWithoutCompleting) {
    bool completed = false;
    Tween t = FloatTo(1.0f, 1.0f).OnComplete([&] { completed = true; });
    Testing::StepFrames(world, 3, 0.1f);
    const float before = value;
    t.Kill();
    // Two more seconds go well past the one-second duration, so a tween that was still alive would
    // have moved value and completed.
    Testing::StepFrames(world, 20, 0.1f);
    EXPECT_EQ(value, before);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(t.IsActive());

    Tween u = FloatTo(2.0f, 1.0f).OnComplete([&] { completed = true; });
    // No step follows: Complete itself writes the end value and runs OnComplete before it returns.
    u.Complete();
    EXPECT_EQ(value, 2.0f);
    EXPECT_TRUE(completed);
}

TEST_F(TweenFixture, CallbacksMayStartManyTweensOrEndThemAllMidPass) {
    // Starting tweens from a callback moves the list under the pass; the ones after it in
    // the list still advance this frame, the new ones from the next.
    float other = 0.0f;
    int delays = 0;
    // The first update starts all 300 delays, and the counter keeps later updates from adding
    // more. With the two float tweens that makes the 302 counted below.
    FloatTo(1.0f, 1.0f).SetEase(Ease::Linear).OnUpdate([&] {
        for (int i = 0; i < 300 && delays < 300; ++i, ++delays) Tweens::Delay(5.0f);
    });
    Tweens::To<float>([&] { return other; }, [&](const float& v) { other = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
    Testing::StepFrames(world, 1, 0.25f);
    EXPECT_NEAR(other, 0.25f, 1e-4f);
    EXPECT_EQ(world.Tweens().ActiveCount(), 302u);

    // Ending every tween from a callback stops the rest of the pass, and later frames.
    world.Tweens().KillAll();
    value = 0.0f;
    other = 0.0f;
    // This tween is first in the list and writes value before its OnUpdate runs, so value has
    // moved while the 50 tweens behind it have not touched other.
    FloatTo(1.0f, 1.0f).OnUpdate([&] { world.Tweens().KillAll(); });
    for (int i = 0; i < 50; ++i)
        Tweens::To<float>([&] { return other; }, [&](const float& v) { other = v; }, 1.0f, 1.0f);
    Testing::StepFrames(world, 3, 0.25f);
    EXPECT_GT(value, 0.0f);
    EXPECT_EQ(other, 0.0f);
    EXPECT_EQ(world.Tweens().ActiveCount(), 0u);
}

TEST_F(TweenFixture, PauseToggleHoldsTheValue) {
    Tween t = FloatTo(1.0f, 1.0f);
    world.Step(0.1f);
    t.TogglePause();
    const float held = value;
    Testing::StepFrames(world, 5, 0.1f);
    EXPECT_EQ(value, held);
    t.TogglePause();
    world.Step(0.1f);
    EXPECT_GT(value, held);
}

TEST_F(TweenFixture, SequenceRunsItsPartsInOrderWithIntervals) {
    std::vector<std::string> events;
    Sequence s;
    s.Append(FloatTo(1.0f, 0.5f).SetEase(Ease::Linear).OnComplete([&] { events.push_back("first"); }));
    s.AppendInterval(0.5f);
    s.AppendCallback([&] { events.push_back("callback"); });
    s.AsTween().OnComplete([&] { events.push_back("done"); });
    Testing::StepFrames(world, 6, 0.1f);
    EXPECT_EQ(events, (std::vector<std::string>{"first"}));
    EXPECT_NEAR(value, 1.0f, 1e-5f);
    Testing::StepFrames(world, 5, 0.1f);
    EXPECT_EQ(events, (std::vector<std::string>{"first", "callback", "done"}));
}

TEST_F(TweenFixture, TweenOfADestroyedTargetEndsQuietly) {
    SceneObject& object = world.CreateObject();
    bool completed = false;
    Tween t = Tweens::DoMove(object.GetTransform(), {10, 0, 0}, 1.0f).OnComplete([&] { completed = true; });
    world.Step(0.1f);
    world.Destroy(object);
    Testing::StepFrames(world, 20, 0.1f);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenFixture, DelayWaitsBeforeReadingTheStartValue) {
    // Three steps reach 0.375 s, still inside the delay. Two more reach 0.625 s, half way through
    // the 0.25 s run, so value is 0.5 + 0.5 × 0.5 = 0.75. A start value read at creation would
    // give 0.5 instead.
    FloatTo(1.0f, 0.25f).SetDelay(0.5f).SetEase(Ease::Linear);
    Testing::StepFrames(world, 3, 0.125f);
    value = 0.5f;  // changed before the tween starts: the tween starts from here
    Testing::StepFrames(world, 2, 0.125f);
    EXPECT_NEAR(value, 0.75f, 1e-4f);
}

}  // namespace
