/*
 * Checks the area effects that act on all damageables of one side within a sphere: damage and
 * freezing. Units and buildings are put at known distances from the origin, one call is made, and
 * the health or stun state left behind shows who was reached. The side passed in is the side that
 * gets hurt, whatever the method names suggest.
 */
#include "game/Core/UnitUtil.h"

#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/scene/World.h"
#include "game/Core/Damageables/Buildings/Building.h"
#include "support/TestWorld.h"
#include "tests/game/Core/Damageables/CombatTestSupport.h"

using namespace CombatTesting;
using Core::UnitUtil;

namespace {

struct UnitUtilTest : ::testing::Test {
    Engine::World world;
};

TEST_F(UnitUtilTest, AreaDamageHurtsOnlyTheNamedSideInsideTheSphere) {
    // The first three stand 1, 1 and 2 from the centre, inside the radius of 3; the last, at 10,
    // is on the named side but out of reach.
    TestUnit& player = MakeUnit(world, Side::Player, 100.0f, {1, 0, 0});
    TestUnit& enemy = MakeUnit(world, Side::Enemy, 100.0f, {-1, 0, 0});
    auto* building = Spawn(BuildingJson("DecorationBuilding", 100.0f, 0), {0, 0, 2})
                         .GetComponent<Core::Damageables::Buildings::Building>();
    TestUnit& farPlayer = MakeUnit(world, Side::Player, 100.0f, {10, 0, 0});

    UnitUtil::Instance().DealDamageToEnemiesInRadius(Side::Player, {0, 0, 0}, 30.0f, 3.0f);
    EXPECT_FLOAT_EQ(player.CurrentHealth(), 70.0f);
    EXPECT_FLOAT_EQ(enemy.CurrentHealth(), 100.0f);
    EXPECT_FLOAT_EQ(building->CurrentHealth(), 100.0f);
    EXPECT_FLOAT_EQ(farPlayer.CurrentHealth(), 100.0f);

    // The second sweep takes 30 from the enemy unit and the building alike, and the player's unit
    // stays at the 70 left by the first.
    UnitUtil::Instance().DealDamageToEnemiesInRadius(Side::Enemy, {0, 0, 0}, 30.0f, 3.0f);
    EXPECT_FLOAT_EQ(player.CurrentHealth(), 70.0f);
    EXPECT_FLOAT_EQ(enemy.CurrentHealth(), 70.0f);
    EXPECT_FLOAT_EQ(building->CurrentHealth(), 70.0f);
}

TEST_F(UnitUtilTest, EachShapeOnTheDamageablesOwnObjectCounts) {
    TestUnit& twoShapes = MakeUnit(world, Side::Enemy, 100.0f, {0, 0, 0});
    // A second shape beside the one the unit already has. Each is hit for 10, so 100 falls to 80.
    twoShapes.Object().AddComponent<Engine::SphereCollider>().radius = 0.5f;
    TestUnit& shapeOnChild = MakeUnit(world, Side::Enemy, 100.0f, {1, 0, 0}, glm::vec3(0.0f));
    Engine::SceneObject& child = world.CreateObject("Hitbox", &shapeOnChild.GetTransform());
    // The box lies inside the sphere, so distance is not what spares this unit.
    child.AddComponent<Engine::BoxCollider>();

    UnitUtil::Instance().DealDamageToEnemiesInRadius(Side::Enemy, {0, 0, 0}, 10.0f, 3.0f);
    EXPECT_FLOAT_EQ(twoShapes.CurrentHealth(), 80.0f) << "two shapes, two hits";
    EXPECT_FLOAT_EQ(shapeOnChild.CurrentHealth(), 100.0f) << "a shape on a child is not the damageable's";
}

TEST_F(UnitUtilTest, AKillInsideTheSweepDoesNotStopIt) {
    // Damage of 10 kills this one, with 5 health, while the other must still lose its 10 in the
    // same sweep.
    TestUnit& weak = MakeUnit(world, Side::Player, 5.0f, {0, 0, 0});
    TestUnit& strong = MakeUnit(world, Side::Player, 100.0f, {0.5f, 0, 0});
    int deaths = 0;
    Core::Damageables::Damageable::OnDamageableDeath(world).Subscribe(
        [&](Core::Damageables::Damageable&) { ++deaths; });
    // The death event fires from within this call, so its handlers run while the sweep is still
    // under way.
    UnitUtil::Instance().DealDamageToEnemiesInRadius(Side::Player, {0, 0, 0}, 10.0f, 2.0f);
    EXPECT_TRUE(weak.Dead());
    EXPECT_FLOAT_EQ(strong.CurrentHealth(), 90.0f);
    EXPECT_EQ(deaths, 1);
}

TEST_F(UnitUtilTest, FreezeStunsTheNamedSideForTheDuration) {
    TestUnit& player = MakeUnit(world, Side::Player, 100.0f, {1, 0, 0});
    TestUnit& enemy = MakeUnit(world, Side::Enemy, 100.0f, {-1, 0, 0});
    UnitUtil::Instance().FreezeEnemiesInRadius(Side::Enemy, {0, 0, 0}, 3.0f, 2.0f);
    EXPECT_TRUE(enemy.IsStunned());
    EXPECT_FALSE(player.IsStunned());
    // Runs 0.1 s past the 2 s freeze, so that the rounding to whole frames cannot decide the
    // result.
    Testing::StepSeconds(world, 2.1f);
    EXPECT_FALSE(enemy.IsStunned());
}

}  // namespace
