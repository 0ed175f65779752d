/*
 * Checks how a unit picks a target, turns, walks, attacks and gives up on what it cannot reach.
 * Soldiers, houses and closed yards are placed, the battle is started, and the world is stepped a
 * set time or until a condition holds. TestUnit exposes the state the checks need, above all the
 * frame number of each attack started. Many enemies have zero damage, so the unit under test
 * survives, and a small scan range sends it to buildings instead of soldiers.
 */
#include <gtest/gtest.h>

#include "UnitTestWorld.h"
#include "engine/scene/Transform.h"

using namespace UnitTesting;
using Testing::TestUnit;

namespace {

// Distance over the ground, leaving height out.
float Flat(glm::vec3 a, glm::vec3 b) {
    return glm::distance(glm::vec2{a.x, a.z}, glm::vec2{b.x, b.z});
}

// Angle between two directions over the ground. The clamp is needed because rounding can push the
// dot product of equal directions past 1, where acos gives NaN. Neither direction may be vertical,
// as nothing would be left to normalize.
float DegreesBetween(glm::vec3 a, glm::vec3 b) {
    a.y = b.y = 0.0f;
    return glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f)));
}

TEST_F(UnitTest, ATargetStraightAheadInRangeIsAttackedInTheFrameItIsAcquired) {
    EnemySoldier({0, 0, 1.5f}, {{"damage", 0}});
    StartBattle();
    TestUnit& unit = PlayerSoldier({0, 0, 0});

    // Acquiring the target, finding no turn necessary and starting the attack all have to happen
    // in this single step.
    Step();
    ASSERT_NE(unit.Target(), nullptr);
    EXPECT_FALSE(unit.IsRotating());
    ASSERT_EQ(unit.attackFrames.size(), 1u);
    EXPECT_EQ(unit.attackFrames[0], Frame());
    EXPECT_TRUE(unit.Agent()->IsStopped());
}

TEST_F(UnitTest, AQuarterTurnTakesAQuarterSecondAndTheAttackFollowsInTheNextFrame) {
    EnemySoldier({1.5f, 0, 0}, {{"damage", 0}});
    StartBattle();
    TestUnit& unit = PlayerSoldier({0, 0, 0});
    const Engine::Transform& model = *unit.GetTransform().Find("Model");

    Step();
    ASSERT_TRUE(unit.IsRotating());
    const double turnStart = world.GetTime().time;
    ASSERT_GT(StepUntil(1.0f,
                        [&] {
                            EXPECT_TRUE(unit.attackFrames.empty()) << "attacked while turning";
                            return !unit.IsRotating();
                        }),
              0);
    // 90 degrees in 0.25 s is a turn rate of 360 degrees a second; the tolerance is just over one
    // frame.
    EXPECT_NEAR(world.GetTime().time - turnStart, 0.25, FRAME * 1.01);
    EXPECT_LT(DegreesBetween(unit.LookRotation() * glm::vec3{0, 0, 1}, {1, 0, 0}), 0.01f);
    // The visible model may trail the look rotation, hence 10 degrees here against 0.01 above.
    EXPECT_LT(DegreesBetween(model.Forward(), {1, 0, 0}), 10.0f);

    Step();
    ASSERT_EQ(unit.attackFrames.size(), 1u);
    EXPECT_EQ(unit.attackFrames[0], Frame());
    EXPECT_TRUE(unit.Agent()->IsStopped());
}

TEST_F(UnitTest, APlayerUnitLooksForItsPriorityKindFirstWithinItsScanRange) {
    auto& house = House({5, 0, 0}, {2, 2, 2});  // its wall 4 m away
    auto& soldier = EnemySoldier({0, 0, -3}, {{"damage", 0}});
    StartBattle();

    // The soldier at 3 m is nearer than the house wall at 4 m, so the Buildings case shows that
    // the priority beats distance. An attack range of 1 keeps both out of reach.
    const std::pair<const char*, Core::Damageables::Damageable*> cases[] = {{"Buildings", &house}, {"Units", &soldier}};
    for (const auto& [priority, expected] : cases) {
        TestUnit& unit = PlayerSoldier({0, 0, 0}, {{"attackPriority", priority}, {"attackRange", 1}});
        Step();
        EXPECT_EQ(unit.Target(), expected) << priority;
        EXPECT_TRUE(unit.HasPriorityTarget()) << priority;
        // Removed at once, so the next case starts with a new unit at the same place.
        world.DestroyImmediate(unit.Object());
    }
}

