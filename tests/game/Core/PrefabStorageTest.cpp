/*
 * Checks the catalogue of unit and skill templates: reading component values from a template
 * without placing it in the world, finding entries by type or position, and reporting templates
 * that cannot be used. The first three tests write small JSON templates through Catalogue(), which
 * also builds the services object and runs one frame, so storage, UnitAt and SkillAt work only
 * after that call. The last test reads the game's own assets instead and compares the catalogue
 * there with the order of the type lists.
 */
#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "game/Core/Damageables/Units/Unit.h"
#include "game/Core/PrefabStorage.h"
#include "tests/game/Core/PrefabStorageTestSupport.h"

namespace {

using Core::Damageables::Units::Unit;
using Core::Damageables::Units::UnitType;
using RosterTesting::RosterTest;

using PrefabStorage = RosterTest;

// Goes by the line prefix, so captured lines of other levels do not disturb the total.
std::size_t ErrorCount(const Engine::Log::Capture& log) {
    std::size_t count = 0;
    for (const std::string& line : log.Lines()) count += line.starts_with("[error]") ? 1 : 0;
    return count;
}

TEST_F(PrefabStorage, ReadsEachTemplateFromItsFileWithoutBringingItIntoPlay) {
    Catalogue({{"Rifle", 0, false, "Rifleman", 10}, {"Flame", 250, true, "Flamethrower", 25}}, {{"Strike", 3, "Nuke"}});

    const Unit* flame = storage->UnitOf(UnitAt(1));
    ASSERT_NE(flame, nullptr);
    EXPECT_EQ(flame->PurchasePrice(), 250);
    EXPECT_TRUE(flame->NeedsToBePurchased());
    EXPECT_EQ(flame->UnitType(), UnitType::Flamethrower);
    EXPECT_FLOAT_EQ(flame->SpawnCost(), 25.0f);
    EXPECT_FALSE(flame->IsCreated());
    EXPECT_EQ(storage->UnitOf(UnitAt(1)), flame);  // one copy per file

    const Core::Skills::Skill* skill = storage->SkillOf(SkillAt(0));
    ASSERT_NE(skill, nullptr);
    EXPECT_EQ(skill->AvailableAtLevel(), 3);
    EXPECT_EQ(skill->SkillType(), Core::Skills::SkillType::Nuke);

    // The copies are dormant: nothing that searches the scene for units or skills meets them.
    EXPECT_TRUE(world.FindObjectsOfType<Unit>().empty());
    EXPECT_EQ(world.FindObjectOfType<Core::Skills::Skill>(), nullptr);
}

TEST_F(PrefabStorage, FindsTheFirstUnitOfATypeAndTheCataloguePositionOfATemplate) {
    Catalogue(
        {{"Rifle", 0, false, "Rifleman"}, {"FlameA", 10, true, "Flamethrower"}, {"FlameB", 5, true, "Flamethrower"}});

    // FlameA (position 1) and FlameB (position 2) share the type. The search follows catalogue
    // order, so position 1 wins although FlameB is cheaper, 5 against 10.
    EXPECT_TRUE(Core::SameTemplate(storage->GetUnitByType(UnitType::Flamethrower), UnitAt(1)));
    Engine::Log::Capture log;
    // A type without an entry gives an empty template, which tests false, and the log names the
    // type by its numeric value.
    EXPECT_FALSE(storage->GetUnitByType(UnitType::Tank));
    EXPECT_TRUE(log.Contains("no unit of type 4"));

    EXPECT_EQ(storage->IndexOfUnit(UnitAt(2)), 2);
    EXPECT_EQ(storage->IndexOfUnit({}), -1);
    EXPECT_EQ(storage->IndexOfSkill(SkillAt(0)), 0);

    // The same file read again is the same template.
    Engine::Assets::ClearCache();
    const Core::UnitTemplate again{Engine::Assets::LoadTemplate(RosterTest::UnitPath("FlameB"))};
    // With the cache cleared, the second load builds a new asset object. Its pointer differs from
    // the catalogue's, so the lookups below succeed only if templates are matched by something
    // other than the pointer.
    EXPECT_NE(again.asset, UnitAt(2).asset);
    EXPECT_EQ(storage->IndexOfUnit(again), 2);
    EXPECT_EQ(storage->UnitOf(again), storage->UnitOf(UnitAt(2)));
}

TEST_F(PrefabStorage, ATemplateThatCannotBeUsedAnswersNothingAndIsReportedOnce) {
    Catalogue({{"Rifle"}});
    assets.Write("templates/units/Broken.json",
                 R"({ "name": "Broken", "components": [ { "type": "No.Such.Type" } ] })");
    assets.Write("templates/units/House.json", R"({ "name": "House", "components": [] })");
    const Core::UnitTemplate broken{Engine::Assets::LoadTemplate("templates/units/Broken.json")};
    const Core::UnitTemplate house{Engine::Assets::LoadTemplate("templates/units/House.json")};

    // Capturing starts after the catalogue and both files are loaded, so only what UnitOf logs is
    // counted.
    Engine::Log::Capture log;
    EXPECT_EQ(storage->UnitOf(broken), nullptr);
    EXPECT_EQ(storage->UnitOf(broken), nullptr);
    EXPECT_EQ(storage->UnitOf(house), nullptr);
    EXPECT_EQ(storage->UnitOf({}), nullptr);
    // Broken counts once although it was asked for twice, House counts once, and the empty
    // template is silent: 1 + 1 + 0 = 2.
    EXPECT_EQ(ErrorCount(log), 2u);
    EXPECT_TRUE(log.Contains("templates/units/House.json has no unit component"));
}

TEST_F(PrefabStorage, TheGamesCatalogueListsEveryKindInTypeOrderAndOwnsOnlyTheRifleman) {
    Testing::ScopedAssetRoot gameAssets(Testing::SourceDir() / "assets");
    Engine::SceneObject& services =
        Engine::Instantiate(*Engine::Assets::LoadTemplate("templates/services/PrefabStorage.json"));
    // The roster fills its lists during its first frame, so the checks on owned need this step.
    world.Step(1.0f / 60.0f);
    const Core::PrefabStorage* catalogue = services.GetComponent<Core::PrefabStorage>();
    const auto* owned = services.GetComponent<Core::CurrentUnitSkillSelection>();
    ASSERT_NE(catalogue, nullptr);
    ASSERT_NE(owned, nullptr);

    // Stops the test on a wrong size, because the loop below indexes the list directly.
    ASSERT_EQ(catalogue->PlayerUnitPrefabs().size(), 6u);
    for (int i = 0; i < 6; ++i) {
        const Unit* unit = catalogue->UnitOf(catalogue->PlayerUnitPrefabs()[i]);
        ASSERT_NE(unit, nullptr) << catalogue->PlayerUnitPrefabs()[i].Path();
        // The same index goes into both lists, so reordering either the catalogue file or
        // AllUnitTypes fails here.
        EXPECT_EQ(unit->UnitType(), Core::Damageables::Units::AllUnitTypes[i]);
        EXPECT_EQ(unit->GetSide(), Core::Damageables::Side::Player);
    }
    // The second tutorial hands out the Flamethrower.
    EXPECT_EQ(catalogue->IndexOfUnit(catalogue->GetUnitByType(UnitType::Flamethrower)), 1);
    EXPECT_EQ(catalogue->IndexOfUnit(catalogue->DefaultUnit()), 0);

    ASSERT_EQ(catalogue->SkillPrefabs().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const Core::Skills::Skill* skill = catalogue->SkillOf(catalogue->SkillPrefabs()[i]);
        ASSERT_NE(skill, nullptr) << catalogue->SkillPrefabs()[i].Path();
        EXPECT_EQ(skill->SkillType(), Core::Skills::AllSkillTypes[i]);
    }
    EXPECT_EQ(catalogue->IndexOfSkill(owned->CurrentSkillPrefab()), 0);
    // Catalogue() is not called in this test, so the fixture's storage is still null; the
    // catalogue has to be passed in explicitly.
    EXPECT_EQ(Indices(owned->BoughtUnits(), *catalogue), (std::vector<int>{0}));
    EXPECT_EQ(Indices(owned->CurrentlySelectedUnits(), *catalogue), (std::vector<int>{0}));
    EXPECT_TRUE(owned->IsSkillAvailable(catalogue->SkillPrefabs()[0]));
}

}  // namespace
