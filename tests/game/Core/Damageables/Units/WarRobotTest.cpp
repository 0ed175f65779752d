/*
 * Fires the robot's beam from a small test battlefield and checks when its damage lands, what the
 * beam points at and how the legs turn. A shot begins with SetTarget and then StartAttack, and
 * lands only after a delay, so the tests step frames between the two moments. They read the beam,
 * the glow, the target's health and the leg rotation straight from the spawned robot.
 */
#include "UnitKindsTestWorld.h"

#include <glm/gtc/quaternion.hpp>

namespace KindTesting {
namespace {

using WarRobot = KindTest;

TEST_F(WarRobot, BeamStaysOnThePointTheTargetStoodWhenItFired) {
    auto& robot = Spawn<TestWarRobot>("WarRobot", {0, 0, 0}, {{"damage", 90}, {"attackCooldown", 2.0}});
    Unit& target = Soldier(Side::Enemy, {0, 0, 6}, 200.0f);
    Engine::LineRenderer& beam = *robot.Beam();
    Engine::SceneObject& glow = robot.Object().GetTransform().Find("Model/Upper/LaserSpawn/BeamStart")->Object();
    const glm::vec3 emitter = robot.Object().GetTransform().Find("Model/Upper/LaserSpawn")->Position();
    EXPECT_FALSE(beam.Enabled());

    robot.SetTarget(&target);
    robot.StartAttack();
    EXPECT_TRUE(beam.Enabled());
    EXPECT_TRUE(glow.ActiveInHierarchy());
    EXPECT_TRUE(robot.IsAttacking());
    EXPECT_EQ(CountNamed("BeamEnd"), 1);

    Step(6);
    target.GetTransform().SetPosition({2, 0, 6});  // steps aside during the shot
    // 18 frames in, the shot is still under way. The damage falls within the next four, so a
    // changed delay must stay between 0.3 s and 0.367 s.
    Step(12);                                      // 0.3 s
    EXPECT_EQ(beam.points[0], emitter);
    EXPECT_EQ(beam.points[1], glm::vec3(0, 0, 6));
    EXPECT_FLOAT_EQ(target.CurrentHealth(), 200.0f);

    Step(4);  // 0.367 s
    EXPECT_FLOAT_EQ(target.CurrentHealth(), 110.0f);
    EXPECT_FALSE(beam.Enabled());
    EXPECT_FALSE(glow.ActiveInHierarchy());
    EXPECT_FALSE(robot.IsAttacking());
    EXPECT_FLOAT_EQ(robot.CurrentAttackCooldown(), 2.0f);
}

TEST_F(WarRobot, LaserNeverDealsTheSiegeBonusAndHitsEvenIfTheRobotDiesMeanwhile) {
    auto& robot =
        Spawn<TestWarRobot>("WarRobot", {0, 0, 0}, {{"damage", 90}, {"hasBonusDamageAgainstBuildings", true}});
    auto& house = House({0, 0, 5}, glm::vec3(2.0f));
    robot.SetTarget(&house);
    robot.StartAttack();
    Step(6);
    robot.TakeDamage(100000.0f);
    EXPECT_TRUE(robot.Object().GetTransform().Find("Model/WreckFire")->Object().ActiveInHierarchy());
    // With the six frames before, this makes 0.4 s, past the moment the damage lands.
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(house.CurrentHealth(), 110.0f);
}

TEST_F(WarRobot, LegsSpinWhileThePlayGoesOnWalkingOrFrozen) {
    auto& robot = Spawn<TestWarRobot>("WarRobot", {0, 0, 0}, {{"legsRotateSpeed", 45}});
    const Engine::Transform& legs = *robot.Object().GetTransform().Find("Model/Legs");
    const glm::quat start = legs.LocalRotation();
    StepSeconds(1.0f);
    // q and -q are the same rotation, so a dot product of 1 or -1 means the legs have not turned.
    EXPECT_FLOAT_EQ(glm::abs(glm::dot(legs.LocalRotation(), start)), 1.0f);

    gameManager->SetState(Core::GameState::Playing);
    // The stun outlasts the second that follows, so the robot is frozen for the whole turn of 45
    // degrees.
    robot.GetStunned(5.0f);
    StepSeconds(1.0f);
    const glm::quat expected = start * glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0));
    EXPECT_NEAR(glm::abs(glm::dot(legs.LocalRotation(), expected)), 1.0f, 1e-5f);
}

}  // namespace
}  // namespace KindTesting