TEST_F(UnitTest, AFallbackTargetIsReconsideredEveryTenthOfASecondAndAPriorityTargetIsKept) {
    auto& nearHouse = House({10, 0, 0}, {2, 2, 2});
    House({-14, 0, 0}, {2, 2, 2});
    TestUnit& first = EnemySoldier({0, 0, 25}, {{"damage", 0}});
    TestUnit& second = EnemySoldier({0, 0, -25}, {{"damage", 0}});
    StartBattle();
    TestUnit& unit = PlayerSoldier({0, 0, 0}, {{"attackRange", 3.5}});

    Step();
    // Both enemies start 25 m away, outside scan range, so the unit falls back to the nearer
    // house: its wall is 9 m off, the other's 13 m.
    EXPECT_EQ(unit.Target(), &nearHouse);
    EXPECT_FALSE(unit.HasPriorityTarget());

    // Within scan range right after a search: found by the next search, 0.1 s later.
    second.GetTransform().SetPosition(unit.GetTransform().Position() + glm::vec3{0, 0, -3});
    const int frames = StepUntil(1.0f, [&] { return unit.Target() == &second; });
    // 0.1 s is six frames at 60 a second, with one frame allowed either way.
    EXPECT_GE(frames, 5);
    EXPECT_LE(frames, 7);
    EXPECT_TRUE(unit.HasPriorityTarget());

    // An enemy earlier in the enemy's list comes near: no search while the target lives.
    first.GetTransform().SetPosition(unit.GetTransform().Position() + glm::vec3{0, 0, 3});
    StepSeconds(1.0f);
    EXPECT_EQ(unit.Target(), &second);

    // The death is enough to allow a new search: the next step takes the other enemy, without
    // waiting for the body's removal.
    second.TakeDamage(1000.0f);
    Step();
    EXPECT_EQ(unit.Target(), &first);
    EXPECT_TRUE(unit.HasPriorityTarget());
}

TEST_F(UnitTest, AnEnemyUnitWithNoPlayerUnitInScanRangeStandsStill) {
    TestUnit& enemy = EnemySoldier({0, 0, 0});
    StartBattle();
    TestUnit& far = PlayerSoldier({0, 0, 8});
    far.SetIsNotGrounded(true);  // still falling: it stays where it is

    const glm::vec3 start = enemy.GetTransform().Position();
    // At 8 m the player unit goes unnoticed for two seconds; moved to 4 m below, it is found
    // within two steps.
    StepSeconds(2.0f);
    EXPECT_EQ(enemy.Target(), nullptr);
    EXPECT_LT(Flat(enemy.GetTransform().Position(), start), 1e-3f);
    EXPECT_FALSE(enemy.Agent()->HasPath());

    far.GetTransform().SetPosition({0, 0, 4});
    Step(2);
    EXPECT_EQ(enemy.Target(), &far);
}

