/*
 * Exercises the health, death, stun, scaling and closest-point rules of a damageable through
 * TestUnit objects placed in a real engine world. The plain fixture can subscribe to a unit's
 * health and death events and to the world-wide death event, so a test compares the health left
 * with what was announced. The stun fixture builds its own unit with an ice child and moves time
 * by stepping the world. Each test gets a fresh fixture, so worlds and counters are not shared
 * between tests.
 */
#include "game/Core/Damageables/Damageable.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/SceneRenderers.h"
#include "engine/scene/World.h"
#include "support/TestWorld.h"
#include "tests/game/Core/Damageables/CombatTestSupport.h"

using namespace CombatTesting;

namespace {

struct DamageableTest : ::testing::Test {
    Engine::World world;
    std::vector<float> ratios;
    int deaths = 0;
    int globalDeaths = 0;

    // Subscribes only after MakeUnit has activated the unit, so ratios holds just the changes a
    // test causes itself. The world-wide handler expects every death to be this unit's, so a test
    // using this must not kill another unit in the same world.
    TestUnit& Watched(float health) {
        TestUnit& unit = MakeUnit(world, Side::Enemy, health, {0, 0, 0});
        unit.OnHealthChanged.Subscribe([this](float r) { ratios.push_back(r); });
        unit.OnDeath.Subscribe([this] { ++deaths; });
        Damageable::OnDamageableDeath(world).Subscribe([this, &unit](Damageable& d) {
            EXPECT_EQ(&d, &unit);
            ++globalDeaths;
        });
        return unit;
    }
};

TEST_F(DamageableTest, AHitThatLeavesZeroKillsAndOneThatLeavesALittleDoesNot) {
    struct Case {
        float damage;
        bool dies;
    };
    // Death comes at zero or below, with no tolerance: 100 - 99.999 leaves about 0.001 and the
    // unit lives.
    for (const Case c : {Case{100.0f, true}, Case{99.999f, false}, Case{40.0f, false}}) {
        TestUnit& unit = MakeUnit(world, Side::Player, 100.0f, {0, 0, 0});
        unit.TakeDamage(c.damage);
        EXPECT_EQ(unit.Dead(), c.dies) << "damage " << c.damage;
        EXPECT_FLOAT_EQ(unit.CurrentHealth(), 100.0f - c.damage);
    }
}

TEST_F(DamageableTest, OverkillReportsANegativeRatioAndDiesOnce) {
    TestUnit& unit = Watched(100.0f);
    unit.TakeDamage(150.0f);
    EXPECT_TRUE(unit.Dead());
    // Health is not clamped at zero: 100 - 150 = -50, and the reported ratio is -50 / 100 = -0.5.
    EXPECT_FLOAT_EQ(unit.CurrentHealth(), -50.0f);
    ASSERT_EQ(ratios.size(), 1u);
    EXPECT_FLOAT_EQ(ratios[0], -0.5f);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(globalDeaths, 1);
}

TEST_F(DamageableTest, HitsAfterDeathChangeAndRaiseNothing) {
    TestUnit& unit = Watched(50.0f);
    unit.TakeDamage(50.0f);
    // The killing hit has already reported its own ratio, so the list is emptied to catch only
    // what later hits raise.
    ratios.clear();
    for (int i = 0; i < 3; ++i) unit.TakeDamage(10.0f);
    // Negative damage heals a living unit, but it must not bring a dead one back: health stays at
    // 0 instead of rising to 500.
    unit.TakeDamage(-500.0f);
    EXPECT_FLOAT_EQ(unit.CurrentHealth(), 0.0f);
    EXPECT_TRUE(ratios.empty());
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(globalDeaths, 1);
}

TEST_F(DamageableTest, NegativeDamageHealsPastFullHealth) {
    TestUnit& unit = Watched(100.0f);
    unit.TakeDamage(-20.0f);
    EXPECT_FLOAT_EQ(unit.CurrentHealth(), 120.0f);
    EXPECT_FLOAT_EQ(ratios.back(), 1.2f);
    EXPECT_FALSE(unit.Dead());
}

// A unit with an ice overlay child, created at full health.
struct DamageableStunTest : DamageableTest {
    TestUnit* unit = nullptr;
    Engine::SceneObject* ice = nullptr;

