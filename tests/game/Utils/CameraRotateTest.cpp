/*
 * Checks a camera that circles the origin on the start screen and flies back to its working pose
 * when play begins. SetUp places the camera, adds the component and activates it; the tests then
 * switch the GameManager state and step the world. Other states leave the pose where it was, and a
 * disabled component ignores state changes.
 */
#include "game/Utils/CameraRotate.h"

#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "game/Analytics/AnalyticsServices.h"
#include "game/Core/GameManager.h"
#include "support/TestWorld.h"
#include "tests/game/Utils/TempAssets.h"

using Core::GameState;
using Utils::CameraRotate;

namespace {

// The pose the camera has when it is activated, and the one it must return to.
const glm::vec3 WORKING_POSITION{0, 20, -30};

struct CameraRotateTest : ::testing::Test {
    GameTesting::TempFolder data;
    Engine::World world;
    Core::GameManager* gm = nullptr;
    Engine::Transform* camera = nullptr;
    CameraRotate* rotate = nullptr;

    void SetUp() override {
        world.Scenes().SetSceneList({"scenes/Level1.json"});
        Analytics::AnalyticsServices::Of(world).UseFolder(data.Path());
        gm = &Core::GameManager::Instance();
        Engine::SceneObject& object = world.CreateObject("Camera");
        camera = &object.GetTransform();
        camera->SetPosition(WORKING_POSITION);
        camera->LookAt({0, 0, 0});
        // The object stays inactive while the component is added and its fields are read, so it
        // first wakes with the pose and speed already in place.
        object.SetActive(false);
        rotate = &object.AddComponent<CameraRotate>();
        // At 9 degrees a second, 10 s of circling make a quarter turn, which the tests rely on.
        const Engine::Json fields = {{"rotationSpeed", 9.0f}};
        Engine::ReadContext context;
        Engine::JsonFieldReader reader(fields, context);
        rotate->VisitFields(reader);
        object.SetActive(true);
    }

    // A quaternion and its negative are the same rotation, hence the abs. The min keeps rounding
    // from pushing the value above 1, where acos would give NaN.
    static float Degrees(const glm::quat& a, const glm::quat& b) {
        return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
    }
};

TEST_F(CameraRotateTest, CirclesTheMiddleOnTheStartScreenLookingInward) {
    gm->SetState(GameState::Start);
    Testing::StepSeconds(world, 10.0f);
    // 90 degrees about the vertical axis: from behind the middle (-z) to its left (-x).
    EXPECT_NEAR(glm::distance(camera->Position(), glm::vec3{-30, 20, 0}), 0.0f, 0.05f);
    // The middle is the origin, so the negated position points to it. A dot product of 0.9999
    // allows an error of about 0.8 degrees.
    const glm::vec3 toMiddle = glm::normalize(-camera->Position());
    EXPECT_GT(glm::dot(camera->Forward(), toMiddle), 0.9999f);
}

TEST_F(CameraRotateTest, EnteringPlayFliesBackToTheWorkingPoseWithinASecond) {
    const glm::quat workingRotation = camera->Rotation();
    gm->SetState(GameState::Start);
    Testing::StepSeconds(world, 10.0f);
    gm->SetState(GameState::Playing);
    Testing::StepSeconds(world, 0.5f);
    // The way back from the quarter turn is about 42 units long, so a distance above 1 shows that
    // the camera has not simply jumped.
    EXPECT_GT(glm::distance(camera->Position(), WORKING_POSITION), 1.0f) << "on its way";
    // The extra frame makes sure the one-second flight is past its end despite rounding in the
    // summed steps.
    Testing::StepSeconds(world, 0.5f + 1.0f / 60.0f);
    EXPECT_LT(glm::distance(camera->Position(), WORKING_POSITION), 1e-3f);
    EXPECT_LT(Degrees(camera->Rotation(), workingRotation), 0.05f);
    Testing::StepSeconds(world, 2.0f);
    EXPECT_LT(glm::distance(camera->Position(), WORKING_POSITION), 1e-3f) << "no circling while playing";
}

TEST_F(CameraRotateTest, OtherStatesAndADisabledCameraLeaveThePoseAlone) {
    gm->SetState(GameState::Start);
    Testing::StepSeconds(world, 2.0f);
    const glm::vec3 circled = camera->Position();
    for (GameState state : {GameState::FirstTutorialGame, GameState::Win, GameState::SecondTutorialStart}) {
        gm->SetState(state);
        Testing::StepSeconds(world, 1.5f);
        // Compared exactly, because in these states the position should not be written at all.
        EXPECT_EQ(camera->Position(), circled) << static_cast<int>(state);
    }
    // The camera is still 18 degrees off its working pose, so a reaction to Playing would show as
    // movement.
    rotate->SetEnabled(false);
    gm->SetState(GameState::Playing);
    Testing::StepSeconds(world, 1.5f);
    EXPECT_EQ(camera->Position(), circled) << "a disabled camera does not listen";
}

}  // namespace
