/*
 * Pins the arithmetic of upgrades: what each level costs, when buying stops, and how a level
 * changes strength, cooldown and spawn cost. Units and skills share the level and price rules, and
 * a stat grows by a fixed share of its base per level. The tests set a level directly or buy up to
 * it, then compare the results with values worked out by hand.
 */
#include "game/Core/Upgrades/Upgrade.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/Core/Upgrades/SkillUpgrade.h"
#include "game/Core/Upgrades/UnitUpgrade.h"

using namespace Core::Upgrades;

namespace {

TEST(Upgrade, NewUpgradeCostsItsInitialPriceAndChangesNoStat) {
    UnitUpgrade unit(150, 100);
    EXPECT_EQ(unit.CurrentLevel(), 0);
    EXPECT_EQ(unit.CurrentCost(), 150);
    EXPECT_FALSE(unit.IsMaxLevel());
    EXPECT_FLOAT_EQ(unit.GetStatFromCurrentLevel(80.0f), 80.0f);
    EXPECT_FLOAT_EQ(unit.GetAttackCooldownFromCurrentLevel(1.2f), 1.2f);
    EXPECT_FLOAT_EQ(unit.GetSpawnCostDecreaseFromCurrentLevel(10.0f), 10.0f);
    SkillUpgrade skill(300, 150);
    EXPECT_FLOAT_EQ(skill.GetStatFromCurrentLevel(40.0f), 40.0f);
}

TEST(Upgrade, TenPurchasesReachTheMaximumThenNothingMoreHappens) {
    UnitUpgrade unit(150, 100);
    std::vector<int> raised;
    // The event passes the new level, so the list also shows that a refused purchase raises
    // nothing.
    unit.OnCurrentLevelIncreased.Subscribe([&](int level) { raised.push_back(level); });
    int spent = 0;
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(unit.CurrentCost(), 150 + 100 * i);
        // The price has to be read before the purchase, as buying moves it on to the next level's:
        // 150, 250, up to 1050.
        spent += unit.CurrentCost();
        EXPECT_TRUE(unit.TryIncreaseCurrentLevel());
    }
    EXPECT_EQ(spent, 10 * 150 + 45 * 100);
    EXPECT_EQ(raised, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_TRUE(unit.IsMaxLevel());
    EXPECT_FALSE(unit.TryIncreaseCurrentLevel());
    EXPECT_EQ(unit.CurrentLevel(), 10);
    EXPECT_EQ(raised.size(), 10u);
}

TEST(Upgrade, LevelAboveTheMaximumFromDamagedDataNeverClimbs) {
    SkillUpgrade skill(300, 150);
    // SetCurrentLevel does not clamp, so 12 stays 12 over a maximum of 10. The maximum therefore
    // has to count as reached at any level from 10 up; a test for equality would let this one go
    // on climbing.
    skill.SetCurrentLevel(12);
    EXPECT_TRUE(skill.IsMaxLevel());
    EXPECT_FALSE(skill.TryIncreaseCurrentLevel());
    EXPECT_EQ(skill.CurrentLevel(), 12);
}

TEST(UnitUpgrade, LevelFourShrinksCostAndCooldownByTwentyPercent) {
    UnitUpgrade unit(150, 100);
    unit.SetCurrentLevel(4);
    // 4 levels * 0.05 = 0.2. Cost and cooldown are multiplied by 0.8 (10 to 8, 1.2 to 0.96) and
    // strength by 1.2 (100 to 120). The overload without an argument uses the separate rate
    // instead: 4 * 0.02 = 0.08.
    EXPECT_FLOAT_EQ(unit.GetStatRateFromCurrentLevel(), 0.2f);
    EXPECT_FLOAT_EQ(unit.GetSpawnCostDecreaseFromCurrentLevel(10.0f), 8.0f);
    EXPECT_FLOAT_EQ(unit.GetAttackCooldownFromCurrentLevel(1.2f), 0.96f);
    EXPECT_FLOAT_EQ(unit.GetStatFromCurrentLevel(100.0f), 120.0f);
    EXPECT_FLOAT_EQ(unit.GetSpawnCostDecreaseFromCurrentLevel(), 0.08f);
}

TEST(UnitUpgrade, LevelTenIsHalfTheCostAndOneAndAHalfTheStrength) {
    UnitUpgrade unit(150, 100);
    unit.SetCurrentLevel(10);
    EXPECT_FLOAT_EQ(unit.GetStatFromCurrentLevel(200.0f), 300.0f);
    EXPECT_FLOAT_EQ(unit.GetAttackCooldownFromCurrentLevel(2.0f), 1.0f);
    EXPECT_FLOAT_EQ(unit.GetSpawnCostDecreaseFromCurrentLevel(10.0f), 5.0f);
}

TEST(UnitUpgrade, TheSeparateSpawnCostRateChangesNoSpawnCost) {
    UnitUpgrade plain(150, 100, 0.05f, 0.02f);
    UnitUpgrade other(150, 100, 0.05f, 0.3f);
    plain.SetCurrentLevel(3);
    other.SetCurrentLevel(3);
    // Both give 12 * (1 - 3 * 0.05) = 10.2; a rate of 0.3 would have given 1.2.
    EXPECT_FLOAT_EQ(other.GetSpawnCostDecreaseFromCurrentLevel(12.0f),
                    plain.GetSpawnCostDecreaseFromCurrentLevel(12.0f));
    EXPECT_FLOAT_EQ(other.SpawnCostDecreasePerLevel(), 0.3f);
}

TEST(SkillUpgrade, RaisesDamageAndRadiusLinearly) {
    SkillUpgrade skill(300, 150, 0.1f);
    skill.SetCurrentLevel(3);
    EXPECT_FLOAT_EQ(skill.GetStatRateFromCurrentLevel(), 0.3f);
    // 50 * (1 + 3 * 0.1) = 65, whereas compounding would give 66.55.
    EXPECT_FLOAT_EQ(skill.GetStatFromCurrentLevel(50.0f), 65.0f);
}

}  // namespace
