/*
 * Covers a rocket launch, where the attack itself is over within StartAttack and the rocket
 * carries the damage to the target afterwards. The tests therefore read the attack state and the
 * new rocket straight after the call, then step the world to see the hit and the launch flash
 * going off.
 */
#include "UnitKindsTestWorld.h"

#include "game/Core/Damageables/Units/UnitProjectile.h"

namespace KindTesting {
namespace {

using RocketMan = KindTest;

TEST_F(RocketMan, FiresOneRocketFromTheMuzzleAndRestsInTheSameCall) {
    auto& rocketMan = Spawn<TestRocketMan>(
        "RocketMan", {0, 0, 0}, {{"damage", 15}, {"attackCooldown", 2.0}, {"hasBonusDamageAgainstBuildings", true}});
    Unit& enemy = Soldier(Side::Enemy, {0, 0, 6});
    rocketMan.SetTarget(&enemy);
    rocketMan.StartAttack();

    EXPECT_FALSE(rocketMan.IsAttacking());
    EXPECT_FLOAT_EQ(rocketMan.CurrentAttackCooldown(), 2.0f);
    auto rockets = world.FindObjectsOfType<Units::UnitProjectile>();
    ASSERT_EQ(rockets.size(), 1u);
    // No step has run since the launch, so the rocket must still be exactly at the muzzle.
    const glm::vec3 muzzle = rocketMan.MuzzleTransform()->Position();
    EXPECT_NEAR(glm::distance(rockets[0]->GetTransform().Position(), muzzle), 0.0f, 1e-4f);
    EXPECT_EQ(rockets[0]->GetSide(), Side::Player);
    // The rocket reports the plain 15. The bonus shows only in the health lost on impact.
    EXPECT_FLOAT_EQ(rockets[0]->Damage(), 15.0f);

    Engine::SceneObject& flash = rocketMan.Object().GetTransform().Find("Model/Jumping/Muzzle/LaunchFlash")->Object();
    EXPECT_TRUE(flash.ActiveInHierarchy());
    StepSeconds(0.6f);
    // The siege bonus raises the rocket's damage against a soldier too: 15 x 1.5 = 22.5 -> 22.
    EXPECT_FLOAT_EQ(enemy.CurrentHealth(), 78.0f);
    // The flash goes off after its own duration and a tenth of a second.
    EXPECT_FALSE(flash.ActiveInHierarchy());
}

TEST_F(RocketMan, LaunchFlashGoesOffAfterItsDurationAndATenth) {
    auto& rocketMan = Spawn<TestRocketMan>("RocketMan", {0, 0, 0});
    Unit& enemy = Soldier(Side::Enemy, {0, 0, 20});
    rocketMan.SetTarget(&enemy);
    rocketMan.StartAttack();
    Engine::SceneObject& flash = rocketMan.Object().GetTransform().Find("Model/Jumping/Muzzle/LaunchFlash")->Object();
    const float flashDuration = flash.GetComponent<Engine::ParticleEffect>()->Duration();
    // Stops two frames short of the moment the flash is due to go off. The three further steps
    // then end one frame past it, leaving room for rounding on both sides.
    StepSeconds(flashDuration + 0.1f - 2 * FRAME);
    EXPECT_TRUE(flash.ActiveInHierarchy());
    Step(3);
    EXPECT_FALSE(flash.ActiveInHierarchy());
}

}  // namespace
}  // namespace KindTesting
