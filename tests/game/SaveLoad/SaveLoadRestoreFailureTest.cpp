// A record that a service cannot take ends the restore where it stands: the services restored
// before it keep their state, the later ones their defaults, and the game goes on.
//
// The roster (Core.CurrentUnitSkillSelection) is the service whose restore fails on a saved
// position outside its catalogue. Until it exists FakeRoster stands in for it; the roster's
// own test of that case belongs with the roster.
#include <gtest/gtest.h>

#include "FakeRoster.h"
#include "SaveLoadFixture.h"
#include "engine/platform/Log.h"
#include "game/SaveLoad/GameManagerRecord.h"
#include "game/SaveLoad/MoneySystemRecord.h"

using namespace SaveLoadTesting;
using Engine::Log;
using Engine::Nrbf::Dictionary;
using Engine::Nrbf::Value;

namespace {

struct BrokenRecord {
    const char* name;
    // The services entity's state in the file.
    std::function<Value()> state;
    int level;
    int money;
    const char* logged;
};

Value Entity(std::vector<std::pair<std::string, Value>> entries) {
    auto state = std::make_shared<Dictionary>();
    for (auto& [key, value] : entries) state->set(key, std::move(value));
    return state;
}

Value RosterRecord(int skillIndex) {
    FakeRoster roster;
    roster.skillIndex = skillIndex;
    return roster.CaptureBoxedState();
}

Value Progress() { return SaveLoad::GameManagerRecord::From({3, 2, "Level3", false, 1, true}); }

}  // namespace

class SaveLoadManagerRestoreFailure : public SaveLoadManagerTest, public ::testing::WithParamInterface<BrokenRecord> {};

TEST_P(SaveLoadManagerRestoreFailure, EndsTheRestoreThereAndTheGameGoesOn) {
    const BrokenRecord c = GetParam();
    MakeProgressAndSave();
    auto root = ReadSave();
    root->set(ServicesId(), c.state());
    WriteSave(root);
    const std::string original = SaveBytes();

    Log::Capture log;
    FakeRoster* roster = nullptr;
    StartApp(true, [&] { roster = &services->AddComponent<FakeRoster>(); });
    EXPECT_TRUE(log.Contains("could not be restored whole")) << c.name;
    EXPECT_TRUE(log.Contains(c.logged));
    EXPECT_EQ(Game().CurrentLevel(), c.level);
    EXPECT_EQ(Money().Money(), c.money);
    EXPECT_EQ(roster->restores, 0);
    // The upgrades come after the failure: their saved levels are not applied.
    EXPECT_EQ(TankLevel(), 0);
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
        BrokenRecord{"RosterIndexOutsideTheCatalogue",
                     [] {
                         return Entity({{"Core.GameManager", Progress()},
                                        {"Core.MoneySystem", SaveLoad::MoneySystemRecord::From({600})},
                                        {"Tests.FakeRoster", RosterRecord(9)}});
                     },
                     3, 600, "skill index 9 is outside the catalogue"},
        BrokenRecord{"RecordOfAnotherService",
                     [] {
                         return Entity({{"Core.GameManager", Progress()}, {"Core.MoneySystem", Progress()}});
                     },
                     3, 0, "expected a Core.MoneySystem+SaveData record, found a Core.GameManager+SaveData record"},
        BrokenRecord{"EntityStateThatIsNoDictionary", [] { return Progress(); }, 1, 0, "not a dictionary"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveLoadManagerTest, TheRosterStandInRestoresWhenItsIndexFits) {
    MakeProgressAndSave();
    auto root = ReadSave();
    auto progress = root->at(ServicesId()).dictionaryPtr();
    progress->set("Tests.FakeRoster", RosterRecord(1));
    WriteSave(root);
    FakeRoster* roster = nullptr;
    StartApp(true, [&] { roster = &services->AddComponent<FakeRoster>(); });
    EXPECT_EQ(roster->skillIndex, 1);
    EXPECT_EQ(TankLevel(), 2);
    EXPECT_TRUE(KeptFiles().empty());
}
