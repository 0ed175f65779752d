/*
 * Damages a building and watches its health bar slide to the new ratio, keep within its limits,
 * disappear with the building's death and stay parallel to the screen. A change of health raises
 * an event on the building, the bar answers with a tween of its fill, and the renderer draws that
 * value. All of this moves only when the world steps, so each check comes after a known stretch of
 * time.
 */
#include "game/Core/Damageables/Buildings/BuildingHealthBar.h"

#include <gtest/gtest.h>

#include "engine/render/SceneRenderers.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "game/Core/Damageables/Buildings/Building.h"
#include "support/TestWorld.h"
#include "tests/game/Core/Damageables/CombatTestSupport.h"

using namespace CombatTesting;
using Core::Damageables::Buildings::Building;
using Core::Damageables::Buildings::BuildingHealthBar;

namespace {

struct BuildingHealthBarTest : ::testing::Test {
    Engine::World world;
    Building* building = nullptr;
    BuildingHealthBar* bar = nullptr;
    Engine::WorldBarRenderer* drawn = nullptr;

    void SetUp() override {
        Engine::SceneObject& camera = world.CreateObject("Camera");
        camera.SetTag("MainCamera");
        camera.AddComponent<Engine::CameraComponent>();
        camera.GetTransform().SetPosition({0, 20, -20});
        // The camera is tilted and turned, so a bar that kept its default rotation would not pass
        // as parallel to the screen.
        camera.GetTransform().SetEulerAngles({45, 30, 0});
        building = Spawn(BuildingJson("DecorationBuilding", 100.0f, 0), {0, 0, 0}).GetComponent<Building>();
        Engine::SceneObject& barObject = building->GetTransform().Find("HealthBar")->Object();
        bar = barObject.GetComponent<BuildingHealthBar>();
        drawn = barObject.GetComponent<Engine::WorldBarRenderer>();
        world.Step(1.0f / 60.0f);  // the bar subscribes before its first frame
    }
};

TEST_F(BuildingHealthBarTest, SlidesToTheNewRatio) {
    EXPECT_FLOAT_EQ(bar->Fill(), 1.0f);
    building->TakeDamage(40.0f);
    // The slide takes 0.4 s. After 0.2 s the fill must lie between the old 1.0 and the new 60/100
    // = 0.6, and after 0.45 s it must have arrived.
    Testing::StepSeconds(world, 0.2f);
    EXPECT_LT(bar->Fill(), 1.0f);
    EXPECT_GT(bar->Fill(), 0.6f);
    Testing::StepSeconds(world, 0.25f);
    EXPECT_FLOAT_EQ(bar->Fill(), 0.6f);
    EXPECT_FLOAT_EQ(drawn->fill, 0.6f);
}

TEST_F(BuildingHealthBarTest, ASecondHitCutsTheSlideAndStartsWhereItStood) {
    building->TakeDamage(50.0f);
    Testing::StepSeconds(world, 0.1f);
    // The slide towards 0.5 is interrupted a quarter of the way through its time, and the fill it
    // has reached is the value the second slide must start from.
    const float reached = bar->Fill();
    ASSERT_LT(reached, 1.0f);
    ASSERT_GT(reached, 0.5f);
    // 50 of 100 are left after the first hit and 25 after this one, so the new target is 0.25.
    building->TakeDamage(25.0f);
    EXPECT_FLOAT_EQ(bar->Fill(), reached) << "nothing jumps on the hit";
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(world.Tweens().ActiveCount(), 1u) << "the first slide was killed";
    EXPECT_LT(bar->Fill(), reached);
    EXPECT_GT(bar->Fill(), reached - 0.1f) << "the second slide starts from where the first got to";
    // About 0.32 s have now passed since the second hit but 0.42 s since the first. A slide still
    // timed from the first hit would be over.
    Testing::StepSeconds(world, 0.3f);
    EXPECT_GT(bar->Fill(), 0.25f) << "0.4 s from the second hit, not from the first";
    Testing::StepSeconds(world, 0.15f);
    EXPECT_FLOAT_EQ(bar->Fill(), 0.25f);
}

TEST_F(BuildingHealthBarTest, KeepsItsFillWithinZeroAndOne) {
    // The health itself is not held to a range here: -30 and 180 of 100 give the ratios -0.3 and
    // 1.8, which the bar has to limit to 0 and 1.
    building->SetCurrentHealth(-30.0f);
    Testing::StepSeconds(world, 0.5f);
    EXPECT_FLOAT_EQ(drawn->fill, 0.0f);
    building->SetCurrentHealth(180.0f);
    Testing::StepSeconds(world, 0.5f);
    EXPECT_FLOAT_EQ(drawn->fill, 1.0f);
}

TEST_F(BuildingHealthBarTest, GoesWithTheDeathAndLetsGoOfItsEvents) {
    // The bar is destroyed during the test, after which the plain pointer must not be used. The
    // reference can still be asked whether it exists.
    Engine::Ref<BuildingHealthBar> ref(bar);
    building->TakeDamage(100.0f);
    world.Step(1.0f / 60.0f);
    EXPECT_FALSE(ref.Exists());
    EXPECT_FALSE(building->OnHealthChanged.HasListeners());
}

TEST_F(BuildingHealthBarTest, LiesParallelToTheScreen) {
    world.Step(1.0f / 60.0f);
    const Engine::Transform& camera = Engine::CameraComponent::Main()->GetTransform();
    const Engine::Transform& t = bar->GetTransform();
    EXPECT_NEAR(glm::dot(t.Forward(), camera.Forward()), 1.0f, 1e-4f);
    // Matching forward directions alone would leave the bar free to roll around the line of sight,
    // so the up directions have to match as well.
    EXPECT_NEAR(glm::dot(t.Up(), camera.Up()), 1.0f, 1e-4f);
}

TEST_F(BuildingHealthBarTest, TurnsAgainWhenTheCameraOrTheBuildingMoves) {
    world.Step(1.0f / 60.0f);
    Engine::Transform& camera = Engine::CameraComponent::Main()->GetTransform();
    const Engine::Transform& t = bar->GetTransform();
    // Both transforms are captured by reference, so each call compares the rotations as they stand
    // at that moment.
    const auto expectParallel = [&](const char* after) {
        EXPECT_NEAR(glm::dot(t.Forward(), camera.Forward()), 1.0f, 1e-4f) << after;
        EXPECT_NEAR(glm::dot(t.Up(), camera.Up()), 1.0f, 1e-4f) << after;
    };
    camera.SetEulerAngles({30, -70, 0});
    world.Step(1.0f / 60.0f);
    expectParallel("the camera turned");
    // The bar hangs below the building and turns along with it, so it must correct its rotation
    // even though the camera has not moved.
    building->GetTransform().SetEulerAngles({0, 120, 0});
    world.Step(1.0f / 60.0f);
    expectParallel("the building turned");
    // Left alone, the bar keeps its rotation frame after frame.
    const glm::quat kept = t.Rotation();
    world.Step(1.0f / 60.0f);
    // The comparison is exact, without a tolerance, so even a tiny drift from working out the
    // rotation again would be noticed.
    EXPECT_EQ(t.Rotation(), kept);
}

}  // namespace
