/*
 * Checks the helpers of Util: delayed calls, scene names, counting text, a point on a sphere,
 * float comparison, random picks and rounding. All but the rounding tests share a fixture that
 * builds a fresh world with one owner component. Time moves only when a test steps that world, so
 * delays and tweens are checked at chosen moments. The helpers for scene names, counting text and
 * random picks take no world argument, so their tests count on them using the fixture's scene
 * list, clock and random generator.
 */
#include "game/Utils/Util.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "support/TestWorld.h"

using namespace Engine;
using Utils::Util;

namespace {

class Owner : public Component {};

// The world must be declared before the owner, since members are built in that order and the owner
// is created inside it.
struct UtilTest : ::testing::Test {
    World world;
    Owner& owner = world.CreateObject("Owner").AddComponent<Owner>();
};

TEST_F(UtilTest, InvokeUWithDelayZeroRunsOnALaterFrameOnce) {
    int calls = 0;
    Util::InvokeU(
        owner, [&] { ++calls; }, 0.0f);
    EXPECT_EQ(calls, 0);
    world.Step(0.02f);
    EXPECT_EQ(calls, 1);
    Testing::StepFrames(world, 5);
    EXPECT_EQ(calls, 1);
}

TEST_F(UtilTest, InvokeUWaitsItsDelayInGameTime) {
    int calls = 0;
    world.GetTime().timeScale = 0.5f;
    Util::InvokeU(
        owner, [&] { ++calls; }, 1.0f);
    Testing::StepFrames(world, 19, 0.1f);  // 0.95 s of game time
    EXPECT_EQ(calls, 0);
    // The twentieth frame brings game time to 20 × 0.1 × 0.5 = 1.0 s, the whole delay.
    world.Step(0.1f);
    EXPECT_EQ(calls, 1);
}

TEST_F(UtilTest, InvokeUNeverRunsWhenItsOwnerGoesFirst) {
    int calls = 0;
    Owner& deactivated = world.CreateObject().AddComponent<Owner>();
    Util::InvokeU(
        owner, [&] { ++calls; }, 0.5f);
    Util::InvokeU(
        deactivated, [&] { ++calls; }, 0.5f);
    world.Step(0.1f);
    world.Destroy(owner.Object());
    deactivated.Object().SetActive(false);
    Testing::StepFrames(world, 10, 0.1f);
    // Active again, it gets another full second, twice the delay, so a call that was only paused
    // would show up here.
    deactivated.Object().SetActive(true);
    Testing::StepFrames(world, 10, 0.1f);
    EXPECT_EQ(calls, 0);
}

TEST_F(UtilTest, SceneNameFromIndexGivesTheFileNameOrLogsTheBadIndex) {
    // The folders and the last extension go, while an earlier dot stays part of the name, as in
    // Boss.Fight.
    world.Scenes().SetSceneList({"scenes/Level1.json", "scenes/deep/Level2.json", "scenes/Boss.Fight.json"});
    EXPECT_EQ(Util::SceneNameFromIndex(0), "Level1");
    EXPECT_EQ(Util::SceneNameFromIndex(1), "Level2");
    EXPECT_EQ(Util::SceneNameFromIndex(2), "Boss.Fight");
    Log::Capture log;
    // With three scenes, 3 is the first index past the end.
    EXPECT_EQ(Util::SceneNameFromIndex(3), std::nullopt);
    EXPECT_EQ(Util::SceneNameFromIndex(-1), std::nullopt);
    EXPECT_TRUE(log.Contains("Incorrect buildIndex 3!"));
    EXPECT_TRUE(log.Contains("Incorrect buildIndex -1!"));
}

struct CountUp {
    int start;
    int end;
    float duration;
};

class UtilAnimateText : public UtilTest, public ::testing::WithParamInterface<CountUp> {};

TEST_P(UtilAnimateText, LastsTheChangeTimesTheSpeedAtMostTwoAndAHalfSeconds) {
    const CountUp c = GetParam();
    std::vector<std::string> shown;
    Tween tween = Util::AnimateText([&](const std::string& text) { shown.push_back(text); }, c.start, c.end, 0.0045f);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), std::to_string(c.start)) << "the start value shows at once";
    EXPECT_FLOAT_EQ(tween.Duration(), c.duration);
    // A count from 7 to 7 lasts no time, so it has no moment before the end to look at.
    if (c.duration > 0.0f) {
        Testing::StepSeconds(world, c.duration * 0.8f, 0.01f);
        EXPECT_NE(shown.back(), std::to_string(c.end));
    }
    // The remaining fifth, plus 0.05 s so that rounding in the summed frame times cannot leave the
    // tween just short of its end.
    Testing::StepSeconds(world, c.duration * 0.2f + 0.05f, 0.01f);
    EXPECT_EQ(shown.back(), std::to_string(c.end));
    EXPECT_FALSE(tween.IsActive());
}

