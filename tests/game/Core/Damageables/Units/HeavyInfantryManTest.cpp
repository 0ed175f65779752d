/*
 * Follows a heavy infantryman's three-shot burst through time, reading the target's health, the
 * muzzle flash and the attack state between steps. StartAttack fires the first shot at once and
 * stepping the world delivers the rest, so each test is a count of frames around the 0.133 s gap.
 * The cases are a living building, a target destroyed mid-burst, and a target that is dead but
 * still in the world.
 */
#include "UnitKindsTestWorld.h"

namespace KindTesting {
namespace {

using HeavyInfantryMan = KindTest;

TEST_F(HeavyInfantryMan, BurstOfThreeShotsOverFourTenthsOfASecond) {
    // With the siege bonus each shot does 7 x 1.5 = 10.5 damage.
    auto& gunner = Spawn<TestHeavyInfantry>(
        "HeavyInfantry", {0, 0, 0}, {{"damage", 7}, {"attackCooldown", 1.1}, {"hasBonusDamageAgainstBuildings", true}});
    auto& house = House({0, 0, 3});
    Engine::SceneObject& flash = gunner.Object().GetTransform().Find("Model/Jumping/Muzzle/MuzzleFlash")->Object();
    gunner.SetTarget(&house);
    gunner.StartAttack();

    // The first shot lands in the call, the next two 0.4 / 3 s apart, all with the siege bonus.
    EXPECT_FLOAT_EQ(house.CurrentHealth(), 200.0f - 10.5f);
    EXPECT_TRUE(flash.ActiveInHierarchy());
    Step(9);  // 0.15 s
    EXPECT_FLOAT_EQ(house.CurrentHealth(), 200.0f - 21.0f);
    Step(8);  // 0.283 s
    EXPECT_FLOAT_EQ(house.CurrentHealth(), 200.0f - 31.5f);
    EXPECT_TRUE(gunner.IsAttacking());
    // The attack lasts a full gap beyond the third shot, ending at 0.4 s, and only then does the
    // cooldown start.
    Step(8);  // 0.417 s
    EXPECT_FALSE(gunner.IsAttacking());
    EXPECT_FALSE(flash.ActiveInHierarchy());
    EXPECT_FLOAT_EQ(gunner.CurrentAttackCooldown(), 1.1f);
}

TEST_F(HeavyInfantryMan, BurstIsCutShortWhenTheTargetIsDestroyed) {
    auto& gunner = Spawn<TestHeavyInfantry>("HeavyInfantry", {0, 0, 0}, {{"damage", 7}, {"attackCooldown", 1.1}});
    Unit& target = Soldier(Side::Enemy, {0, 0, 3});
    Engine::SceneObject& flash = gunner.Object().GetTransform().Find("Model/Jumping/Muzzle/MuzzleFlash")->Object();
    gunner.SetTarget(&target);
    gunner.StartAttack();
    EXPECT_FLOAT_EQ(target.CurrentHealth(), 93.0f);
    world.DestroyImmediate(target.Object());

    // The second shot falls due after 0.133 s: both remaining shots are skipped at once.
    Step(7);
    EXPECT_TRUE(gunner.IsAttacking());
    // Nine frames are 0.15 s, just past the due time.
    Step(2);
    EXPECT_FALSE(gunner.IsAttacking());
    EXPECT_FALSE(flash.ActiveInHierarchy());
    EXPECT_FLOAT_EQ(gunner.CurrentAttackCooldown(), 1.1f);
}

TEST_F(HeavyInfantryMan, DeadTargetThatStillExistsTakesTheWholeBurstWithoutEffect) {
    auto& gunner = Spawn<TestHeavyInfantry>("HeavyInfantry", {0, 0, 0}, {{"damage", 7}});
    // With 5 health the first shot of 7 kills and leaves -2. The later shots must neither lower
    // that nor raise another health event.
    Unit& target = Soldier(Side::Enemy, {0, 0, 3}, 5.0f);
    int healthChanges = 0;
    target.OnHealthChanged.Subscribe(this, [&](float) { ++healthChanges; });
    gunner.SetTarget(&target);
    gunner.StartAttack();
    ASSERT_TRUE(target.Dead());

    Step(17);  // 0.283 s: the burst goes on at the fallen soldier
    EXPECT_TRUE(gunner.IsAttacking());
    Step(8);
    EXPECT_FALSE(gunner.IsAttacking());
    EXPECT_EQ(healthChanges, 1);
    EXPECT_FLOAT_EQ(target.CurrentHealth(), -2.0f);
}

}  // namespace
}  // namespace KindTesting
