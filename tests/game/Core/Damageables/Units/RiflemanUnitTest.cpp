/*
 * Checks a rifleman's single delayed shot: StartAttack shows the flash at once, and the damage
 * follows about a tenth of a second later. Steps on either side of that moment show that nothing
 * lands early and that the attack then ends with its cooldown set. A second test removes the
 * target during the delay.
 */
#include "UnitKindsTestWorld.h"

#include "engine/render/SceneRenderers.h"

namespace KindTesting {
namespace {

using RiflemanUnit = KindTest;

// `expectedLoss` is the health the target must lose to one shot of 10 damage. Only bonus and
// building together give 10 x 1.5 = 15.
struct SiegeCase {
    bool siegeBonus;
    bool targetIsBuilding;
    float expectedLoss;
};

TEST_F(RiflemanUnit, ShotLandsATenthOfASecondAfterTheFlashWithTheSiegeBonusOnlyAgainstBuildings) {
    for (const SiegeCase c : {SiegeCase{true, true, 15.0f}, SiegeCase{true, false, 10.0f},
                              SiegeCase{false, true, 10.0f}, SiegeCase{false, false, 10.0f}}) {
        SCOPED_TRACE(::testing::Message() << "siege " << c.siegeBonus << ", building " << c.targetIsBuilding);
        auto& rifleman = Spawn<TestRifleman>(
            "Rifleman", {0, 0, 0},
            {{"damage", 10}, {"attackCooldown", 0.9}, {"hasBonusDamageAgainstBuildings", c.siegeBonus}});
        // The casts give both branches the common base type that the conditional operator needs.
        Damageable& target = c.targetIsBuilding ? static_cast<Damageable&>(House({0, 0, 3}))
                                                : static_cast<Damageable&>(Soldier(Side::Enemy, {0, 0, 3}));
        // Read before the attack, because a house and a soldier need not start with the same
        // health.
        const float before = target.CurrentHealth();
        rifleman.SetTarget(&target);
        rifleman.StartAttack();

        auto* flash = rifleman.Object().GetTransform().Find("Model/Jumping/Muzzle/MuzzleFlash");
        ASSERT_NE(flash, nullptr);
        EXPECT_TRUE(flash->Object().ActiveInHierarchy());
        EXPECT_TRUE(rifleman.IsAttacking());
        Step(5);  // 0.083 s
        EXPECT_FLOAT_EQ(target.CurrentHealth(), before);
        // Seven frames in all are 0.117 s, just past the delay.
        Step(2);
        EXPECT_FLOAT_EQ(before - target.CurrentHealth(), c.expectedLoss);
        EXPECT_FALSE(rifleman.IsAttacking());
        EXPECT_FLOAT_EQ(rifleman.CurrentAttackCooldown(), 0.9f);
        // The flash stays on for the next shot to replay.
        EXPECT_TRUE(flash->Object().ActiveInHierarchy());

        world.DestroyImmediate(rifleman.Object());
        world.DestroyImmediate(target.Object());
    }
}

TEST_F(RiflemanUnit, AttackOnATargetGoneBeforeTheShotEndsNormally) {
    auto& rifleman = Spawn<TestRifleman>("Rifleman", {0, 0, 0}, {{"attackCooldown", 0.7}});
    Unit& target = Soldier(Side::Enemy, {0, 0, 3});
    rifleman.SetTarget(&target);
    rifleman.StartAttack();
    world.DestroyImmediate(target.Object());
    // Eight frames, 0.133 s, carry the attack past its shot with no target left. The cooldown must
    // still be set.
    Step(8);
    EXPECT_FALSE(rifleman.IsAttacking());
    EXPECT_FLOAT_EQ(rifleman.CurrentAttackCooldown(), 0.7f);
}

}  // namespace
}  // namespace KindTesting
