/*
 * Puts a booster trap under an enemy and then under a player unit. The enemy has to leave it
 * armed; the player unit uses it up in one frame and carries the boost until its time runs out.
 */
#include <gtest/gtest.h>

#include "TrapTestWorld.h"
#include "game/Core/Traps/BoosterTrap.h"

using namespace TrapTesting;
using Core::Traps::BoosterTrap;

namespace {

using BoosterTrapTest = TrapTest;

TEST_F(BoosterTrapTest, IgnoresEnemiesAndBoostsTheNextPlayerUnitThenIsGone) {
    BoosterTrap& booster = Trap<BoosterTrap>("Booster", {0, 0, 0});
    EXPECT_FLOAT_EQ(booster.BoostMultiplier(), 1.6f);
    EXPECT_FLOAT_EQ(booster.ScaleMultiplier(), 1.35f);
    EXPECT_FLOAT_EQ(booster.BoostDuration(), 2.0f);

    TestUnit& enemy = Soldier({0, 0, 0}, false);
    StepSeconds(0.6f);
    EXPECT_TRUE(Exists("Booster")) << "enemy units leave it in place";
    EXPECT_FLOAT_EQ(enemy.CurrentHealth(), 100.0f);
    EXPECT_FLOAT_EQ(enemy.Damage(), 10.0f);
    EXPECT_EQ(enemy.GetTransform().LocalScale(), glm::vec3(1.0f));

    TestUnit& unit = Soldier({0.3f, 0, 0});
    Step();
    EXPECT_FALSE(Exists("Booster"));
    // Health and damage are multiplied by 1.6, the cooldown is divided by it: 1 s becomes 0.625 s.
    EXPECT_FLOAT_EQ(unit.CurrentHealth(), 160.0f);
    EXPECT_FLOAT_EQ(unit.Damage(), 16.0f);
    EXPECT_FLOAT_EQ(unit.AttackCooldown(), 1.0f / 1.6f);
    // The size is read later than the other values, when the growth has had time to finish.
    StepSeconds(0.6f);
    EXPECT_NEAR(unit.GetTransform().LocalScale().x, 1.35f, 1e-4f);

    // Brings the time since the boost to 2.1 s.
    StepSeconds(1.5f);  // the boost has run its 2 s
    EXPECT_FLOAT_EQ(unit.CurrentHealth(), 100.0f);
    EXPECT_FLOAT_EQ(unit.Damage(), 10.0f);
    EXPECT_FLOAT_EQ(enemy.CurrentHealth(), 100.0f);
}

}  // namespace
