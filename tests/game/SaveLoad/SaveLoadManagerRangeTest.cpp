// Values in the save file that no play produces (a flipped bit, a hand-edited file): each one
// gives way to its configured or new-game value with one log line, the rest of the file is
// restored, and the next save writes the sane values.
#include <gtest/gtest.h>

#include "SaveLoadFixture.h"
#include "engine/io/Object.h"
#include "engine/platform/Log.h"
#include "game/SaveLoad/GameManagerRecord.h"
#include "game/SaveLoad/UpgradeManagerRecord.h"

using namespace SaveLoadTesting;
using Core::Damageables::Units::UnitType;
using Core::Skills::SkillType;
using Engine::Log;
using Engine::Nrbf::Object;

namespace {

// The saved upgrade of the given type in the upgrade manager's record.
Object& SavedUpgrade(const Object& record, const char* list, const char* typeMember, int type,
                     const char* upgradeMember) {
    for (const auto& entry : record.getObjectList(list).items) {
        if (entry->getInt32(typeMember) == type) return entry->getObject(upgradeMember);
    }
    throw std::runtime_error("no saved upgrade of that type");
}

}  // namespace

TEST_F(SaveLoadManagerTest, ValuesOutOfTheirRangeAreReplacedOneByOneAndTheRestIsRestored) {
    MakeProgressAndSave();
    Upgrades().GetUnitUpgradeByType(UnitType::RocketMan)->TryIncreaseCurrentLevel();
    GoToBackground();
    auto root = ReadSave();
    Engine::Nrbf::Dictionary& progress = *root->at(ServicesId()).dictionaryPtr();
    progress.set("Core.GameManager", SaveLoad::GameManagerRecord::From({83'886'083, 2, "Level3", false, 1, true}));
    const Object& upgrades = root->at(UpgradesId()).asDictionary().at("Core.Upgrades.UpgradeManager").asObject();
    SavedUpgrade(upgrades, "unitUpgrades", "UnitType", static_cast<int>(UnitType::Tank), "UnitUpgrade")
        .set("Upgrade+initialCost", -2'147'483'248);
    SavedUpgrade(upgrades, "skillUpgrades", "SkillType", static_cast<int>(SkillType::Nuke), "SkillUpgrade")
        .set("statIncreasePerLevel", 1.7e37f);
    SavedUpgrade(upgrades, "unitUpgrades", "UnitType", static_cast<int>(UnitType::WarRobot), "UnitUpgrade")
        .set("Upgrade+maxLevel", 5000);
    upgrades.getObjectList("unitUpgrades").items.front()->set("UnitType", 9);
    WriteSave(root);

    Log::Capture log;
    StartApp();
    EXPECT_TRUE(log.Contains("Progress restored"));
    EXPECT_TRUE(log.Contains("Saved level 83886083 is outside 1..100000; set to 3"));
    EXPECT_TRUE(log.Contains("Saved unit upgrade of Tank is out of range (initialCost -2147483248"));
    EXPECT_TRUE(log.Contains("Saved skill upgrade of Nuke is out of range (statIncreasePerLevel 1.7e+37"));
    EXPECT_TRUE(log.Contains("Saved unit upgrade of WarRobot is out of range (maxLevel 5000"));
    EXPECT_TRUE(log.Contains("Saved unit upgrade of unknown type 9 is ignored"));
    EXPECT_EQ(Game().CurrentLevel(), 3);
    EXPECT_EQ(Game().CurrentSceneName(), "Level3");
    EXPECT_EQ(Money().Money(), 1234);
    const auto tank = Upgrades().GetUnitUpgradeByType(UnitType::Tank);
    EXPECT_EQ(tank->InitialCost(), 400);
    EXPECT_EQ(tank->CurrentLevel(), 0);
    EXPECT_FLOAT_EQ(Upgrades().GetSkillUpgradeByType(SkillType::Nuke)->StatIncreasePerLevel(), 0.05f);
    EXPECT_EQ(Upgrades().GetUnitUpgradeByType(UnitType::WarRobot)->MaxLevel(), 10);
    // The saved values of the sound entries stand.
    EXPECT_EQ(Upgrades().GetUnitUpgradeByType(UnitType::RocketMan)->CurrentLevel(), 1);
    // The first entry (the rifleman's) had its type changed: the configured rifleman takes its place.
    EXPECT_EQ(Upgrades().GetUnitUpgradeByType(UnitType::Rifleman)->CurrentLevel(), 0);
    EXPECT_EQ(Upgrades().UnitUpgrades().size(), 6u);

    GoToBackground();
    const auto saved = ReadSave();
    const auto game = SaveLoad::GameManagerRecord::To(saved->at(ServicesId()).asDictionary().at("Core.GameManager"));
    EXPECT_EQ(game.currentLevel, 3);
    const auto written =
        SaveLoad::UpgradeManagerRecord::To(saved->at(UpgradesId()).asDictionary().at("Core.Upgrades.UpgradeManager"));
    ASSERT_EQ(written.unitUpgrades.size(), 6u);
    for (const auto& entry : written.unitUpgrades) EXPECT_EQ(entry.UnitUpgrade->RangeProblem(), "");
    for (const auto& entry : written.skillUpgrades) EXPECT_EQ(entry.SkillUpgrade->RangeProblem(), "");
}
