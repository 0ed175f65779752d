/*
 * Checks the roster: the units the player owns, the units in the deck, the equipped skill, and how
 * these are saved. Units and skills are templates, and a save holds their positions in the
 * catalogue instead. Each test therefore sets up a catalogue first, and Indices, UnitAt and
 * SkillAt translate between positions and templates. Capturing turns the roster into a record and
 * restoring turns the record back, dropping what has no place in the catalogue and adding the free
 * units.
 */
#include <gtest/gtest.h>

#include "engine/io/NrbfError.h"
#include "engine/io/Object.h"
#include "engine/io/SaveGraphCatalog.h"
#include "engine/platform/Log.h"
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

    // Units 0 and 2 cost nothing and are owned from the start. Only the first of them is put in
    // the deck.
    EXPECT_EQ(Indices(roster->BoughtUnits()), (std::vector<int>{0, 2}));
    EXPECT_EQ(Indices(roster->CurrentlySelectedUnits()), (std::vector<int>{0}));
    EXPECT_TRUE(SameTemplate(roster->CurrentSkillPrefab(), SkillAt(0)));
    EXPECT_TRUE(roster->IsUnitBought(UnitAt(2)));
    EXPECT_FALSE(roster->IsUnitBought(UnitAt(1)));
}

TEST_F(CurrentUnitSkillSelection, TheCheapestUnownedUnitIsTheEarliestOfTheLowestPrice) {
    Catalogue({{"A", 200, false}, {"B", 100, true}, {"C", 100, true}, {"D", 300, true}});

    EXPECT_TRUE(roster->HasUnboughtUnits());
    // B and C both cost 100, and the tie goes to B at position 1. Once B is owned the answer moves
    // on to C at the same price.
    EXPECT_TRUE(SameTemplate(roster->GetCheapestUnboughtUnit(), UnitAt(1)));
    EXPECT_EQ(roster->GetCheapestUnboughtUnitPrice(), 100);

    roster->BoughtUnits().push_back(UnitAt(1));
    EXPECT_TRUE(SameTemplate(roster->GetCheapestUnboughtUnit(), UnitAt(2)));

    roster->BoughtUnits().push_back(UnitAt(2));
    roster->BoughtUnits().push_back(UnitAt(3));
    EXPECT_FALSE(roster->HasUnboughtUnits());
    // With every unit owned the template is empty and the price is 0, so a caller has to be ready
    // for an empty result.
    EXPECT_FALSE(roster->GetCheapestUnboughtUnit());
    EXPECT_EQ(roster->GetCheapestUnboughtUnitPrice(), 0);
}

TEST_F(CurrentUnitSkillSelection, SkillsBecomeAvailableWhenTheLevelNumberReachesTheirLevel) {
    Catalogue({{"Rifle", 0, false}}, {{"Strike", 1}, {"Nuke", 3}, {"Nova", 2}});

    EXPECT_EQ(roster->AvailableSkills().size(), 1u);
    EXPECT_TRUE(roster->IsSkillAvailable(SkillAt(0)));
    EXPECT_FALSE(roster->IsSkillAvailable(SkillAt(1)));

    // The skills ask for levels 1, 3 and 2, so level 3 opens all of them, the one that asks for
    // exactly 3 included.
    game->SetCurrentLevel(3);
    ASSERT_EQ(roster->AvailableSkills().size(), 3u);
    // In catalogue order, not in order of their levels.
    EXPECT_TRUE(SameTemplate(roster->AvailableSkills()[1], SkillAt(1)));
    EXPECT_TRUE(SameTemplate(roster->AvailableSkills()[2], SkillAt(2)));

    // Going back to level 1 takes the later skills away again: what is available follows the
    // current level and not the highest one reached.
    game->SetCurrentLevel(1);
    EXPECT_EQ(roster->AvailableSkills().size(), 1u);
}

TEST_F(CurrentUnitSkillSelection, ARosterSavedAndRestoredKeepsItsOrder) {
    Catalogue({{"A", 0, false}, {"B", 100}, {"C", 200}}, {{"Strike"}, {"Nuke"}});
    // C is bought before B, and the deck starts with C. Both lists thus differ from catalogue
    // order, and a save that sorted them would be noticed.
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

    // The roster is emptied and given another skill first, so what is found after the restore can
    // only come from the record.
    roster->CurrentlySelectedUnits().clear();
    roster->BoughtUnits().clear();
    roster->SetCurrentSkillPrefab(SkillAt(0));
    roster->RestoreBoxedState(saved);

    EXPECT_EQ(Indices(roster->CurrentlySelectedUnits()), (std::vector<int>{2, 0}));
    EXPECT_EQ(Indices(roster->BoughtUnits()), (std::vector<int>{0, 2, 1}));
    EXPECT_TRUE(SameTemplate(roster->CurrentSkillPrefab(), SkillAt(1)));
}