TEST_F(UnitTest, ADeadTargetIsAttackedWithoutEffectUntilItIsRemoved) {
    TestUnit& enemy = EnemySoldier({0, 0, 1.5f}, {{"initialHealth", 10}, {"damage", 0}});
    StartBattle();
    TestUnit& unit = PlayerSoldier({0, 0, 0}, {{"attackCooldown", 0.1}, {"hitDelay", 0.05}});

    ASSERT_GT(StepUntil(2.0f, [&] { return enemy.Dead(); }), 0);
    const double diedAt = world.GetTime().time;
    const std::size_t attacksBefore = unit.attackFrames.size();
    const float health = enemy.CurrentHealth();
    Engine::Ref<TestUnit> corpse(&enemy);
    float lastHealthSeen = health;
    ASSERT_GT(StepUntil(2.0f,
                        [&] {
                            // The Ref is tested before each read because the body disappears
                            // during this wait; the last value read is kept for the check
                            // afterwards.
                            if (corpse) lastHealthSeen = corpse->CurrentHealth();
                            return unit.Target() == nullptr;
                        }),
              0);
    EXPECT_FALSE(corpse) << "removed after its death clip";
    EXPECT_NEAR(world.GetTime().time - diedAt, 0.6, 2 * FRAME);  // the length of its death clip
    // A cooldown of 0.1 s and a hit delay of 0.05 s make a cycle of about 0.15 s, so the 0.6 s of
    // the death clip leave ample time for two more attacks.
    EXPECT_GE(unit.attackFrames.size(), attacksBefore + 2);
    EXPECT_EQ(lastHealthSeen, health);  // the hits on the dead target changed nothing

    const std::size_t attacksAtRemoval = unit.attackFrames.size();
    // With the only enemy gone there is nothing left to choose, so the attack count must stand
    // still.
    StepSeconds(1.0f);
    EXPECT_EQ(unit.attackFrames.size(), attacksAtRemoval);
    EXPECT_EQ(unit.Target(), nullptr);
}

TEST_F(UnitTest, WalksAroundNothingToTheClosestBuildingAndAttacksItFromItsRange) {
    auto& house = House({0, 0, 12}, {4, 3, 4}, 1000.0f);
    StartBattle();
    TestUnit& unit = PlayerSoldier({0, 0, -10}, {{"attackRange", 2}, {"scanForTargetRange", 1}});

    ASSERT_GT(StepUntil(15.0f, [&] { return !unit.attackFrames.empty(); }), 0);
    const glm::vec3 at = unit.GetTransform().Position();
    // The house's near wall is at z = 10, so a range of 2 puts the unit near z = 8 when it first
    // attacks.
    EXPECT_GT(at.z, 7.0f);
    EXPECT_LE(glm::distance(at, house.GetClosestPointTo(at)), 2.0f);
    EXPECT_TRUE(unit.Agent()->IsStopped());
    StepSeconds(3.0f);
    EXPECT_LT(house.CurrentHealth(), 1000.0f);
    EXPECT_LT(glm::distance(unit.GetTransform().Position(), at), 0.1f);
}

TEST_F(UnitTest, AGoalOutOfReachIsReplacedByAMeshPointNearItAndTheUnitWalksAsFarAsItCan) {
    auto& house = House({15, 0, 0}, {2, 2, 2}, 1000.0f);
    Yard({15, 0, 0}, 6.0f);  // every path to the house ends short
    StartBattle();
    TestUnit& unit = PlayerSoldier({0, 0, 0}, {{"attackRange", 2}, {"scanForTargetRange", 1}});

    Step();
    ASSERT_EQ(unit.Target(), &house);
    ASSERT_GT(StepUntil(1.0f, [&] { return !unit.IsRotating(); }), 0);
    // The house wall is at x = 14, so this is 14 - 1.813, about x = 12.19.
    const glm::vec3 wanted{14.0f - 0.98f * 1.85f, 0, 0};  // just inside the attack range
    const auto goal = unit.Agent()->Destination();
    ASSERT_TRUE(goal.has_value());
    // The goal has to differ from the wanted point, which shows it was replaced, yet stay within 2
    // m of it.
    EXPECT_GT(Flat(*goal, wanted), 1e-4f);
    EXPECT_LT(Flat(*goal, wanted), 2.0f);
    EXPECT_GT(goal->x, 9.5f);  // inside the yard

    StepSeconds(6.0f);
    const glm::vec3 at = unit.GetTransform().Position();
    // The unit ends outside the yard, more than 5 m from the house wall, so with a range of 2 it
    // never gets to attack.
    EXPECT_GT(at.x, 7.0f);
    EXPECT_LT(at.x, 8.6f);
    EXPECT_TRUE(unit.attackFrames.empty());
    EXPECT_EQ(house.CurrentHealth(), 1000.0f);
}