// At 0.0045 s per unit, 1000 units would take 4.5 s and are cut to 2.5 s; 500 units take 2.25 s,
// under the limit, and counting down takes as long as counting up.
INSTANTIATE_TEST_SUITE_P(Durations, UtilAnimateText,
                         ::testing::Values(CountUp{100, 1100, 2.5f}, CountUp{100, 150, 50 * 0.0045f},
                                           CountUp{7, 7, 0.0f}, CountUp{900, 400, 500 * 0.0045f}));

TEST_F(UtilTest, AnimateTextShowsTheValueCutTowardZero) {
    std::string shown;
    // Ten units at 0.1 s each last 1 s, and the linear ease makes the value follow time directly.
    // Rounding down or to the nearest would show -6 here.
    Util::AnimateText([&](const std::string& text) { shown = text; }, 0, -10, 0.1f).SetEase(Ease::Linear);
    Testing::StepSeconds(world, 0.55f, 0.05f);  // -5.5 at this time
    EXPECT_EQ(shown, "-5");
}

TEST_F(UtilTest, ClosestPointOnSphereStopsJustInsideTheRadiusAtTheCurrentHeight) {
    const glm::vec3 p = Util::ClosestPointOnSphere({10, 0, 0}, {0, 0, 0}, 5.0f);
    EXPECT_NEAR(p.x, 4.9f, 1e-5f);
    EXPECT_FLOAT_EQ(p.y, 0.0f);
    EXPECT_FLOAT_EQ(p.z, 0.0f);
    // The length is taken in three dimensions, the result at the height of current.
    const glm::vec3 q = Util::ClosestPointOnSphere({3, 4, 0}, {0, 0, 0}, 10.0f);
    // The result lies at 0.98 of the radius, as 4.9 does for 5. Current is 5 from the centre with
    // 3 of it along x, so x becomes 5.88, farther out than it was.
    EXPECT_NEAR(q.x, 9.8f * 3.0f / 5.0f, 1e-5f);
    EXPECT_FLOAT_EQ(q.y, 4.0f);
    // No side to face from the centre itself: stay put rather than produce NaN.
    EXPECT_EQ(Util::ClosestPointOnSphere({1, 2, 3}, {1, 2, 3}, 5.0f), glm::vec3(1, 2, 3));
}

TEST_F(UtilTest, FloatComparisonsUseTheirTolerances) {
    EXPECT_TRUE(Util::IsEqual(1.0f, 1.0099f));
    EXPECT_FALSE(Util::IsEqual(1.0f, 1.0101f));
    EXPECT_TRUE(Util::IsEqualPrecise(1.0f, 1.000009f));
    EXPECT_FALSE(Util::IsEqualPrecise(1.0f, 1.00002f));
}

TEST_F(UtilTest, GetRandomReachesEveryElementAndRepeatsWithTheSeed) {
    std::vector<int> items{10, 20, 30, 40};
    world.GetRandom().Seed(7);
    std::set<int> seen;
    std::vector<int> first;
    // With 200 draws from four elements, missing one is practically impossible, and the fixed seed
    // keeps the outcome the same on each run.
    for (int i = 0; i < 200; ++i) first.push_back(Util::GetRandom(items));
    seen.insert(first.begin(), first.end());
    EXPECT_EQ(seen, (std::set<int>{10, 20, 30, 40}));
    world.GetRandom().Seed(7);
    for (int i = 0; i < 200; ++i) ASSERT_EQ(Util::GetRandom(items), first[i]);
    std::vector<int> empty;
    EXPECT_THROW(Util::GetRandom(empty), std::logic_error);
}

struct Rounding {
    double value;
    int expected;
};

class UtilRoundToInt : public ::testing::TestWithParam<Rounding> {};

TEST_P(UtilRoundToInt, RoundsHalvesToEven) {
    EXPECT_EQ(Util::RoundToInt(GetParam().value), GetParam().expected);
}

// Halves go to the even neighbour, 1.5 and 2.5 both to 2, while values just off a half go to the
// nearest. 1e12 does not fit an int and must be held at the largest one, because converting it
// directly is undefined in C++.
INSTANTIATE_TEST_SUITE_P(Values, UtilRoundToInt,
                         ::testing::Values(Rounding{0.5, 0}, Rounding{1.5, 2}, Rounding{2.5, 2}, Rounding{37.5, 38},
                                           Rounding{62.5, 62}, Rounding{-0.5, 0}, Rounding{-1.5, -2},
                                           Rounding{-2.5, -2}, Rounding{2.4999, 2}, Rounding{2.5001, 3},
                                           Rounding{-2.6, -3}, Rounding{1e12, 2147483647}));

}  // namespace
