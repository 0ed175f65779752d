/*
 * Fires one supernova at a mixed group and checks both of its effects: damage with separate
 * factors for units and buildings, and a stun that wears off. The damage is read right after
 * Activate, then time is stepped to just before and just after the end of the freeze.
 */
#include <gtest/gtest.h>

#include "SkillKindsTestWorld.h"
#include "game/Core/Skills/Supernova.h"

using namespace SkillTesting;
using Core::Skills::Supernova;

namespace {

using SupernovaTest = SkillKindTest;

TEST_F(SupernovaTest, UnitsTakeTheUnitFactorOthersTheBuildingFactorAndEveryoneHitIsFrozen) {
    // The factors differ from each other and from 1, so a mix-up shows: an enemy loses 10 * 1.5 =
    // 15 and the turret 10 * 3 = 30.
    Supernova& nova = Skill<Supernova>("Supernova", {{"damage", 10},
                                                     {"radius", 4},
                                                     {"damageMultiplierToBuildings", 3},
                                                     {"damageMultiplierToUnits", 1.5},
                                                     {"unitFreezeDuration", 1.5}});
    EXPECT_EQ(nova.SkillType(), Core::Skills::SkillType::Supernova);
    TestUnit& enemy = Soldier({1, 0, 0}, false);
    // With 10 health this one can't survive a hit of 15.
    TestUnit& weak = Soldier({-1, 0, 1}, false, 10);
    TestUnit& own = Soldier({0, 0, -1}, true);
    ProjectileTurret& turret = Turret({0, 0, 3});
    Step();

    nova.Activate({0, 0, 0});
    EXPECT_FLOAT_EQ(enemy.CurrentHealth(), 85.0f);
    EXPECT_FLOAT_EQ(turret.CurrentHealth(), 270.0f);
    EXPECT_TRUE(enemy.IsStunned());
    EXPECT_TRUE(turret.IsStunned());
    EXPECT_TRUE(weak.Dead());
    EXPECT_TRUE(weak.IsStunned()) << "the stun follows even a killing hit";
    EXPECT_FLOAT_EQ(own.CurrentHealth(), 100.0f);
    EXPECT_FALSE(own.IsStunned());
    // One tap for the blast, though three targets were hit.
    EXPECT_EQ(HeavyTaps(), 1);
    Engine::SceneObject* blast = world.FindByName("SupernovaBlast");
    ASSERT_NE(blast, nullptr);
    EXPECT_LT(glm::distance(blast->GetTransform().Position(), glm::vec3(0, 1, 0)), 1e-5f);

    // The two steps end at 1.45 s and 1.55 s, on either side of the freeze of 1.5 s.
    StepSeconds(1.45f);
    EXPECT_TRUE(enemy.IsStunned());
    EXPECT_TRUE(turret.IsStunned());
    StepSeconds(0.1f);
    EXPECT_FALSE(enemy.IsStunned());
    EXPECT_FALSE(turret.IsStunned());
}

}  // namespace
