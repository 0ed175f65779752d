// A record that a service cannot take ends the restore where it stands: the services restored
// before it keep their state, the later ones their defaults, and the game goes on. The real
// services template sets the order: the progress entity (game manager, money), then the
// upgrades, then the catalogue's entity with the roster.
#include <gtest/gtest.h>

#include "SaveLoadFixture.h"
#include "engine/io/SaveGraphCatalog.h"
#include "engine/platform/Log.h"
#include "game/Core/CurrentUnitSkillSelection.h"
#include "game/Core/PrefabStorage.h"
#include "game/SaveLoad/GameManagerRecord.h"
#include "game/SaveLoad/MoneySystemRecord.h"
#include "game/SaveLoad/SaveRecord.h"

using namespace SaveLoadTesting;
using Engine::Log;
using Engine::Nrbf::Dictionary;
using Engine::Nrbf::Value;

namespace {

Value Entity(std::vector<std::pair<std::string, Value>> entries) {
    auto state = std::make_shared<Dictionary>();
    for (auto& [key, value] : entries) state->set(key, std::move(value));
    return state;
}

Value RosterRecord(int skill, std::vector<int> deck, Value owned) {
    auto record = SaveLoad::SaveRecord::Make(Engine::Nrbf::SaveClassNames::CurrentUnitSkillSelectionSaveData);
    record->set("skillPrefabIndex", skill)
        .set("unitPrefabIndices", Engine::Nrbf::IntList{std::move(deck)})
        .set("unitsBoughtIndices", std::move(owned));
    return record;
}

Value Progress() {
    return SaveLoad::GameManagerRecord::From({3, 2, "Level3", false, 1, true});
}

struct SaveLoadManagerRoster : SaveLoadManagerTest {
    Core::CurrentUnitSkillSelection& Roster() { return Core::CurrentUnitSkillSelection::Instance(); }
    std::string RosterId() { return Roster().Object().GetComponent<SaveLoad::SaveableEntity>()->Id(); }
    std::vector<int> Deck() {
        std::vector<int> deck;
        for (const auto& unit : Roster().CurrentlySelectedUnits())
            deck.push_back(Core::PrefabStorage::Instance().IndexOfUnit(unit));
        return deck;
    }
    int SkillIndex() { return Core::PrefabStorage::Instance().IndexOfSkill(Roster().CurrentSkillPrefab()); }

    // A player on level 3 with 1234 money, the tank upgraded twice, the nuke equipped and a
    // deck of [4, 0]; the file is then changed by `edit` and kept as `original`.
    std::string original;
    void SaveAndEdit(const std::function<void(Dictionary& root)>& edit) {
        MakeProgressAndSave();
        Roster().BoughtUnits().push_back(Core::PrefabStorage::Instance().PlayerUnitPrefabs().at(4));
        Roster().CurrentlySelectedUnits() = {Core::PrefabStorage::Instance().PlayerUnitPrefabs().at(4),
                                             Core::PrefabStorage::Instance().PlayerUnitPrefabs().at(0)};
        Roster().SetCurrentSkillPrefab(Core::PrefabStorage::Instance().SkillPrefabs().at(1));
        GoToBackground();
        auto root = ReadSave();
        edit(*root);
        WriteSave(root);
        original = SaveBytes();
    }
};

struct BrokenRecord {
    const char* name;
    // Which entity's state is replaced, and by what.
    bool rosterEntity;
    std::function<Value()> state;
    int level;
    int money;
    int tankLevel;
    const char* logged;
    const char* notRestored;
};

void PrintTo(const BrokenRecord& c, std::ostream* out) {
    *out << c.name;
}

class SaveLoadManagerRestoreFailure : public SaveLoadManagerRoster,
                                      public ::testing::WithParamInterface<BrokenRecord> {};

}  // namespace

TEST_P(SaveLoadManagerRestoreFailure, EndsTheRestoreThereAndTheGameGoesOn) {
    const BrokenRecord c = GetParam();
    SaveAndEdit([&](Dictionary& root) { root.set(c.rosterEntity ? RosterId() : ServicesId(), c.state()); });

    Log::Capture log;
    StartApp();
    EXPECT_TRUE(log.Contains("could not be restored whole")) << c.name;
    EXPECT_TRUE(log.Contains(c.logged));
    EXPECT_TRUE(log.Contains(c.notRestored));
    EXPECT_FALSE(log.Contains("Progress restored"));
    EXPECT_EQ(Game().CurrentLevel(), c.level);
    EXPECT_EQ(Money().Money(), c.money);
    EXPECT_EQ(TankLevel(), c.tankLevel);
    // The roster comes last: it keeps its defaults in every case.
    EXPECT_EQ(Deck(), (std::vector<int>{0}));
    EXPECT_EQ(SkillIndex(), 0);
    EXPECT_EQ(dataLoaded, 1);
    // The file as it was is kept beside the save, which goes on being written.
    const auto kept = KeptFiles();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(GameTesting::TempFolder::Read(kept[0]), original);
    Money().SetMoney(77);
    GoToBackground();
    EXPECT_EQ(SavedMoney(), 77);
}

