/*
 * Checks how the upgrade lists are loaded from the data file, looked up by type, captured for a
 * save and put back from one. The fixture instantiates the real service template, so the expected
 * counts and prices depend on that file, while the last two tests use small inline templates. The
 * restore tests share one path: CaptureState gives the lists, the test swaps entries in its own
 * copy, RestoreState judges them entry by entry, and lookups and the log show what was kept. A log
 * capture has to be opened before the call whose lines it checks.
 */
#include "game/Core/Upgrades/UpgradeManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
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
        // Drops templates cached by earlier tests, so each test starts from a fresh load of the
        // data file.
        Assets::ClearCache();
        manager =
            Instantiate(*Assets::LoadTemplate("templates/services/UpgradeManager.json")).GetComponent<UpgradeManager>();
        ASSERT_NE(manager, nullptr);
    }
};

TEST_F(UpgradeManagerTest, DataFileHasOneEntryPerTypeAndTenLevelsAreALongGoal) {
    std::map<UnitType, int> units;
    // The map starts a missing key at 0, so a type without an entry fails the check below with 0
    // and a duplicated one with 2.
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
    // The result is ignored because the second lookup proves the purchase: it sees level 1 only if
    // both lookups reach the same object.
    tank->TryIncreaseCurrentLevel();
    EXPECT_EQ(manager->GetUnitUpgradeByType(UnitType::Tank)->CurrentLevel(), 1);
    EXPECT_EQ(manager->GetSkillUpgradeByType(SkillType::Nuke)->InitialCost(), 400);
}

TEST_F(UpgradeManagerTest, CapturedStateSharesTheLiveUpgrades) {
    // Taken before the purchases below, yet it shows level 1 afterwards, because its entries point
    // at the manager's own upgrades. A capture is therefore no frozen snapshot; whoever needs the
    // old levels has to write them out before play goes on.
    const UpgradeManager::SaveData saved = manager->CaptureState();
    manager->GetUnitUpgradeByType(UnitType::Rifleman)->TryIncreaseCurrentLevel();
    manager->GetSkillUpgradeByType(SkillType::Airstrike)->TryIncreaseCurrentLevel();
    EXPECT_EQ(saved.unitUpgrades.size(), 6u);
    // Index 0 relies on the order of the data file, where Rifleman is the first unit and Airstrike
    // the first skill.
    EXPECT_EQ(saved.unitUpgrades[0].UnitUpgrade->CurrentLevel(), 1);
    EXPECT_EQ(saved.skillUpgrades[0].SkillUpgrade->CurrentLevel(), 1);
}

TEST_F(UpgradeManagerTest, RestoreReplacesTheListsAndOldHoldersKeepStaleObjects) {
    auto before = manager->GetUnitUpgradeByType(UnitType::RocketMan);
    UpgradeManager::SaveData saved = manager->CaptureState();
    // Only the pointers in the saved copy are replaced, so the manager keeps its own upgrades
    // until RestoreState runs. Level 7 for RocketMan against 2 for the others shows that the
    // lookup picks the right entry.
    for (auto& entry : saved.unitUpgrades) {
        auto restored = std::make_shared<UnitUpgrade>(999, 1);
        restored->SetCurrentLevel(entry.UnitType == UnitType::RocketMan ? 7 : 2);
        entry.UnitUpgrade = restored;
    }
    manager->RestoreState(saved);
    auto after = manager->GetUnitUpgradeByType(UnitType::RocketMan);
    // The restored object itself goes into the list instead of its values being copied into the
    // old one. Code that held the old pointer still sees level 0, so it has to look the upgrade up
    // again after a restore.
    EXPECT_NE(after, before);
    EXPECT_EQ(after, saved.unitUpgrades[3].UnitUpgrade);
    EXPECT_EQ(after->CurrentLevel(), 7);
    EXPECT_EQ(after->InitialCost(), 999);
    EXPECT_EQ(before->CurrentLevel(), 0);
}