TEST_F(CurrentUnitSkillSelection, APositionOutsideTheCatalogueIsLeftOutAndTheRestIsKept) {
    Catalogue({{"A", 0, false}, {"B", 100}, {"C", 200}}, {{"Strike"}, {"Nuke"}});
    Engine::Log::Capture log;

    // The values are the skill, the deck and the owned units, all as catalogue positions. With
    // three units only 0 to 2 are valid: the deck 1, 7, -1, 2 becomes 1, 2 and the owned 0, 9, 1,
    // 2 become 0, 1, 2.
    roster->RestoreState({1, {1, 7, -1, 2}, {0, 9, 1, 2}});
    EXPECT_TRUE(SameTemplate(roster->CurrentSkillPrefab(), SkillAt(1)));
    EXPECT_EQ(Indices(roster->CurrentlySelectedUnits()), (std::vector<int>{1, 2}));
    EXPECT_EQ(Indices(roster->BoughtUnits()), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(log.Contains("The saved deck holds positions 7, -1 outside the catalogue of 3 units"));
    EXPECT_TRUE(log.Contains("The saved list of owned units holds positions 9 outside the catalogue"));

    // A skill outside the catalogue gives the default skill; the deck is still restored.
    for (int skill : {-1, 2}) {
        // Skill 1 is equipped before each restore, because otherwise a restore that left the skill
        // alone would look the same as one that fell back to skill 0.
        roster->SetCurrentSkillPrefab(SkillAt(1));
        // -1 lies below the range and 2 is the first position past a catalogue of two skills, so
        // both ends are tried.
        roster->RestoreState({skill, {2}, {0, 2}});
        EXPECT_TRUE(SameTemplate(roster->CurrentSkillPrefab(), SkillAt(0))) << skill;
        EXPECT_EQ(Indices(roster->CurrentlySelectedUnits()), (std::vector<int>{2}));
    }
    EXPECT_TRUE(log.Contains("The saved skill -1 is not in the catalogue of 2 skills; the default skill is equipped"));
}

// A template that the catalogue does not list (a shop or tutorial that put in a stray copy)
// has no position: the capture leaves it out instead of writing -1, which no start-up could
// restore.
TEST_F(CurrentUnitSkillSelection, AStrayTemplateIsNotSavedAndTheRosterRestoresWhole) {
    Catalogue({{"A", 0, false}, {"B", 100}, {"C", 200}}, {{"Strike"}, {"Nuke"}});
    // These two templates are written after the catalogue was set up, so they can be loaded but
    // have no position in it.
    WriteUnit({"Stray", 50});
    WriteSkill({"Lost"});
    const Core::UnitTemplate strayUnit{Engine::Assets::LoadTemplate(UnitPath("Stray"))};
    const Core::SkillTemplate straySkill{Engine::Assets::LoadTemplate(SkillPath("Lost"))};
    roster->BoughtUnits().push_back(UnitAt(2));
    roster->BoughtUnits().push_back(strayUnit);
    // The stray stands between two listed units, which shows that leaving it out closes the gap
    // and keeps the order of the others.
    roster->CurrentlySelectedUnits() = {UnitAt(2), strayUnit, UnitAt(0)};
    roster->SetCurrentSkillPrefab(straySkill);

    Engine::Log::Capture log;
    const Engine::Nrbf::Value saved = roster->CaptureBoxedState();
    const Engine::Nrbf::Object& record = saved.asObject();
    // The skill is a single number and cannot be left out like a list entry, so position 0, the
    // default skill, is written in its place.
    EXPECT_EQ(record.getInt32("skillPrefabIndex"), 0);
    EXPECT_EQ(record.getIntList("unitPrefabIndices").items, (std::vector<int>{2, 0}));
    EXPECT_EQ(record.getIntList("unitsBoughtIndices").items, (std::vector<int>{0, 2}));
    EXPECT_TRUE(log.Contains("The equipped skill is not in the catalogue"));
    EXPECT_TRUE(log.Contains("1 unit(s) in the deck are not in the catalogue"));

    roster->RestoreBoxedState(saved);
    EXPECT_EQ(Indices(roster->CurrentlySelectedUnits()), (std::vector<int>{2, 0}));
    EXPECT_EQ(Indices(roster->BoughtUnits()), (std::vector<int>{0, 2}));
    EXPECT_TRUE(SameTemplate(roster->CurrentSkillPrefab(), SkillAt(0)));
}

TEST_F(CurrentUnitSkillSelection, ARestoreOwnsEachUnitOnceAndAlwaysTheFreeOnes) {
    Catalogue({{"A", 0, false}, {"B", 100}, {"C", 0, false}});

    // The second 1 is dropped, the order of the rest is kept, and the free unit 2, which the
    // record lacks, is added at the end: 1, 1, 0 becomes 1, 0, 2.
    roster->RestoreState({0, {0}, {1, 1, 0}});
    EXPECT_EQ(Indices(roster->BoughtUnits()), (std::vector<int>{1, 0, 2}));

    // Empty lists still give the free units as owned. The deck is not filled up with the default
    // unit as in a new roster; it stays empty.
    roster->RestoreState({0, {}, {}});
    EXPECT_EQ(Indices(roster->BoughtUnits()), (std::vector<int>{0, 2}));
    EXPECT_TRUE(roster->CurrentlySelectedUnits().empty());
}

TEST_F(CurrentUnitSkillSelection, ARecordOfAnotherClassIsRefused) {
    Catalogue({{"A", 0, false}});
    // A proper record, but of a different class, so the refusal has to come from the class and not
    // from a damaged value. The plain number after it is no record at all.
    auto money = Engine::Nrbf::saveGraphCatalog().instantiate("Core.MoneySystem+SaveData");
    EXPECT_THROW(roster->RestoreBoxedState(money), Engine::Nrbf::NrbfError);
    EXPECT_THROW(roster->RestoreBoxedState(Engine::Nrbf::Value(5)), Engine::Nrbf::NrbfError);
    // The deck is as it was before, so the refused restores did not clear it.
    EXPECT_EQ(Indices(roster->CurrentlySelectedUnits()), (std::vector<int>{0}));
}

}  // namespace
