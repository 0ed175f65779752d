/*
 * Checks the flamethrower's delayed hit, its splash on nearby units and when its flame is visible.
 * MakeFlamer stores the unit in the fixture, and both Burn and FlameShows read that pointer, so it
 * has to be called first. Burn then runs one whole attack, while the flame test drives the same
 * steps by hand to look at the states in between.
 */
#include "UnitKindsTestWorld.h"

namespace KindTesting {
namespace {

struct Flamethrower : KindTest {
    TestFlamethrower* flamer = nullptr;

    // A player flamethrower at the origin facing +z, with damage 12 and a 0.6 s cooldown.
    TestFlamethrower& MakeFlamer(float raycastRadius = 1.5f, bool siegeBonus = false) {
        flamer = &Spawn<TestFlamethrower>("Flamethrower", {0, 0, 0},
                                          {{"damage", 12},
                                           {"attackCooldown", 0.6},
                                           {"raycastRadius", raycastRadius},
                                           {"hasBonusDamageAgainstBuildings", siegeBonus}});
        return *flamer;
    }
    bool FlameShows() const {
        // Asks for activity in the hierarchy, so a switched-off parent of the flame also counts as
        // no flame.
        return flamer->Object().GetTransform().Find("Model/Jumping/Muzzle/Flame")->Object().ActiveInHierarchy();
    }
    // The whole attack: the flame burns attackCooldown before the hit.
    void Burn(Damageable& target) {
        flamer->SetTarget(&target);
        flamer->StartAttack();
        // Slightly longer than the 0.6 s cooldown, so the hit has landed and the unit is resting
        // when this returns.
        StepSeconds(0.62f);
    }
};

TEST_F(Flamethrower, SplashBurnsEachOtherOpposingUnitInTheFlameOnceAndTheTargetOnce) {
    MakeFlamer();
    Unit& target = Soldier(Side::Enemy, {0, 0, 2});
    Unit& besideA = Soldier(Side::Enemy, {1.0f, 0, 1.2f});
    Unit& besideB = Soldier(Side::Enemy, {-0.8f, 0, 2.4f});
    Unit& ally = Soldier(Side::Player, {0.8f, 0, 1.0f});
    // Stands 5 m to the side, well outside the 1.5 m cast radius, while the two soldiers beside
    // the target are within it.
    Unit& farAway = Soldier(Side::Enemy, {5.0f, 0, 1.0f});

    Burn(target);
    EXPECT_FLOAT_EQ(target.CurrentHealth(), 88.0f);  // reported by the cast too, burnt once
    EXPECT_FLOAT_EQ(besideA.CurrentHealth(), 88.0f);
    EXPECT_FLOAT_EQ(besideB.CurrentHealth(), 88.0f);
    EXPECT_FLOAT_EQ(ally.CurrentHealth(), 100.0f);
    EXPECT_FLOAT_EQ(farAway.CurrentHealth(), 100.0f);
    EXPECT_FLOAT_EQ(flamer->CurrentHealth(), flamer->InitialHealth());
    EXPECT_FALSE(flamer->IsAttacking());
    EXPECT_FLOAT_EQ(flamer->CurrentAttackCooldown(), 0.6f);
}

TEST_F(Flamethrower, NoSplashForBuildingsNorTheGroundAndNeverTheSiegeBonus) {
    MakeFlamer(1.5f, true);
    // 12 x 1.5 = 18 shows the bonus is active for this unit, yet the burnt house below loses only
    // the plain 12, from 200 to 188.
    ASSERT_FLOAT_EQ(flamer->DamageAgainst(House({-10, 0, -10}, glm::vec3(1.0f))), 18.0f) << "the bonus is on";
    // Its top lies at y = 0, right under the flame, so the ground is there for the cast to meet
    // although it is not damageable.
    Engine::SceneObject& ground = Wall({0, -0.5f, 0}, {40, 1, 40});
    ground.SetName("Ground");
    auto& targetHouse = House({0, 0, 2.5f}, glm::vec3(2.0f));
    auto& nextHouse = House({1.8f, 0, 0.5f}, glm::vec3(1.0f));
    Burn(targetHouse);
    EXPECT_FLOAT_EQ(targetHouse.CurrentHealth(), 188.0f);
    EXPECT_FLOAT_EQ(nextHouse.CurrentHealth(), 200.0f);
}

TEST_F(Flamethrower, FlameBurnsOnBetweenAttacksAndGoesOutOnANewApproach) {
    MakeFlamer();
    Unit& target = Soldier(Side::Enemy, {0, 0, 2});
    EXPECT_FALSE(FlameShows());
    flamer->SetTarget(&target);
    flamer->StartAttack();
    EXPECT_TRUE(FlameShows());
    EXPECT_TRUE(flamer->IsEffectTurnedOn());

    StepSeconds(1.0f);  // the hit, then resting
    EXPECT_FALSE(flamer->IsAttacking());
    EXPECT_TRUE(FlameShows());

    flamer->SetApproaching(true);  // walking to a new target
    Step();
    EXPECT_FALSE(FlameShows());
    EXPECT_FALSE(flamer->IsEffectTurnedOn());

    // Lit again by the next attack, and out once there is nothing left to burn.
    flamer->SetApproaching(false);
    flamer->StartAttack();
    EXPECT_TRUE(FlameShows());
    // Destroys the target while the flame is lit; the next step has to notice the loss and put the
    // flame out.
    world.DestroyImmediate(target.Object());
    Step();
    EXPECT_FALSE(FlameShows());
}

}  // namespace
}  // namespace KindTesting