// One saved value out of its range: that entry gives way to the configured one, with one log
// line, and the other saved entries keep their saved values.
struct OutOfRange {
    // Also becomes the suffix of the test's name, so it may hold only letters and digits.
    const char* name;
    // A function, so that the upgrade is built while the test runs and not when the cases are
    // registered; it may return null for an entry without data.
    std::function<std::shared_ptr<UnitUpgrade>()> tank;
    // Part of the expected warning; the longer ones include the allowed range.
    const char* logged;
};

// GoogleTest finds this by argument type and prints the case's name in place of the raw bytes of
// the struct.
void PrintTo(const OutOfRange& c, std::ostream* out) {
    *out << c.name;
}

class UpgradeManagerOutOfRange : public UpgradeManagerTest, public ::testing::WithParamInterface<OutOfRange> {};

// Builds a saved upgrade through VisitFields, by field name, so values beyond the limits get in as
// they would from a save. The JSON object is made in memory and not parsed from text, which is
// what lets NaN through, since JSON text has no way to write it.
std::shared_ptr<UnitUpgrade> SavedTank(int initialCost, int costIncrease, float rate, float spawnRate, int maxLevel,
                                       int level) {
    auto tank = std::make_shared<UnitUpgrade>();
    Json fields = {{"initialCost", initialCost},   {"costIncreasePerLevel", costIncrease},
                   {"statIncreasePerLevel", rate}, {"spawnCostDecreasePerLevel", spawnRate},
                   {"maxLevel", maxLevel},         {"CurrentLevel", level}};
    ReadContext ctx;
    ctx.checkLimits = false;  // as the save's record reads it: the manager checks the ranges
    JsonFieldReader reader(fields, ctx);
    tank->VisitFields(reader);
    return tank;
}

