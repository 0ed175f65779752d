#include "game/Core/Upgrades/UpgradeManager.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/platform/Log.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/World.h"

using namespace Engine;
using namespace Core::Upgrades;
using Core::Damageables::Units::UnitType;
using Core::Skills::SkillType;

namespace {

struct UpgradeManagerTest : ::testing::Test {
    World world;
    UpgradeManager* manager = nullptr;

    void SetUp() override {
        Assets::ClearCache();
        manager = Instantiate(*Assets::LoadTemplate("templates/services/UpgradeManager.json")).GetComponent<UpgradeManager>();
        ASSERT_NE(manager, nullptr);
    }
};

TEST_F(UpgradeManagerTest, DataFileHasOneEntryPerTypeAndTenLevelsAreALongGoal) {
    std::map<UnitType, int> units;
    for (const auto& entry : manager->UnitUpgrades()) ++units[entry.UnitType];
    std::map<SkillType, int> skills;
    for (const auto& entry : manager->SkillUpgrades()) ++skills[entry.SkillType];
    for (UnitType type : Core::Damageables::Units::AllUnitTypes) EXPECT_EQ(units[type], 1);
    for (SkillType type : Core::Skills::AllSkillTypes) EXPECT_EQ(skills[type], 1);
    for (const auto& entry : manager->UnitUpgrades()) {
        const UnitUpgrade& u = *entry.UnitUpgrade;
        EXPECT_EQ(u.MaxLevel(), 10);
        EXPECT_EQ(u.CurrentLevel(), 0);
        // Several wins' worth of money (the reward of level 10 is 750) for the full ten levels.
        EXPECT_GE(10 * u.InitialCost() + 45 * u.CostIncreasePerLevel(), 8 * 750);
    }
    EXPECT_EQ(&UpgradeManager::Instance(), manager);
}

TEST_F(UpgradeManagerTest, LookupGivesTheLiveUpgradeOfTheType) {
    auto tank = manager->GetUnitUpgradeByType(UnitType::Tank);
    ASSERT_NE(tank, nullptr);
    EXPECT_EQ(tank->InitialCost(), 400);
    tank->TryIncreaseCurrentLevel();
    EXPECT_EQ(manager->GetUnitUpgradeByType(UnitType::Tank)->CurrentLevel(), 1);
    EXPECT_EQ(manager->GetSkillUpgradeByType(SkillType::Nuke)->InitialCost(), 400);
}

TEST_F(UpgradeManagerTest, CapturedStateSharesTheLiveUpgrades) {
    const UpgradeManager::SaveData saved = manager->CaptureState();
    manager->GetUnitUpgradeByType(UnitType::Rifleman)->TryIncreaseCurrentLevel();
    manager->GetSkillUpgradeByType(SkillType::Airstrike)->TryIncreaseCurrentLevel();
    EXPECT_EQ(saved.unitUpgrades.size(), 6u);
    EXPECT_EQ(saved.unitUpgrades[0].UnitUpgrade->CurrentLevel(), 1);
    EXPECT_EQ(saved.skillUpgrades[0].SkillUpgrade->CurrentLevel(), 1);
}

TEST_F(UpgradeManagerTest, RestoreReplacesTheListsAndOldHoldersKeepStaleObjects) {
    auto before = manager->GetUnitUpgradeByType(UnitType::RocketMan);
    UpgradeManager::SaveData saved = manager->CaptureState();
    for (auto& entry : saved.unitUpgrades) {
        auto restored = std::make_shared<UnitUpgrade>(999, 1);
        restored->SetCurrentLevel(entry.UnitType == UnitType::RocketMan ? 7 : 2);
        entry.UnitUpgrade = restored;
    }
    manager->RestoreState(saved);
    auto after = manager->GetUnitUpgradeByType(UnitType::RocketMan);
    EXPECT_NE(after, before);
    EXPECT_EQ(after, saved.unitUpgrades[3].UnitUpgrade);
    EXPECT_EQ(after->CurrentLevel(), 7);
    EXPECT_EQ(after->InitialCost(), 999);
    EXPECT_EQ(before->CurrentLevel(), 0);
}

TEST_F(UpgradeManagerTest, RestoreOfADamagedSaveKeepsEveryTypeUsable) {
    UpgradeManager::SaveData saved;
    UnitUpgradeByType tank;
    tank.UnitType = UnitType::Tank;
    tank.UnitUpgrade->SetCurrentLevel(25);
    UnitUpgradeByType empty;
    empty.UnitType = UnitType::Rifleman;
    empty.UnitUpgrade = nullptr;
    saved.unitUpgrades = {tank, empty};
    Log::Capture log;
    manager->RestoreState(saved);
    EXPECT_EQ(manager->GetUnitUpgradeByType(UnitType::Tank)->CurrentLevel(), 10);
    ASSERT_NE(manager->GetUnitUpgradeByType(UnitType::Rifleman), nullptr);
    EXPECT_EQ(manager->GetUnitUpgradeByType(UnitType::Rifleman)->InitialCost(), 150) << "the configured one";
    for (SkillType type : Core::Skills::AllSkillTypes) EXPECT_NE(manager->GetSkillUpgradeByType(type), nullptr);
    EXPECT_TRUE(log.Contains("level 25 outside 0..10"));
    EXPECT_TRUE(log.Contains("has no data"));
}

TEST(UpgradeManager, MissingEntriesAreReportedWhenCreatedAndWhenLookedUp) {
    World world;
    Template asset{"templates/Upgrades.json", Json::parse(R"({"name":"U","components":[{"type":"Core.Upgrades.UpgradeManager",
        "fields":{"unitUpgrades":[{"UnitType":"Tank","UnitUpgrade":{"initialCost":5}}]}}]})")};
    Log::Capture log;
    auto* manager = Instantiate(asset).GetComponent<UpgradeManager>();
    EXPECT_TRUE(log.Contains("no upgrade for the unit type WarRobot"));
    EXPECT_TRUE(log.Contains("no upgrade for the skill type Supernova"));
    EXPECT_EQ(manager->GetUnitUpgradeByType(UnitType::Rifleman), nullptr);
    EXPECT_EQ(manager->GetUnitUpgradeByType(UnitType::Tank)->InitialCost(), 5);
}

TEST(UpgradeManager, ABadEntryInTheDataFileIsNamedInTheError) {
    World world;
    Template asset{"templates/Upgrades.json", Json::parse(R"({"name":"U","components":[{"type":"Core.Upgrades.UpgradeManager",
        "fields":{"unitUpgrades":[{"UnitType":"Dragon","UnitUpgrade":{}}]}}]})")};
    try {
        Instantiate(asset);
        FAIL() << "expected a DataError";
    } catch (const DataError& e) {
        EXPECT_NE(std::string(e.what()).find("unitUpgrades[0]"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("Dragon"), std::string::npos) << e.what();
    }
    EXPECT_EQ(world.ObjectCount(), 0u);
}

}  // namespace
