/*
 * Lets a soldier step on a mine that others already stand around, then checks who was hurt. The
 * first step proves that standing inside the damage radius doesn't set the mine off; moving one
 * soldier onto it does, within a single frame. After that only the burst effect remains, and it
 * clears itself away.
 */
#include <gtest/gtest.h>

#include "TrapTestWorld.h"
#include "game/Core/Damageables/Buildings/DecorationBuilding.h"
#include "game/Core/Traps/LandMine.h"
#include "tests/game/Core/Damageables/CombatTestSupport.h"

using namespace TrapTesting;
using Core::Traps::LandMine;

namespace {

using LandMineTest = TrapTest;

TEST_F(LandMineTest, HurtsEveryUnitOfBothSidesInItsRadiusButNoBuildingAndIsGone) {
    LandMine& mine = Trap<LandMine>("Mine", {0, 0, 0});
    ASSERT_EQ(mine.Damage(), 100);
    ASSERT_FLOAT_EQ(mine.DamageRadius(), 2.5f);
    // With 300 health the units survive a hit of 100, and a second explosion would show as 100
    // instead of 200.
    TestUnit& stepper = Soldier({5, 0, 0}, true, 300);
    TestUnit& friendNear = Soldier({0, 0, -2.0f}, true, 300);
    // The distance is sqrt(1.8 * 1.8 + 1) = 2.06, inside the radius of 2.5.
    TestUnit& enemyNear = Soldier({-1.8f, 0, 1.0f}, false, 300);
    TestUnit& outside = Soldier({3.5f, 0, 0}, true, 300);
    // At 2.2 m the house is within the radius too, so only its being a building spares it.
    auto& house = *CombatTesting::Spawn(CombatTesting::BuildingJson("DecorationBuilding", 100, 0), {0, 0, 2.2f})
                       .GetComponent<Core::Damageables::Buildings::DecorationBuilding>();
    Step();
    EXPECT_TRUE(Exists("Mine")) << "nothing has stepped on it yet";

    // Moves the soldier from 5 m away to 0.2 m from the centre.
    stepper.GetTransform().SetPosition({0.2f, 0, 0});
    Step();
    EXPECT_FLOAT_EQ(stepper.CurrentHealth(), 200.0f);
    EXPECT_FLOAT_EQ(friendNear.CurrentHealth(), 200.0f);
    EXPECT_FLOAT_EQ(enemyNear.CurrentHealth(), 200.0f);
    EXPECT_FLOAT_EQ(outside.CurrentHealth(), 300.0f);
    EXPECT_FLOAT_EQ(house.CurrentHealth(), 100.0f);
    EXPECT_FALSE(Exists("Mine"));

    Engine::SceneObject* burst = world.FindByName("MineBurst");
    ASSERT_NE(burst, nullptr);
    EXPECT_LT(glm::distance(burst->GetTransform().Position(), glm::vec3(0, 0.5f, 0)), 1e-5f);
    EXPECT_LT(glm::distance(burst->GetTransform().Forward(), glm::vec3(0, 1, 0)), 1e-5f) << "it bursts upward";
    EXPECT_TRUE(burst->GetComponent<Engine::ParticleEffect>()->IsPlaying());

    StepSeconds(2.0f);  // the burst's duration and half a second
    EXPECT_FALSE(Exists("MineBurst"));
    EXPECT_FLOAT_EQ(stepper.CurrentHealth(), 200.0f) << "it went off once";
}

}  // namespace
