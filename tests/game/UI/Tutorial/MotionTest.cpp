/*
 * Checks the tutorial motions and the scale change by placing one element in a fresh world,
 * letting time run and comparing its position, depth or scale with values worked out from the
 * configured end and duration. Place builds the element and starts its motion while the world
 * clock is still at zero, so the times given to At count from the start of the motion. At steps by
 * the difference between the wanted time and the current one, so the times within a test must
 * rise. The small getters then read the element back through its components.
 */
#include <gtest/gtest.h>

#include "engine/scene/Fields.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "game/UI/Tutorial/MoveHorizontally.h"
#include "game/UI/Tutorial/MoveLoops.h"
#include "game/UI/Tutorial/MoveLoopsHorizontallyWithDelay.h"
#include "game/UI/Tutorial/MoveNoLoop.h"
#include "game/Utils/UI/ScaleChange.h"
#include "support/TestWorld.h"

namespace {

// A hint element placed at (100, 200) with depth 5, whose motion is set up as a screen file
// would: fields first, then the first activation.
struct MotionTest : ::testing::Test {
    Engine::World world;
    Engine::SceneObject* element = nullptr;

    template <class Motion>
    Engine::SceneObject& Place(const Engine::Json& fields) {
        element = &world.CreateObject("Hint");
        // Switched off before the motion is added, so that the motion cannot begin with default
        // fields or before the position and depth below are in place.
        element->SetActive(false);
        auto& rect = element->AddComponent<Engine::RectTransform>();
        rect.anchoredPosition = {100.0f, 200.0f};
        element->GetTransform().SetLocalPosition({0.0f, 0.0f, 5.0f});
        auto& motion = element->AddComponent<Motion>();
        Engine::ReadContext context;
        Engine::JsonFieldReader reader(fields, context);
        motion.VisitFields(reader);
        element->SetActive(true);
        return *element;
    }
    // Steps to `seconds` after the motion began.
    void At(double seconds) { Testing::StepSeconds(world, static_cast<float>(seconds - world.GetTime().time)); }
    glm::vec2 Anchored() const { return element->GetComponent<Engine::RectTransform>()->anchoredPosition; }
    float Depth() const { return element->GetTransform().LocalPosition().z; }
    float Scale() const { return element->GetTransform().LocalScale().x; }
};

constexpr float Near = 0.5f;  // canvas units, a little over one frame of the slides below

TEST_F(MotionTest, MoveHorizontallySlidesItsXBackAndForthAtAnEvenPace) {
    Place<UI::Tutorial::MoveHorizontally>({{"endX", 300.0f}, {"fingerMoveDuration", 1.0f}});
    // The slide covers 200 units a second: 0.25 s gives 150, 1.5 s is halfway home at 200, and
    // 2.75 s is three quarters into the second outward pass at 250. The 2 units allowed are 0.01 s
    // of travel.
    const std::vector<std::pair<double, float>> path{{0.25, 150}, {1.0, 300}, {1.5, 200}, {2.0, 100}, {2.75, 250}};
    for (const auto& [time, x] : path) {
        At(time);
        EXPECT_NEAR(Anchored().x, x, Near * 4) << "at " << time << " s";
        EXPECT_FLOAT_EQ(Anchored().y, 200.0f) << "only x moves";
        EXPECT_FLOAT_EQ(Depth(), 5.0f);
    }
}

TEST_F(MotionTest, MoveLoopsReachesItsEndAtDepthZeroOnEveryOutwardPass) {
    Place<UI::Tutorial::MoveLoops>({{"endX", 300.0f}, {"endY", 0.0f}, {"fingerMoveDuration", 1.0f}});
    At(0.5);
    EXPECT_NEAR(Anchored().x, 200.0f, Near * 4);
    EXPECT_NEAR(Anchored().y, 100.0f, Near * 4);
    EXPECT_NEAR(Depth(), 2.5f, 0.05f) << "depth moves with the rest, linearly";
    // A pass lasts 1 s, so the element is out at 1 and 3 s and home at 2 and 4 s; two round trips
    // show that later passes keep the same ends.
    for (double far : {1.0, 3.0}) {
        At(far);
        EXPECT_NEAR(Anchored().x, 300.0f, Near);
        EXPECT_NEAR(Anchored().y, 0.0f, Near);
        EXPECT_NEAR(Depth(), 0.0f, 0.01f) << "at " << far << " s";
        At(far + 1.0);
        EXPECT_NEAR(Anchored().x, 100.0f, Near) << "back at its placed position at " << far + 1.0 << " s";
    }
}

TEST_F(MotionTest, MoveNoLoopGlidesOnceAndStaysAtItsEndAtDepthZero) {
    Place<UI::Tutorial::MoveNoLoop>({{"endX", -50.0f}, {"endY", 400.0f}, {"fingerMoveDuration", 1.6f}});
    At(0.8);
    // Half of the 1.6 s covers half of the way from 100 to -50, which is 25.
    EXPECT_NEAR(Anchored().x, 25.0f, Near * 4);
    // The first time is the very end of the glide and the last is more than three durations in, so
    // the tight tolerances rule out both an overshoot and a return.
    for (double later : {1.6, 2.4, 5.0}) {
        At(later);
        EXPECT_NEAR(Anchored().x, -50.0f, 1e-3f);
        EXPECT_NEAR(Anchored().y, 400.0f, 1e-3f);
        EXPECT_NEAR(Depth(), 0.0f, 1e-4f);
    }
}

// One second of slide and half a second of rest: out by 1 s, resting until 2 s (the rest of
// the outward pass and the same rest opening the way back), home at 3 s and at once out again.
TEST_F(MotionTest, MoveLoopsHorizontallyWithDelayRestsOnlyAtTheFarEnd) {
    Place<UI::Tutorial::MoveLoopsHorizontallyWithDelay>(
        {{"endX", 300.0f}, {"fingerMoveDuration", 1.0f}, {"delay", 0.5f}});
    // The times 1.9 and 4.9 s fall just before the way back begins, and 3.25 s is a quarter into
    // the next slide, 100 + 50, which leaves no room for a rest at home.
    const std::vector<std::pair<double, float>> path{{0.5, 200}, {1.0, 300}, {1.25, 300}, {1.5, 300},
                                                     {1.9, 300}, {2.5, 200}, {3.0, 100},  {3.25, 150},
                                                     {4.0, 300}, {4.9, 300}, {5.5, 200},  {6.0, 100}};
    for (const auto& [time, x] : path) {
        At(time);
        EXPECT_NEAR(Anchored().x, x, Near * 8) << "at " << time << " s";
        EXPECT_FLOAT_EQ(Anchored().y, 200.0f);
    }
}

TEST_F(MotionTest, ScaleChangeOnceStaysAtItsEndScale) {
    Place<Utils::UI::ScaleChange>({{"isLooped", false}, {"endScale", 1.3f}, {"scaleChangeDuration", 1.0f}});
    At(0.5);
    EXPECT_NEAR(Scale(), 1.15f, 0.01f) << "linear";
    for (double later : {1.0, 2.0, 4.0}) {
        At(later);
        EXPECT_FLOAT_EQ(Scale(), 1.3f) << "at " << later << " s";
    }
}

TEST_F(MotionTest, ScaleChangeLoopedPulsesBetweenItsScaleAndTheEnd) {
    // isLooped is not given, so this case also depends on looping being the default. Place sets no
    // scale, so the pulse starts at 1, and 2.5 s is halfway down again at 0.75.
    Place<Utils::UI::ScaleChange>({{"endScale", 0.5f}, {"scaleChangeDuration", 1.0f}});
    const std::vector<std::pair<double, float>> pulse{{1.0, 0.5f}, {2.0, 1.0f}, {2.5, 0.75f}, {3.0, 0.5f}};
    for (const auto& [time, scale] : pulse) {
        At(time);
        EXPECT_NEAR(Scale(), scale, 0.01f) << "at " << time << " s";
    }
}

TEST_F(MotionTest, AnElementPlacedInactiveStartsMovingOnItsFirstActivation) {
    // Built by hand because Place would activate the element at once.
    Engine::SceneObject& late = world.CreateObject("LateHint");
    late.SetActive(false);
    late.AddComponent<Engine::RectTransform>().anchoredPosition = {0.0f, 0.0f};
    auto& motion = late.AddComponent<UI::Tutorial::MoveHorizontally>();
    Engine::ReadContext context;
    const Engine::Json fields = {{"endX", 100.0f}, {"fingerMoveDuration", 1.0f}};
    Engine::JsonFieldReader reader(fields, context);
    motion.VisitFields(reader);
    At(2.0);
    EXPECT_FLOAT_EQ(late.GetComponent<Engine::RectTransform>()->anchoredPosition.x, 0.0f) << "still inactive";
    late.SetActive(true);
    // Half a second after activation the element is halfway to 100.
    At(2.5);
    EXPECT_NEAR(late.GetComponent<Engine::RectTransform>()->anchoredPosition.x, 50.0f, 2.0f);
}

}  // namespace
