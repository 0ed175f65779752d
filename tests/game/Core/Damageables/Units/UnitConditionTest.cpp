/*
 * Puts units through upgrades, boosts, alerts, stuns, hops, death and level changes in a stepped
 * world and compares their stats, transforms and agent state with numbers worked out by hand.
 * Where a test has both sides, enemies and houses are placed before StartBattle and player units
 * after it. Direct calls such as Enhance, GetStunned and TakeDamage then alternate with
 * StepSeconds, whose lengths are picked to land just before or just after an effect should end.
 * Changing such a length or an effect's duration means adding up the test's timeline again.
 */
#include <gtest/gtest.h>

#include "UnitTestWorld.h"
#include "engine/render/AnimationPlayer.h"
#include "engine/scene/Transform.h"
#include "game/Core/Upgrades/UnitUpgrade.h"

using namespace UnitTesting;
using Core::Damageables::Units::UnitType;
using Testing::TestUnit;

namespace {

TEST_F(UnitTest, UpgradeLevelsRaiseAPlayerUnitOnlyAndFromTheFirstLevelOn) {
    // Set before any unit exists, so the enemy too is created with the upgrade already in place.
    Core::Upgrades::UpgradeManager::Instance().GetUnitUpgradeByType(UnitType::Rifleman)->SetCurrentLevel(3);
    const nlohmann::json base = {{"initialHealth", 100}, {"damage", 10}, {"attackCooldown", 1}, {"spawnCost", 4}};
    TestUnit& enemy = EnemySoldier({10, 0, 10}, base);
    StartBattle();

    TestUnit& upgraded = PlayerSoldier({0, 0, 0}, base);
    // Level 3 is worth 15 percent: health 100 to 115 and damage 10 to 11.5 go up, cooldown 1 to
    // 0.85 and cost 4 to 3.4 go down.
    EXPECT_FLOAT_EQ(upgraded.InitialHealth(), 115.0f);
    EXPECT_FLOAT_EQ(upgraded.CurrentHealth(), 115.0f);
    EXPECT_FLOAT_EQ(upgraded.Damage(), 11.5f);
    EXPECT_FLOAT_EQ(upgraded.AttackCooldown(), 0.85f);
    EXPECT_FLOAT_EQ(upgraded.SpawnCost(), 3.4f);

    nlohmann::json tank = base;
    tank["unitType"] = "Tank";  // level 0
    // Two reasons to stay at the base values: the first unit is on the wrong side, the second has
    // a type whose own level is still 0.
    for (const TestUnit* plain : {&enemy, &PlayerSoldier({0, 0, 5}, tank)}) {
        EXPECT_FLOAT_EQ(plain->InitialHealth(), 100.0f);
        EXPECT_FLOAT_EQ(plain->Damage(), 10.0f);
        EXPECT_FLOAT_EQ(plain->AttackCooldown(), 1.0f);
        EXPECT_FLOAT_EQ(plain->SpawnCost(), 4.0f);
    }
}

TEST_F(UnitTest, TheLevelBonusRaisesAnEnemyUnitsHealthAndDamageButNotItsPace) {
    TestUnit& enemy = EnemySoldier({0, 0, 0}, {{"initialHealth", 100}, {"damage", 10}, {"attackCooldown", 1}});
    // 0.06 adds 6 percent, 100 to 106 and 10 to 10.6. Current health rises along with initial
    // health, so the enemy is still at full health.
    enemy.ScaleEnemyDamageable(0.06f);
    EXPECT_FLOAT_EQ(enemy.InitialHealth(), 106.0f);
    EXPECT_FLOAT_EQ(enemy.CurrentHealth(), 106.0f);
    EXPECT_FLOAT_EQ(enemy.Damage(), 10.6f);
    EXPECT_FLOAT_EQ(enemy.AttackCooldown(), 1.0f);
    EXPECT_FLOAT_EQ(enemy.ScanForTargetRange(), 4.5f);
}

TEST_F(UnitTest, ABoostRoundsHealthAndDamageUpAndTakesTheHealthBackDownAfterwards) {
    StartBattle();
    // 51 is chosen because 51 x 1.6 = 81.6 is not whole, which brings the rounding into play.
    const nlohmann::json stats = {{"initialHealth", 51}, {"damage", 10}, {"attackCooldown", 1}};
    struct Case {
        float damageTaken;
        float healthAfter;
    };
    // Damage taken during the boost shrinks with it: 10 lost out of 82 ends up as 6 lost out of
    // 51.
    const Case cases[] = {{0.0f, 51.0f}, {10.0f, 45.0f}};  // 82 / 1.6 = 51.25; 72 / 1.6 = 45
    std::vector<TestUnit*> units;
    for (int i = 0; i < 2; ++i) units.push_back(&PlayerSoldier({i * 4.0f, 0, 0}, stats));

    // The arguments act as stat factor, scale and duration in seconds: stats change by 1.6, the
    // unit grows to 1.35 and the boost is over after 2 s.
    for (TestUnit* unit : units) unit->Enhance(1.6f, 1.35f, 2.0f);
    for (TestUnit* unit : units) {
        EXPECT_FLOAT_EQ(unit->CurrentHealth(), 82.0f);  // 81.6 to the nearest whole number
        // Initial health keeps its unboosted value, so current health stands above it while the
        // boost runs.
        EXPECT_FLOAT_EQ(unit->InitialHealth(), 51.0f);
        EXPECT_FLOAT_EQ(unit->Damage(), 16.0f);
        EXPECT_FLOAT_EQ(unit->AttackCooldown(), 1.0f / 1.6f);
    }
    for (int i = 0; i < 2; ++i) units[i]->TakeDamage(cases[i].damageTaken);
    StepSeconds(0.55f);
    EXPECT_NEAR(units[0]->GetTransform().LocalScale().x, 1.35f, 1e-4f);

    // 2.05 s after the boost began, just past its 2 s.
    StepSeconds(1.5f);
    for (int i = 0; i < 2; ++i) {
        EXPECT_FLOAT_EQ(units[i]->CurrentHealth(), cases[i].healthAfter);
        EXPECT_FLOAT_EQ(units[i]->Damage(), 10.0f);
        EXPECT_FLOAT_EQ(units[i]->AttackCooldown(), 1.0f);
    }
    // The scale is read half a second later than the stats, which leaves time for the unit to
    // shrink back.
    StepSeconds(0.55f);
    EXPECT_NEAR(units[0]->GetTransform().LocalScale().y, 1.0f, 1e-4f);
}

TEST_F(UnitTest, OverlappingBoostsCompoundAndTheLastToEndRestoresTheUnboostedUnit) {
    StartBattle();
    TestUnit& unit = PlayerSoldier({0, 0, 0}, {{"initialHealth", 1000}, {"damage", 10}, {"attackCooldown", 1}});
    unit.SetIsNotGrounded(true);  // stands still, attacks nothing
    unit.Enhance(1.6f, 1.35f, 2.0f);
    StepSeconds(1.0f);
    // Applied on top of the first boost, one second into it. The first ends at 2 s and the second
    // at 3 s on this test's clock.
    unit.Enhance(1.6f, 1.35f, 2.0f);
    EXPECT_FLOAT_EQ(unit.Damage(), 26.0f);  // 16 x 1.6 = 25.6
    EXPECT_FLOAT_EQ(unit.AttackCooldown(), 1.0f / 1.6f / 1.6f);

    StepSeconds(1.05f);  // the first has ended, the second still runs
    // Undoing one factor gives 26 / 1.6 = 16.25, expected as 16, and the next undo gives 10, so
    // the rounding on the way up leaves no remainder behind.
    EXPECT_FLOAT_EQ(unit.Damage(), 16.0f);
    EXPECT_FLOAT_EQ(unit.AttackCooldown(), 1.0f / 1.6f);
    // The scale does not compound as the stats do: it is 1.35 with one boost left, and the end of
    // the first boost must not shrink the unit early.
    EXPECT_NEAR(unit.GetTransform().LocalScale().x, 1.35f, 1e-4f);

    StepSeconds(1.6f);
    EXPECT_FLOAT_EQ(unit.Damage(), 10.0f);
    EXPECT_FLOAT_EQ(unit.AttackCooldown(), 1.0f);
    EXPECT_NEAR(unit.GetTransform().LocalScale().x, 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(unit.CurrentHealth(), 1000.0f);  // 1000 -> 1600 -> 2560 -> 1600 -> 1000
}

TEST_F(UnitTest, ABuildingHitAlertsEnemyUnitsForOneAndAHalfSecondsAndAlertsCompound) {
    // About 28 m from the enemy, so the alert reaches far beyond the 4.5 m scan range.
    auto& house = House({20, 0, 20}, {2, 2, 2}, 1000.0f);
    TestUnit& enemy = EnemySoldier({0, 0, 0});
    StartBattle();
    TestUnit& playerUnit = PlayerSoldier({-20, 0, -20}, {{"scanForTargetRange", 4.5}});
    playerUnit.SetIsNotGrounded(true);

    house.TakeDamage(1.0f);
    // Each hit multiplies the range by 1.7 and has its own 1.5 s clock: 4.5 to 7.65 after the
    // first, about 13 after the second.
    EXPECT_FLOAT_EQ(enemy.ScanForTargetRange(), 4.5f * 1.7f);
    StepSeconds(0.5f);
    house.TakeDamage(1.0f);
    EXPECT_FLOAT_EQ(enemy.ScanForTargetRange(), 4.5f * 1.7f * 1.7f);
    EXPECT_FLOAT_EQ(playerUnit.ScanForTargetRange(), 4.5f);

    StepSeconds(0.95f);  // 1.45 s after the first hit
    EXPECT_FLOAT_EQ(enemy.ScanForTargetRange(), 4.5f * 1.7f * 1.7f);
    StepSeconds(0.1f);
    EXPECT_FLOAT_EQ(enemy.ScanForTargetRange(), 4.5f * 1.7f);
    StepSeconds(0.5f);  // 1.55 s after the second hit
    EXPECT_FLOAT_EQ(enemy.ScanForTargetRange(), 4.5f);
}

TEST_F(UnitTest, ABarrageOfBuildingHitsWidensTheScanRangeToACapAndItComesBack) {
    auto& house = House({20, 0, 20}, {2, 2, 2}, 1.0e6f);
    TestUnit& enemy = EnemySoldier({0, 0, 0});
    StartBattle();
    float widest = 4.5f;
    // The cap is eight alerts at once: 4.5 x 1.7^8 is about 314. Multiplying step by step keeps
    // the float rounding close to that of a range raised alert by alert.
    for (int i = 0; i < 8; ++i) widest *= 1.7f;
    for (int frame = 0; frame < 30; ++frame) {  // 300 hits within half a second
        for (int hit = 0; hit < 10; ++hit) house.TakeDamage(1.0f);
        Step();
    }
    EXPECT_FLOAT_EQ(enemy.ScanForTargetRange(), widest);
    // Longer than 1.5 s after the last hit, so the last alert has run out too. Hits beyond the cap
    // must not narrow the range when they end, or it would fall below 4.5.
    StepSeconds(1.6f);
    EXPECT_FLOAT_EQ(enemy.ScanForTargetRange(), 4.5f);
}

TEST_F(UnitTest, AStunFreezesTheCooldownsAndTheAgentUntilItEnds) {
    // Harmless and with plenty of health, so neither side dies while the cooldown is being
    // watched.
    TestUnit& enemy = EnemySoldier({0, 0, 1.5f}, {{"initialHealth", 1000}, {"damage", 0}});
    StartBattle();
    TestUnit& unit = PlayerSoldier({0, 0, 0}, {{"attackCooldown", 1}, {"hitDelay", 0.1}});
    StepSeconds(0.3f);
    ASSERT_EQ(unit.attackFrames.size(), 1u);
    const float cooldown = unit.CurrentAttackCooldown();
    ASSERT_GT(cooldown, 0.5f);

    unit.GetStunned(1.0f);
    EXPECT_TRUE(unit.Agent()->IsStopped());
    StepSeconds(0.9f);
    EXPECT_TRUE(unit.IsStunned());
    // Compared exactly: not even one frame may be taken off the cooldown during the stun.
    EXPECT_EQ(unit.CurrentAttackCooldown(), cooldown);
    EXPECT_TRUE(unit.Agent()->IsStopped());

    StepSeconds(0.2f);
    EXPECT_FALSE(unit.IsStunned());
    EXPECT_FALSE(unit.Agent()->IsStopped());
    StepSeconds(0.1f);  // the frame after the end stops the agent again: the target is in range
    EXPECT_LT(unit.CurrentAttackCooldown(), cooldown - 0.05f);
    StepSeconds(1.0f);
    // The frozen cooldown resumes with what it had left, about 0.7 s, which allows one more attack
    // by now. Had it run on through the stun, a third would have fitted in.
    EXPECT_EQ(unit.attackFrames.size(), 2u);
    EXPECT_LT(enemy.CurrentHealth(), 1000.0f - 10.0f);
}

TEST_F(UnitTest, AnApproachThatEndsDuringAStunWaitsForTheStunToEndBeforeWalking) {
    House({0, 0, -15}, {2, 2, 2}, 1000.0f);  // behind it: a half turn of 0.5 s first
    StartBattle();
    TestUnit& unit = PlayerSoldier({0, 0, 0}, {{"scanForTargetRange", 1}});
    Step();
    ASSERT_TRUE(unit.IsRotating());
    // Comes in the first frame of the turn, so the turn ends while the unit is still stunned.
    unit.GetStunned(2.0f);

    StepSeconds(1.5f);  // the turn and the approach have ended meanwhile
    EXPECT_FALSE(unit.IsRotating());
    EXPECT_TRUE(unit.IsStunned());
    EXPECT_TRUE(unit.Agent()->IsStopped());
    EXPECT_LT(glm::length(unit.GetTransform().Position()), 0.01f) << "frozen in place";

    StepSeconds(1.5f);  // 1 s after the stun
    EXPECT_FALSE(unit.IsStunned());
    EXPECT_LT(unit.GetTransform().Position().z, -1.0f) << "off to the destination it was given";
}

TEST_F(UnitTest, ALandedUnitHopsAndAStunPausesTheHop) {
    StartBattle();
    TestUnit& hopper = PlayerSoldier({0, 0, 0});
    TestUnit& still = PlayerSoldier({4, 0, 0}, {{"isJumping", false}});
    // The hop moves this child of the model and not the unit itself, so its height is read as a
    // local position.
    const Engine::Transform& hop = *hopper.GetTransform().Find("Model/Jumping");
    const Engine::Transform& noHop = *still.GetTransform().Find("Model/Jumping");

    float highest = 0.0f;
    // One second of frames covers the delay before the hop and a peak. The peak can fall between
    // two frames, hence a lower bound of 0.8 under the limit of 0.9.
    for (int i = 0; i < 60; ++i) {
        Step();
        highest = std::max(highest, hop.LocalPosition().y);
        EXPECT_EQ(noHop.LocalPosition().y, 0.0f);
    }
    EXPECT_GT(highest, 0.8f);
    EXPECT_LE(highest, 0.9f + 1e-4f);

    hopper.GetStunned(0.5f);
    const float frozenAt = hop.LocalPosition().y;
    StepSeconds(0.4f);
    EXPECT_EQ(hop.LocalPosition().y, frozenAt);
    // 0.7 s after the stun began, so the hop has had 0.2 s to move on.
    StepSeconds(0.3f);
    EXPECT_NE(hop.LocalPosition().y, frozenAt);
}

TEST_F(UnitTest, AStunDuringTheHopDelayHoldsTheHopUntilItEndsAndNoLonger) {
    StartBattle();
    TestUnit& unit = PlayerSoldier({0, 0, 0});  // the hop begins 0.05 to 0.35 s after landing
    // Outlasts the longest delay of 0.35 s, so the hop always falls due while the unit is frozen.
    unit.GetStunned(0.5f);
    const Engine::Transform& hop = *unit.GetTransform().Find("Model/Jumping");
    StepSeconds(0.45f);
    EXPECT_EQ(hop.LocalPosition().y, 0.0f) << "a frozen unit does not hop";

    StepSeconds(0.1f);
    float highest = 0.0f;
    for (int i = 0; i < 60; ++i) {
        Step();
        highest = std::max(highest, hop.LocalPosition().y);
    }
    EXPECT_GT(highest, 0.8f) << "hopping after the stun";
}

TEST_F(UnitTest, ADeadUnitDoesNotStartHopping) {
    StartBattle();
    TestUnit& unit = PlayerSoldier({0, 0, 0});
    const Engine::Transform& hop = *unit.GetTransform().Find("Model/Jumping");
    unit.TakeDamage(1.0e6f);  // within the hop delay
    // Longer than the longest hop delay, yet shorter than the 0.6 s death clip after which the
    // unit is removed, so the hop reference is still valid.
    StepSeconds(0.5f);
    EXPECT_EQ(hop.LocalPosition().y, 0.0f);
}

TEST_F(UnitTest, ADeadUnitPlaysItsDeathClipLeavesThePlayerSideAndIsRemovedAfterTheClip) {
    StartBattle();
    TestUnit& unit = PlayerSoldier({0, 0, 0});
    int deaths = 0;
    Core::Damageables::Damageable::OnDamageableDeath(world).Subscribe([&](auto& dead) {
        EXPECT_EQ(&dead, &unit);
        ++deaths;
    });
    // The object is destroyed during the test, so it is watched through a Ref; a plain reference
    // would dangle.
    Engine::Ref<Engine::SceneObject> object(&unit.Object());

    unit.TakeDamage(150.0f);
    // No frame has passed: the event, the removal from the player's list and the death clip all
    // happen inside TakeDamage, while the object itself lives on.
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(player->Units().empty());
    EXPECT_EQ(unit.GetTransform().Find("Model")->Object().GetComponent<Engine::AnimationPlayer>()->CurrentClip(),
              "Death");
    StepSeconds(0.55f);
    EXPECT_TRUE(object.Exists());
    StepSeconds(0.1f);
    EXPECT_FALSE(object.Exists());
}

TEST_F(UnitTest, TheEndOfALevelTakesTheUnitsOffTheMeshAndPlayPutsThemBack) {
    StartBattle(Core::GameState::Playing);
    TestUnit& unit = PlayerSoldier({0, 0, 0});
    Step();
    ASSERT_TRUE(unit.Agent()->Enabled());
    // Agents follow the state inside SetState, with no step in between. Start alone leaves them
    // off; it takes Playing to bring them back.
    gameManager->SetState(Core::GameState::Lose);
    EXPECT_FALSE(unit.Agent()->Enabled());
    gameManager->SetState(Core::GameState::Start);
    EXPECT_FALSE(unit.Agent()->Enabled());
    gameManager->SetState(Core::GameState::Playing);
    EXPECT_TRUE(unit.Agent()->Enabled());
}

}  // namespace
