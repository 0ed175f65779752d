/*
 * Checks how the input controller turns finger and mouse input into three flags (clicked,
 * pressing, up) and a ray into the scene. Each test feeds raw input at the screen position of a
 * ground point, steps a frame and reads the flags together. Intersecting the ray with the ground
 * then shows whether it passes through the same point. Input takes effect on the next Step, so the
 * order of feeding and stepping matters.
 */
#include "game/Core/InputController.h"

#include <gtest/gtest.h>

#include "tests/game/Core/UnitSpawnerTestWorld.h"

using Core::GameState;

namespace {

struct InputControllerTest : SpawnTesting::BattleTest {
    struct Flags {
        bool clicked, pressing, up;
        // Lets a test compare the three flags at once, so an unexpected extra flag fails as well
        // as a missing one.
        bool operator==(const Flags&) const = default;
    };
    Flags Read() const {
        return {inputController->HasLeftClicked(), inputController->IsPressingLeft(), inputController->HasLeftUp()};
    }
    // Where the touch ray meets the ground.
    glm::vec3 RayOnGround() const {
        const Engine::Ray& ray = inputController->TouchRay();
        // Solves origin.y + t * direction.y = 0 for t. From a height of 20 with direction.y at
        // -0.5, t is 40. The ray must not be parallel to the ground, or this divides by zero.
        return ray.origin + ray.direction * (-ray.origin.y / ray.direction.y);
    }
};

// GoogleTest finds this by argument lookup and uses it in failure messages; otherwise it would
// print the raw bytes of the struct.
void PrintTo(const InputControllerTest::Flags& f, std::ostream* os) {
    *os << "{clicked " << f.clicked << ", pressing " << f.pressing << ", up " << f.up << "}";
}

constexpr InputControllerTest::Flags NONE{false, false, false};
constexpr InputControllerTest::Flags CLICKED{true, false, false};
constexpr InputControllerTest::Flags PRESSING{false, true, false};
constexpr InputControllerTest::Flags UP{false, false, true};

// Clicked and up each last a single frame, and a touch released by the next frame goes from one to
// the other without pressing in between.
TEST_F(InputControllerTest, ATapInTwoFramesBeginsThenEndsAndIsNeverAPress) {
    EXPECT_EQ(Read(), NONE);
    Press(glm::vec3{5, 0, 10});
    Step();
    EXPECT_EQ(Read(), CLICKED);
    EXPECT_NEAR(glm::distance(RayOnGround(), glm::vec3(5, 0, 10)), 0.0f, 0.01f) << "the ray goes through the finger";
    Release();
    Step();
    EXPECT_EQ(Read(), UP);
    Step();
    EXPECT_EQ(Read(), NONE);
}

TEST_F(InputControllerTest, AFingerHeldStillOrDraggedPressesInEveryFrameAfterTheFirst) {
    Press(glm::vec3{0, 0, 0});
    Step();
    EXPECT_EQ(Read(), CLICKED);
    for (int frame = 0; frame < 30; ++frame) {
        Step();
        ASSERT_EQ(Read(), PRESSING) << "frame " << frame;
    }
    input->FeedFingerMove(0, ScreenOf(glm::vec3{-8, 0, 12}));
    Step();
    EXPECT_EQ(Read(), PRESSING);
    EXPECT_NEAR(glm::distance(RayOnGround(), glm::vec3(-8, 0, 12)), 0.0f, 0.01f) << "the ray follows the finger";
    EXPECT_EQ(inputController->FingerPosition(), glm::vec3(ScreenOf(glm::vec3{-8, 0, 12}), 0.0f));
}

TEST_F(InputControllerTest, OnlyTheFirstFingerIsRead) {
    Press(glm::vec3{0, 0, 0});
    Step();
    // Finger 1 goes down elsewhere while finger 0 is still held. Neither the flags nor the ray may
    // follow it.
    input->FeedFingerDown(1, ScreenOf(glm::vec3{10, 0, 30}));
    Step();
    EXPECT_EQ(Read(), PRESSING);
    EXPECT_NEAR(glm::distance(RayOnGround(), glm::vec3(0, 0, 0)), 0.0f, 0.01f);
    input->FeedFingerUp(1, ScreenOf(glm::vec3{10, 0, 30}));
    Step();
    EXPECT_EQ(Read(), PRESSING) << "the second finger's release is not the first's";
}

TEST_F(InputControllerTest, OutsidePlayTheFlagsAndTheRayKeepTheirLastValues) {
    Press(glm::vec3{3, 0, 3});
    Step();
    ASSERT_EQ(Read(), CLICKED);
    // Leaving play freezes the controller: the old click stays readable, and neither the move nor
    // the release below reaches it.
    gm->SetState(GameState::Start);
    input->FeedFingerMove(0, ScreenOf(glm::vec3{-20, 0, 25}));
    Step();
    EXPECT_EQ(Read(), CLICKED);
    Release();
    Step(3);
    EXPECT_EQ(Read(), CLICKED);
    EXPECT_NEAR(glm::distance(RayOnGround(), glm::vec3(3, 0, 3)), 0.0f, 0.01f);

    // Back in play, the finger is long gone. The frozen click is cleared, and the release that
    // happened meanwhile is not reported late as up.
    gm->SetState(GameState::FirstTutorialGame);
    Step();
    EXPECT_EQ(Read(), NONE) << "the first tutorial's battle is played too";
}

TEST_F(InputControllerTest, AFingerOnTheInterfaceSetsNothingUntilItLeavesIt) {
    const glm::vec2 onButton{540, 1500};
    ButtonAt(onButton);
    Press(onButton);
    Step();
    EXPECT_EQ(Read(), NONE);
    // A copy, so that it keeps the direction of this moment for the comparison after the next
    // frames.
    const Engine::Ray before = inputController->TouchRay();
    Step(5);
    EXPECT_EQ(Read(), NONE);
    EXPECT_EQ(inputController->TouchRay().direction, before.direction) << "no ray through the interface";

    // The touch began on the button, so sliding off it gives pressing and no click: no new touch
    // has started.
    input->FeedFingerMove(0, ScreenOf(glm::vec3{0, 0, 30}));
    Step();
    EXPECT_EQ(Read(), PRESSING) << "from the first frame off the button";
    EXPECT_NEAR(glm::distance(RayOnGround(), glm::vec3(0, 0, 30)), 0.0f, 0.01f);
}

// The mouse path differs from touch in its first frame: clicked and pressing are both set, where a
// finger sets clicked alone. Code that reads the flags must cope with both.
TEST_F(InputControllerTest, OffATouchScreenTheLeftMouseButtonDrivesTheSameFlags) {
    inputController->SetIsTouchInterface(false);
    // Keeps the mouse from also arriving as a finger, so the flags here come from the button
    // itself.
    input->SetMouseActsAsFinger(false);
    const glm::vec2 pixel = ScreenOf(glm::vec3{6, 0, 6});
    input->FeedMouseButton(1, true, pixel);
    Step();
    EXPECT_EQ(Read(), (Flags{true, true, false})) << "a button that went down is also held";
    EXPECT_NEAR(glm::distance(RayOnGround(), glm::vec3(6, 0, 6)), 0.0f, 0.01f);
    Step();
    EXPECT_EQ(Read(), PRESSING);
    input->FeedMouseButton(1, false, pixel);
    Step();
    EXPECT_EQ(Read(), UP);
    EXPECT_EQ(inputController->FingerPosition(), glm::vec3(pixel, 0.0f));
}

}  // namespace
