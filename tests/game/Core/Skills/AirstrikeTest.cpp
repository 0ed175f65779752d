/*
 * Fires an airstrike straight through Activate, without input or aiming, and reads the result off
 * the health of the units around the tapped point. The fixture supplies a standing field and a
 * skill that has already run its first frame, so a hit can be checked right after the call with no
 * further stepping. One test covers who is hurt and by how much, the other what firing does to the
 * skill's own state.
 */
#include <gtest/gtest.h>

#include "SkillKindsTestWorld.h"
#include "game/Core/Skills/Airstrike.h"

using namespace SkillTesting;
using Core::Skills::Airstrike;

namespace {

using AirstrikeTest = SkillKindTest;

TEST_F(AirstrikeTest, HitsEnemyUnitsWithItsDamageAndBuildingsTwiceAsHardButNeverOwnUnits) {
    // The soldiers have 100 health and the turret 300, so a damage of 10 leaves an enemy at 90 and
    // the turret, hit for 10 * 2, at 280.
    Airstrike& strike = Skill<Airstrike>("Airstrike", {{"damage", 10}, {"radius", 4}});
    EXPECT_EQ(strike.SkillType(), Core::Skills::SkillType::Airstrike);
    TestUnit& enemyA = Soldier({1, 0, 0}, false);
    TestUnit& enemyB = Soldier({-1, 0, 1}, false);
    // At 7 m this enemy stands outside the radius of 4 and shows that the radius limits the hit.
    TestUnit& enemyFar = Soldier({7, 0, 0}, false);
    TestUnit& own = Soldier({0, 0, -1}, true);
    ProjectileTurret& turret = Turret({0, 0, 3});
    Step();

    strike.Activate({0, 0, 0});
    EXPECT_FLOAT_EQ(enemyA.CurrentHealth(), 90.0f);
    EXPECT_FLOAT_EQ(enemyB.CurrentHealth(), 90.0f);
    EXPECT_FLOAT_EQ(turret.CurrentHealth(), 280.0f);
    EXPECT_FLOAT_EQ(enemyFar.CurrentHealth(), 100.0f);
    EXPECT_FLOAT_EQ(own.CurrentHealth(), 100.0f);
    EXPECT_FALSE(own.IsStunned());
    EXPECT_EQ(HeavyTaps(), 1);

    Engine::SceneObject* blast = world.FindByName("AirstrikeExplosion");
    ASSERT_NE(blast, nullptr);
    EXPECT_LT(glm::distance(blast->GetTransform().Forward(), glm::vec3(0, 1, 0)), 1e-5f) << "it points up";
}

TEST_F(AirstrikeTest, ATapOnEmptyGroundStillUsesTheChargeAndGivesItsFeedback) {
    Airstrike& strike = Skill<Airstrike>("Airstrike");
    TestUnit& enemy = Soldier({0, 0, 0}, false);
    int activations = 0;
    strike.OnActivated.Subscribe([&] { ++activations; });
    // The charge and the three flags get values that firing has to change, so the checks below
    // can't pass on leftovers.
    strike.SetCurrentFillAmount(0.7f);
    strike.SetCanSkillBeUsed(true);
    strike.SetSelected(true);
    strike.SetIsInUse(true);

    // About 35 m from the only enemy, so nothing is hit.
    strike.Activate({25, 0, 25});
    EXPECT_EQ(activations, 1);
    EXPECT_FLOAT_EQ(strike.CurrentFillAmount(), 0.0f);
    EXPECT_FALSE(strike.CanSkillBeUsed());
    EXPECT_FALSE(strike.Selected());
    EXPECT_FALSE(strike.IsInUse());
    EXPECT_EQ(HeavyTaps(), 1);
    EXPECT_FLOAT_EQ(enemy.CurrentHealth(), 100.0f);
}

}  // namespace