INSTANTIATE_TEST_SUITE_P(
    SaveLoad, SaveLoadManagerRestoreFailure,
    ::testing::Values(
        BrokenRecord{"RosterRecordOfAnotherService", true,
                     [] {
                         return Entity({{"Core.CurrentUnitSkillSelection", SaveLoad::MoneySystemRecord::From({5})}});
                     },
                     3, 1234, 2,
                     "Core.CurrentUnitSkillSelection of entity 7f9c03d4-b256-41a4-9b8d-ccd2e75f9f99: expected a "
                     "Core.CurrentUnitSkillSelection+SaveData record, found a Core.MoneySystem+SaveData record",
                     "not restored: Core.CurrentUnitSkillSelection;"},
        BrokenRecord{"RosterEntityStateThatIsNoDictionary", true,
                     [] {
                         return RosterRecord(1, {4, 0}, Engine::Nrbf::IntList{{0, 4}});
                     },
                     3, 1234, 2,
                     "the state of entity 7f9c03d4-b256-41a4-9b8d-ccd2e75f9f99 is an object, not a dictionary",
                     "not restored: Core.CurrentUnitSkillSelection;"},
        BrokenRecord{"RecordOfAnotherService", false,
                     [] {
                         return Entity({{"Core.GameManager", Progress()}, {"Core.MoneySystem", Progress()}});
                     },
                     3, 0, 0, "expected a Core.MoneySystem+SaveData record, found a Core.GameManager+SaveData record",
                     "not restored: Core.MoneySystem, Core.Upgrades.UpgradeManager, Core.CurrentUnitSkillSelection;"},
        BrokenRecord{"EntityStateThatIsNoDictionary", false, [] { return Progress(); }, 1, 0, 0, "not a dictionary",
                     "Restored: nothing;"}),
    [](const auto& info) { return std::string(info.param.name); });

// Files written while the capture still wrote -1 for a template outside the catalogue: the
// roster restores what it can, and so does everything after it.
TEST_F(SaveLoadManagerRoster, ARosterWithPositionsOutsideTheCatalogueIsRestoredWithoutThem) {
    SaveAndEdit([&](Dictionary& root) {
        root.set(RosterId(), Entity({{"Core.CurrentUnitSkillSelection",
                                      RosterRecord(-1, {-1, 4, 0}, Engine::Nrbf::IntList{{0, 4, 17}})}}));
    });
    Log::Capture log;
    StartApp();
    EXPECT_TRUE(log.Contains("Progress restored"));
    EXPECT_FALSE(log.Contains("could not be restored whole"));
    EXPECT_EQ(Money().Money(), 1234);
    EXPECT_EQ(TankLevel(), 2);
    EXPECT_EQ(Deck(), (std::vector<int>{4, 0}));
    EXPECT_EQ(SkillIndex(), 0);
    EXPECT_TRUE(Roster().IsUnitBought(Core::PrefabStorage::Instance().PlayerUnitPrefabs().at(4)));
    EXPECT_TRUE(KeptFiles().empty());

    // The next save holds only positions in the catalogue.
    GoToBackground();
    const auto saved = ReadSave();
    const auto& roster = saved->at(RosterId()).asDictionary().at("Core.CurrentUnitSkillSelection").asObject();
    EXPECT_EQ(roster.getInt32("skillPrefabIndex"), 0);
    EXPECT_EQ(roster.getIntList("unitPrefabIndices").items, (std::vector<int>{4, 0}));
    EXPECT_EQ(roster.getIntList("unitsBoughtIndices").items, (std::vector<int>{0, 4}));
}

TEST_F(SaveLoadManagerRoster, TheRealRosterIsSavedAndRestoredThroughTheFile) {
    SaveAndEdit([](Dictionary&) {});
    StartApp();
    EXPECT_EQ(Deck(), (std::vector<int>{4, 0}));
    EXPECT_EQ(SkillIndex(), 1);
    EXPECT_EQ(TankLevel(), 2);
    EXPECT_TRUE(KeptFiles().empty());
}