    void SetUp() override {
        Engine::SceneObject& object = world.CreateObject("Frozen");
        // Kept inactive while the side, health and ice are set, because activation is what fills
        // health from the configured value and hides the ice.
        object.SetActive(false);
        ice = &world.CreateObject("Ice", &object.GetTransform());
        unit = &object.AddComponent<TestUnit>();
        unit->Configure(Side::Enemy, 80.0f);
        unit->SetIce(ice->AddComponent<Engine::MeshRenderer>());
        object.SetActive(true);
    }
};

TEST_F(DamageableStunTest, CreationFillsHealthAndHidesTheIce) {
    EXPECT_FLOAT_EQ(unit->CurrentHealth(), 80.0f);
    EXPECT_FALSE(ice->ActiveSelf());
    EXPECT_FALSE(unit->IsStunned());
}

TEST_F(DamageableStunTest, OverlappingStunsEndWithTheFirst) {
    unit->GetStunned(3.0f);
    EXPECT_TRUE(unit->IsStunned());
    EXPECT_TRUE(ice->ActiveSelf());
    // The first stun runs from 0 to 3 s and the second, given at 2 s, would run to 5 s. The checks
    // fall at 2.9, 3.1, 4.6 and 5.6 s, so the last one also covers the moment the second stun's
    // own end has passed.
    Testing::StepSeconds(world, 2.0f);
    unit->GetStunned(3.0f);
    Testing::StepSeconds(world, 0.9f);
    EXPECT_TRUE(unit->IsStunned()) << "t = 2.9";
    Testing::StepSeconds(world, 0.2f);
    EXPECT_FALSE(unit->IsStunned()) << "t = 3.1: the first stun's end unfreezes";
    EXPECT_FALSE(ice->ActiveSelf());
    Testing::StepSeconds(world, 1.5f);
    EXPECT_FALSE(unit->IsStunned()) << "t = 4.6: the second stun does not freeze again";
    Testing::StepSeconds(world, 1.0f);
    EXPECT_FALSE(unit->IsStunned());
}

TEST_F(DamageableStunTest, AStunEndDoesNotOutliveItsObject) {
    unit->GetStunned(1.0f);
    world.Destroy(unit->Object());
    // Steps past the 1 s mark at which the stun would have ended, with its unit already destroyed.
    Testing::StepSeconds(world, 1.5f);
    EXPECT_EQ(world.FindByName("Frozen"), nullptr);
}

TEST_F(DamageableTest, ScalingRefillsToTheRaisedHealth) {
    TestUnit& unit = Watched(100.0f);
    unit.TakeDamage(60.0f);
    // Raises the initial health to 100 x 1.2 = 120 and refills to it; the 40 health left after the
    // hit is replaced, not scaled to 48.
    unit.ScaleEnemyDamageable(0.2f);
    EXPECT_FLOAT_EQ(unit.InitialHealth(), 120.0f);
    EXPECT_FLOAT_EQ(unit.CurrentHealth(), 120.0f);
    EXPECT_FLOAT_EQ(ratios.back(), 1.0f);
}

TEST_F(DamageableTest, ClosestPointIsOnTheBoundsOrThePointItselfInside) {
    // The 4 x 2 x 6 box around (10, 0, 0) spans x 8 to 12, y -1 to 1 and z -3 to 3. The origin is
    // therefore clamped to x = 8, and (20, 9, 9) to the corner (12, 1, 3).
    TestUnit& unit = MakeUnit(world, Side::Enemy, 100.0f, {10, 0, 0}, {4, 2, 6});
    const glm::vec3 inside{11, 0.5f, -2};
    const glm::vec3 got = unit.GetClosestPointTo(inside);
    EXPECT_NEAR(glm::distance(got, inside), 0.0f, 1e-4f);
    const glm::vec3 wall = unit.GetClosestPointTo({0, 0, 0});
    EXPECT_NEAR(wall.x, 8.0f, 1e-3f);
    EXPECT_NEAR(wall.y, 0.0f, 1e-3f);
    EXPECT_NEAR(wall.z, 0.0f, 1e-3f);
    const glm::vec3 corner = unit.GetClosestPointTo({20, 9, 9});
    EXPECT_NEAR(glm::distance(corner, glm::vec3(12, 1, 3)), 0.0f, 1e-3f);
}

TEST_F(DamageableTest, WithoutAShapeItIsMeasuredFromItsPosition) {
    // A zero box size makes MakeUnit leave the collider out.
    TestUnit& unit = MakeUnit(world, Side::Enemy, 100.0f, {3, 0, 4}, glm::vec3(0.0f));
    EXPECT_EQ(unit.GetClosestPointTo({0, 0, 0}), glm::vec3(3, 0, 4));
}

}  // namespace