TEST_P(UpgradeManagerOutOfRange, IsReplacedByTheConfiguredEntryAndTheRestStands) {
    UpgradeManager::SaveData saved = manager->CaptureState();
    const auto configuredTank = manager->GetUnitUpgradeByType(UnitType::Tank);
    // Unusual but valid: level 13 is above the configured maximum of 10, yet it is measured
    // against the entry's own maxLevel of 20. It has to survive beside the bad tank.
    auto rocket = SavedTank(999, 7, 0.1f, 0.3f, 20, 13);
    for (auto& entry : saved.unitUpgrades) {
        if (entry.UnitType == UnitType::Tank) entry.UnitUpgrade = GetParam().tank();
        if (entry.UnitType == UnitType::RocketMan) entry.UnitUpgrade = rocket;
    }
    Log::Capture log;
    manager->RestoreState(saved);

    // Compares pointers: the configured object stays in place, so those who hold it are not left
    // with a stale one.
    EXPECT_EQ(manager->GetUnitUpgradeByType(UnitType::Tank), configuredTank) << GetParam().name;
    EXPECT_EQ(configuredTank->CurrentLevel(), 0);
    EXPECT_EQ(manager->GetUnitUpgradeByType(UnitType::RocketMan), rocket);
    EXPECT_EQ(rocket->CurrentLevel(), 13);
    EXPECT_EQ(manager->UnitUpgrades().size(), 6u);
    std::vector<std::string> warnings;
    for (const auto& line : log.Lines()) {
        // Other log lines are allowed; just the warnings are counted, so a second complaint about
        // the same or another entry fails the test.
        if (line.find("[warning]") != std::string::npos) warnings.push_back(line);
    }
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Saved unit upgrade of Tank is out of range ("), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find(GetParam().logged), std::string::npos) << warnings[0];
}

// Each case spoils one value, or leaves out the whole upgrade, and keeps the rest valid, so the
// warning can name only that cause. The negative cost is 400 with its top bit flipped: -2147483648
// + 400 = -2147483248. The maxLevel of 1001 sits one above its limit.
INSTANTIATE_TEST_SUITE_P(
    Upgrades, UpgradeManagerOutOfRange,
    ::testing::Values(
        OutOfRange{"LevelAboveMax", [] { return SavedTank(400, 225, 0.05f, 0.02f, 10, 25); },
                   "level 25 is outside 0..10"},
        OutOfRange{"NegativeLevel", [] { return SavedTank(400, 225, 0.05f, 0.02f, 10, -1); }, "level -1 is outside"},
        OutOfRange{"NegativeCost", [] { return SavedTank(-2147483248, 225, 0.05f, 0.02f, 10, 2); },
                   "initialCost -2147483248 is outside 1..1000000"},
        OutOfRange{"HugeCostIncrease", [] { return SavedTank(400, 5'000'000, 0.05f, 0.02f, 10, 2); },
                   "costIncreasePerLevel 5000000"},
        OutOfRange{"MaxLevelAboveAThousand", [] { return SavedTank(400, 225, 0.05f, 0.02f, 1001, 2); },
                   "maxLevel 1001 is outside 1..1000"},
        OutOfRange{"NegativeMaxLevel", [] { return SavedTank(400, 225, 0.05f, 0.02f, -3, 0); }, "maxLevel -3"},
        OutOfRange{"HugeStatFactor", [] { return SavedTank(400, 225, 1.7e37f, 0.02f, 10, 2); },
                   "statIncreasePerLevel 1.7e+37 is outside 0..1"},
        OutOfRange{"NotANumber", [] { return SavedTank(400, 225, 0.05f, std::nanf(""), 10, 2); },
                   "spawnCostDecreasePerLevel nan"},
        OutOfRange{"NoData", [] { return std::shared_ptr<UnitUpgrade>(); }, "it has no data"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpgradeManagerTest, AnEntryOfAnUnknownTypeIsDroppedAndEveryTypeStaysUsable) {
    UpgradeManager::SaveData saved = manager->CaptureState();
    // Rifleman's entry makes way for one of an unknown type, which sets off two separate rules:
    // the stranger is dropped, and the type now missing from the save keeps its configured
    // upgrade. The list thus holds 5 saved entries plus 1 configured, again 6.
    saved.unitUpgrades.erase(saved.unitUpgrades.begin());
    UnitUpgradeByType stranger;
    stranger.UnitType = static_cast<UnitType>(9);
    saved.unitUpgrades.insert(saved.unitUpgrades.begin(), stranger);
    SkillUpgradeByType skill;
    skill.SkillType = static_cast<SkillType>(-4);
    saved.skillUpgrades.push_back(skill);
    Log::Capture log;
    manager->RestoreState(saved);
    EXPECT_EQ(manager->UnitUpgrades().size(), 6u);
    EXPECT_EQ(manager->SkillUpgrades().size(), 3u);
    for (UnitType type : Core::Damageables::Units::AllUnitTypes)
        EXPECT_NE(manager->GetUnitUpgradeByType(type), nullptr);
    EXPECT_TRUE(log.Contains("Saved unit upgrade of unknown type 9 is ignored"));
    EXPECT_TRUE(log.Contains("Saved skill upgrade of unknown type -4 is ignored"));
    EXPECT_TRUE(log.Contains("The save has no unit upgrade of Rifleman; the configured one is kept"));
}

// Missing entries do not stop the manager from being created; they are logged, and a later lookup
// gives null, so callers have to be ready for that when the data file is incomplete.
TEST(UpgradeManager, MissingEntriesAreReportedWhenCreatedAndWhenLookedUp) {
    World world;
    Template asset{"templates/Upgrades.json",
                   Json::parse(R"({"name":"U","components":[{"type":"Core.Upgrades.UpgradeManager",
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
    Template asset{"templates/Upgrades.json",
                   Json::parse(R"({"name":"U","components":[{"type":"Core.Upgrades.UpgradeManager",
        "fields":{"unitUpgrades":[{"UnitType":"Dragon","UnitUpgrade":{}}]}}]})")};
    try {
        Instantiate(asset);
        // FAIL returns from the test without throwing, so the handler below sees only errors from
        // Instantiate.
        FAIL() << "expected a DataError";
    } catch (const DataError& e) {
        // The message has to give both the place in the list and the bad value, so that the entry
        // can be found in a long data file.
        EXPECT_NE(std::string(e.what()).find("unitUpgrades[0]"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("Dragon"), std::string::npos) << e.what();
    }
    // A failed instantiation leaves no half-built object in the world.
    EXPECT_EQ(world.ObjectCount(), 0u);
}

}  // namespace