TEST_F(UnitTest, AGoalDeepInsideAnObstacleSendsTheUnitToTheClosestReachablePoint) {
    // A tower in the middle of a solid 12 m block: no mesh point lies within a metre of the goal.
    auto& tower = House({15, 0, 0}, {2, 2, 2}, 1000.0f);
    // The block spans x = 9 to 21. A goal just short of the tower's wall at x = 14 is therefore
    // some 3 m inside it.
    Obstacle({15, 0, 0}, {12, 3, 12});
    StartBattle();
    TestUnit& unit = PlayerSoldier({0, 0, 0}, {{"attackRange", 2}, {"scanForTargetRange", 1}});

    Step();
    ASSERT_EQ(unit.Target(), &tower);
    StepSeconds(6.0f);
    const glm::vec3 at = unit.GetTransform().Position();
    EXPECT_GT(at.x, 7.5f);  // at the block's near face (x = 9, less the agent's clearance)
    EXPECT_LT(at.x, 9.0f);
    EXPECT_LT(std::abs(at.z), 1.0f);
}

TEST_F(UnitTest, AClosestBuildingThatCannotBeReachedGivesWayToTheNextOne) {
    // The closest house stands in a closed yard; a farther one stands in the open.
    auto& walledIn = House({12, 0, 0}, {2, 2, 2}, 1000.0f);
    auto& open = House({-16, 0, 0}, {2, 2, 2}, 1000.0f);
    Yard({12, 0, 0}, 4.0f);
    StartBattle();
    TestUnit& unit = PlayerSoldier({0, 0, 0}, {{"attackRange", 2}, {"scanForTargetRange", 1}});

    Step();
    // The walled-in house is chosen first, its wall being 11 m away against 15 m for the open one.
    // Only after failing to get there does the unit change its target.
    ASSERT_EQ(unit.Target(), &walledIn);
    ASSERT_GT(StepUntil(20.0f, [&] { return !unit.attackFrames.empty(); }), 0);
    EXPECT_EQ(unit.Target(), &open);
    StepSeconds(2.0f);
    EXPECT_LT(open.CurrentHealth(), 1000.0f);
    EXPECT_EQ(walledIn.CurrentHealth(), 1000.0f);
}

// An enemy penned in a yard: the unit stands at its wall, well short of its attack range (2)
// or just short of it (3) every time it tries.
struct PennedEnemy : UnitTest, ::testing::WithParamInterface<float> {};

TEST_P(PennedEnemy, AnEnemyInRangeThatCannotBeReachedGivesWayToABuilding) {
    // The short scan range keeps this enemy from noticing the player unit.
    TestUnit& penned = EnemySoldier({8, 0, 0}, {{"scanForTargetRange", 0.5}});
    auto& house = House({-12, 0, 0}, {2, 2, 2}, 1000.0f);
    Yard({8, 0, 0}, 3.0f);
    StartBattle();
    TestUnit& unit = PlayerSoldier({0, 0, 0}, {{"attackRange", GetParam()}, {"scanForTargetRange", 10}});

    Step();
    ASSERT_EQ(unit.Target(), &penned);
    // The wait ends at the first attack of all, so the check below also shows that the penned
    // enemy was never attacked.
    ASSERT_GT(StepUntil(20.0f, [&] { return !unit.attackFrames.empty(); }), 0);
    EXPECT_EQ(unit.Target(), &house);
}

INSTANTIATE_TEST_SUITE_P(AttackRanges, PennedEnemy, ::testing::Values(2.0f, 3.0f));

TEST_F(UnitTest, TheSiegeBonusIsForBuildingsOfAnyKindOnly) {
    auto& house = House({10, 0, 10}, {2, 2, 2});
    TestUnit& enemy = EnemySoldier({-10, 0, -10});
    StartBattle();
    TestUnit& siege = PlayerSoldier({0, 0, 0}, {{"damage", 10}, {"hasBonusDamageAgainstBuildings", true}});
    TestUnit& plain = PlayerSoldier({3, 0, 0}, {{"damage", 10}});
    // Siege damage against a house is 10 times 1.5, or 15. The other two checks take away one
    // condition each: the building, then the bonus flag.
    EXPECT_FLOAT_EQ(siege.DamageAgainst(house), 15.0f);
    EXPECT_FLOAT_EQ(siege.DamageAgainst(enemy), 10.0f);
    EXPECT_FLOAT_EQ(plain.DamageAgainst(house), 10.0f);
}

}  // namespace
