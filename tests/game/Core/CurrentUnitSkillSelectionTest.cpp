#include <gtest/gtest.h>

#include "engine/io/NrbfError.h"
#include "engine/io/Object.h"
#include "engine/io/SaveGraphCatalog.h"
#include "game/Core/CurrentUnitSkillSelection.h"
#include "tests/game/Core/PrefabStorageTestSupport.h"

namespace {

using Core::SameTemplate;
using RosterTesting::RosterTest;
using SaveData = Core::CurrentUnitSkillSelection::SaveData;

using CurrentUnitSkillSelection = RosterTest;

TEST_F(CurrentUnitSkillSelection, ANewRosterOwnsTheFreeUnitsWithTheDefaultUnitAndSkill) {
    Catalogue({{"Rifle", 0, false}, {"Flame", 100, true}, {"Medic", 0, false}, {"Tank", 500, true}},
              {{"Strike"}, {"Nuke"}});

    EXPECT_EQ(Indices(roster->BoughtUnits()), (std::vector<int>{0, 2}));
    EXPECT_EQ(Indices(roster->CurrentlySelectedUnits()), (std::vector<int>{0}));
    EXPECT_TRUE(SameTemplate(roster->CurrentSkillPrefab(), SkillAt(0)));
    EXPECT_TRUE(roster->IsUnitBought(UnitAt(2)));
    EXPECT_FALSE(roster->IsUnitBought(UnitAt(1)));
}

TEST_F(CurrentUnitSkillSelection, TheCheapestUnownedUnitIsTheEarliestOfTheLowestPrice) {
    Catalogue({{"A", 200, false}, {"B", 100, true}, {"C", 100, true}, {"D", 300, true}});

    EXPECT_TRUE(roster->HasUnboughtUnits());
    EXPECT_TRUE(SameTemplate(roster->GetCheapestUnboughtUnit(), UnitAt(1)));
    EXPECT_EQ(roster->GetCheapestUnboughtUnitPrice(), 100);

    roster->BoughtUnits().push_back(UnitAt(1));
    EXPECT_TRUE(SameTemplate(roster->GetCheapestUnboughtUnit(), UnitAt(2)));

    roster->BoughtUnits().push_back(UnitAt(2));
    roster->BoughtUnits().push_back(UnitAt(3));
    EXPECT_FALSE(roster->HasUnboughtUnits());
    EXPECT_FALSE(roster->GetCheapestUnboughtUnit());
    EXPECT_EQ(roster->GetCheapestUnboughtUnitPrice(), 0);
}

TEST_F(CurrentUnitSkillSelection, SkillsBecomeAvailableWhenTheLevelNumberReachesTheirLevel) {
    Catalogue({{"Rifle", 0, false}}, {{"Strike", 1}, {"Nuke", 3}, {"Nova", 2}});

    EXPECT_EQ(roster->AvailableSkills().size(), 1u);
    EXPECT_TRUE(roster->IsSkillAvailable(SkillAt(0)));
    EXPECT_FALSE(roster->IsSkillAvailable(SkillAt(1)));

    game->SetCurrentLevel(3);
    ASSERT_EQ(roster->AvailableSkills().size(), 3u);
    // In catalogue order, not in order of their levels.
    EXPECT_TRUE(SameTemplate(roster->AvailableSkills()[1], SkillAt(1)));
    EXPECT_TRUE(SameTemplate(roster->AvailableSkills()[2], SkillAt(2)));

    game->SetCurrentLevel(1);
    EXPECT_EQ(roster->AvailableSkills().size(), 1u);
}

TEST_F(CurrentUnitSkillSelection, ARosterSavedAndRestoredKeepsItsOrder) {
    Catalogue({{"A", 0, false}, {"B", 100}, {"C", 200}}, {{"Strike"}, {"Nuke"}});
    roster->BoughtUnits().push_back(UnitAt(2));
    roster->BoughtUnits().push_back(UnitAt(1));
    roster->CurrentlySelectedUnits() = {UnitAt(2), UnitAt(0)};
    roster->SetCurrentSkillPrefab(SkillAt(1));

    const Engine::Nrbf::Value saved = roster->CaptureBoxedState();
    const Engine::Nrbf::Object& record = saved.asObject();
    EXPECT_EQ(record.className(), "Core.CurrentUnitSkillSelection+SaveData");
    EXPECT_EQ(record.getInt32("skillPrefabIndex"), 1);
    EXPECT_EQ(record.getIntList("unitPrefabIndices").items, (std::vector<int>{2, 0}));
    EXPECT_EQ(record.getIntList("unitsBoughtIndices").items, (std::vector<int>{0, 2, 1}));

    roster->CurrentlySelectedUnits().clear();
    roster->BoughtUnits().clear();
    roster->SetCurrentSkillPrefab(SkillAt(0));
    roster->RestoreBoxedState(saved);

    EXPECT_EQ(Indices(roster->CurrentlySelectedUnits()), (std::vector<int>{2, 0}));
    EXPECT_EQ(Indices(roster->BoughtUnits()), (std::vector<int>{0, 2, 1}));
    EXPECT_TRUE(SameTemplate(roster->CurrentSkillPrefab(), SkillAt(1)));
}

TEST_F(CurrentUnitSkillSelection, AnIndexOutsideTheCatalogueEndsTheRestoreThere) {
    Catalogue({{"A", 0, false}, {"B", 100}, {"C", 200}}, {{"Strike"}, {"Nuke"}});

    // The skill is taken, the deck keeps the entries before the bad one, the owned units are
    // not reached.
    EXPECT_THROW(roster->RestoreState({1, {1, 7, 2}, {0, 1, 2}}), Engine::Nrbf::NrbfError);
    EXPECT_TRUE(SameTemplate(roster->CurrentSkillPrefab(), SkillAt(1)));
    EXPECT_EQ(Indices(roster->CurrentlySelectedUnits()), (std::vector<int>{1}));
    EXPECT_EQ(Indices(roster->BoughtUnits()), (std::vector<int>{0}));

    // A bad skill stops before anything.
    EXPECT_THROW(roster->RestoreState({-1, {2}, {0, 2}}), Engine::Nrbf::NrbfError);
    EXPECT_THROW(roster->RestoreState({2, {2}, {0, 2}}), Engine::Nrbf::NrbfError);
    EXPECT_EQ(Indices(roster->CurrentlySelectedUnits()), (std::vector<int>{1}));

    // A bad owned unit keeps the free units owned.
    EXPECT_THROW(roster->RestoreState({0, {}, {2, -3}}), Engine::Nrbf::NrbfError);
    EXPECT_EQ(Indices(roster->BoughtUnits()), (std::vector<int>{2, 0}));
}

TEST_F(CurrentUnitSkillSelection, ARestoreOwnsEachUnitOnceAndAlwaysTheFreeOnes) {
    Catalogue({{"A", 0, false}, {"B", 100}, {"C", 0, false}});

    roster->RestoreState({0, {0}, {1, 1, 0}});
    EXPECT_EQ(Indices(roster->BoughtUnits()), (std::vector<int>{1, 0, 2}));

    roster->RestoreState({0, {}, {}});
    EXPECT_EQ(Indices(roster->BoughtUnits()), (std::vector<int>{0, 2}));
    EXPECT_TRUE(roster->CurrentlySelectedUnits().empty());
}

TEST_F(CurrentUnitSkillSelection, ARecordOfAnotherClassIsRefused) {
    Catalogue({{"A", 0, false}});
    auto money = Engine::Nrbf::saveGraphCatalog().instantiate("Core.MoneySystem+SaveData");
    EXPECT_THROW(roster->RestoreBoxedState(money), Engine::Nrbf::NrbfError);
    EXPECT_THROW(roster->RestoreBoxedState(Engine::Nrbf::Value(5)), Engine::Nrbf::NrbfError);
    EXPECT_EQ(Indices(roster->CurrentlySelectedUnits()), (std::vector<int>{0}));
}

}  // namespace
