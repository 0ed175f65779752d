/*
 * Checks how a skill charges from damage to the enemy side, when it announces that it is ready,
 * and how a tap fires it. The charge is the share of enemy health destroyed and the skill is ready
 * at 0.5; the normalized value sent to the bar is that share divided by 0.5. Skill() makes an
 * instance with listeners attached, and Destroy and Tap step the world because damage and touches
 * are picked up by per-frame updates.
 */
#include "game/Core/Skills/Skill.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/game/Core/UnitSpawnerTestWorld.h"

namespace {

// The enemy side holds 1000 health: the base's 500 and the tower's 500.
struct SkillTest : SpawnTesting::BattleTest {
    std::vector<float> fills;
    int ready = 0;
    int activated = 0;

    SpawnTesting::TestStrike& Skill(Engine::Json fields = Engine::Json::object()) {
        auto& skill = MakeSkill(std::move(fields));
        // The listeners are attached before the first frame, so events raised during setup are
        // recorded too.
        skill.OnFillAmountChanged.Subscribe([this](float f) { fills.push_back(f); });
        skill.OnSkillReady.Subscribe([this] { ++ready; });
        skill.OnActivated.Subscribe([this] { ++activated; });
        Step();
        return skill;
    }
    // Damage reaches the charge in the enemy side's next per-frame update.
    void Destroy(Core::Damageables::Damageable& target, float health) {
        target.TakeDamage(health);
        Step();
    }
    void Select(Core::Skills::Skill& skill) {
        skill.SetSelected(true);
        skill.SetIsInUse(true);
    }
    // Press and release each get their own frame, so the skill sees the finger go down and then
    // lift; it fires on the lift.
    void Tap(glm::vec2 pixel) {
        Press(pixel);
        Step();
        Release();
        Step();
    }
};

TEST_F(SkillTest, ASkillUsableFromTheStartIsReadyWithAFullBarButNeverAnnouncesIt) {
    auto& skill = Skill({{"canBeUsedImmediately", true}});
    EXPECT_TRUE(skill.CanSkillBeUsed());
    EXPECT_FLOAT_EQ(skill.CurrentFillAmount(), 0.5f);
    ASSERT_FALSE(fills.empty());
    // The bar gets the normalized value: 0.5 / 0.5 = 1.
    EXPECT_FLOAT_EQ(fills.front(), 1.0f);
    EXPECT_EQ(ready, 0);
    EXPECT_FALSE(skill.Selected());
}

TEST_F(SkillTest, HalfTheEnemyDestroyedMakesTheSkillReadyExactlyOnceAndTheChargeGoesOnPastIt) {
    auto& skill = Skill();
    EXPECT_FALSE(skill.CanSkillBeUsed());
    EXPECT_FLOAT_EQ(skill.CurrentFillAmount(), 0.0f);
    fills.clear();
    Step();
    EXPECT_EQ(fills, std::vector<float>{0.0f}) << "a frame without damage still writes the charge";

    Destroy(*tower, 250);
    // 250 of 1000 health is a charge of 0.25, half of the 0.5 needed.
    EXPECT_FLOAT_EQ(skill.CurrentFillAmountNormalized(), 0.5f);
    EXPECT_EQ(ready, 0);
    Destroy(*base, 250);
    EXPECT_FLOAT_EQ(skill.CurrentFillAmount(), 0.5f);
    EXPECT_EQ(ready, 1);
    EXPECT_TRUE(skill.CanSkillBeUsed());

    Select(skill);
    Destroy(*tower, 200);
    // In total 700 of 1000 is destroyed, and 0.7 / 0.5 = 1.4, so the value is not capped at 1.
    EXPECT_FLOAT_EQ(skill.CurrentFillAmountNormalized(), 1.4f) << "charging goes on while aiming";
    EXPECT_FLOAT_EQ(fills.back(), 1.4f);
    Step(10);
    EXPECT_EQ(ready, 1);
}

TEST_F(SkillTest, ATapIntoEmptySkyKeepsTheSkillSelectedAndTheNextTapOnTheGroundFiresIt) {
    auto& skill = Skill({{"canBeUsedImmediately", true}});
    // The finger goes down before the skill is selected, so holding it and lifting it later must
    // not count as aiming.
    Press(glm::vec3{0, 0, 10});
    Step();
    Select(skill);
    Step(5);
    EXPECT_EQ(activated, 0) << "a finger already down is not a tap";
    Release();
    Step();

    Tap(glm::vec2{540, 4});
    EXPECT_EQ(activated, 0);
    EXPECT_TRUE(skill.Selected());
    EXPECT_TRUE(skill.IsInUse());

    fills.clear();
    const glm::vec3 aimed = GroundUnder(glm::vec3{-6, 0, 12});
    Tap(ScreenOf(glm::vec3{-6, 0, 12}));
    EXPECT_EQ(activated, 1);
    ASSERT_EQ(skill.firedAt.size(), 1u);
    EXPECT_NEAR(glm::distance(skill.firedAt[0], aimed), 0.0f, 1e-4f);
    EXPECT_FALSE(skill.Selected());
    EXPECT_FALSE(skill.IsInUse());
    EXPECT_FALSE(skill.CanSkillBeUsed());
    EXPECT_FLOAT_EQ(skill.CurrentFillAmount(), 0.0f);
    // Several events may have arrived since the list was cleared, so the zero is looked for
    // anywhere in it.
    EXPECT_NE(std::find(fills.begin(), fills.end(), 0.0f), fills.end()) << "the bar was told of the empty charge";

    Tap(ScreenOf(glm::vec3{-6, 0, 12}));
    EXPECT_EQ(activated, 1) << "fired once; it charges again";
}

TEST_F(SkillTest, FiringEmptiesTheChargeBeforeTheHitSoTheHitStartsTheNextCharge) {
    auto& skill = Skill({{"canBeUsedImmediately", true}});
    Destroy(*base, 100);
    // The charge starts at 0.5 and 100 of 1000 damage adds 0.1.
    ASSERT_FLOAT_EQ(skill.CurrentFillAmount(), 0.6f) << "a surplus over the requirement";
    float chargeAtHit = -1.0f;
    // Runs when the skill hits. It records the charge at that moment and deals damage that should
    // count towards the next charge.
    skill.effect = [&](const glm::vec3&) {
        chargeAtHit = skill.CurrentFillAmount();
        tower->TakeDamage(300);
    };
    Select(skill);
    Tap(ScreenOf(glm::vec3{0, 0, 0}));
    ASSERT_EQ(activated, 1);
    Step();  // the lift fired it; the enemy side's next update counts the hit
    EXPECT_FLOAT_EQ(chargeAtHit, 0.0f);
    // 300 of 1000 gives 0.3. Carrying over the surplus of 0.1 would give 0.4 instead.
    EXPECT_NEAR(skill.CurrentFillAmount(), 0.3f, 1e-6f) << "the surplus is lost; the hit's own 30 % counts";
    EXPECT_FALSE(skill.CanSkillBeUsed());
    // 0.3 stays under 0.5, so the threshold is not crossed and nothing is announced.
    EXPECT_EQ(ready, 0);
}

}  // namespace
