/*
 * Pins how an entity collects the saveable components on its own object into one dictionary, keyed
 * by service and ordered as the components were added, and gives each its record back on restore.
 * The fixture builds one object with money, a fake roster and the entity, which the capture and
 * restore tests share. The id tests stand apart: they check freshly made ids and those carried by
 * the services template.
 */
#include "game/SaveLoad/SaveableEntity.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "FakeRoster.h"
#include "engine/io/NrbfError.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "game/Analytics/AnalyticsServices.h"
#include "game/Core/MoneySystem.h"
#include "game/SaveLoad/MoneySystemRecord.h"
#include "tests/game/Utils/TempAssets.h"

using namespace Engine;
using SaveLoad::SaveableEntity;
using SaveLoadTesting::FakeRoster;

namespace {

bool IsGuid(const std::string& id) {
    // Lower-case hex in groups of 8-4-4-4-12. The pattern is built once and shared by later calls;
    // regex_match needs the whole string to fit, so extra characters at either end fail.
    static const std::regex guid("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
    return std::regex_match(id, guid);
}

// Members are initialised in the order they are declared, so the world comes first and money is
// added before the roster. The capture test relies on that order for entries 0 and 1.
struct SaveableEntityTest : ::testing::Test {
    World world;
    SceneObject& object = world.CreateObject("Services");
    Core::MoneySystem& money = object.AddComponent<Core::MoneySystem>();
    FakeRoster& roster = object.AddComponent<FakeRoster>();
    SaveableEntity& entity = object.AddComponent<SaveableEntity>();
};

}  // namespace

TEST_F(SaveableEntityTest, GatherEverySaveableOnItsObjectInComponentOrder) {
    money.SetMoney(300);
    roster.skillIndex = 1;
    const auto state = entity.CaptureState();
    ASSERT_EQ(state->size(), 2u);
    EXPECT_EQ(state->entries()[0].first, "Core.MoneySystem");
    EXPECT_EQ(state->entries()[1].first, "Tests.FakeRoster");
    EXPECT_EQ(SaveLoad::MoneySystemRecord::To(state->at("Core.MoneySystem")).money, 300);

    // Each restores from its own key; one without a key keeps what it has.
    auto onlyMoney = std::make_shared<Nrbf::Dictionary>();
    onlyMoney->set("Core.MoneySystem", SaveLoad::MoneySystemRecord::From({55}));
    // Zero alone would not show that the roster was skipped, so the test counts the calls to its
    // restore instead.
    roster.skillIndex = 0;
    entity.RestoreState(onlyMoney);
    EXPECT_EQ(money.Money(), 55);
    EXPECT_EQ(roster.restores, 0);
}

TEST_F(SaveableEntityTest, StateThatIsNoDictionaryOrARecordThatDoesNotFitIsAnError) {
    EXPECT_THROW(entity.RestoreState(Nrbf::Value(5)), Nrbf::NrbfError);
    auto wrong = std::make_shared<Nrbf::Dictionary>();
    wrong->set("Core.MoneySystem", "a text");
    // The message is examined too, which a plain EXPECT_THROW would not allow: it has to name the
    // service whose record did not fit.
    try {
        entity.RestoreState(wrong);
        FAIL() << "a text is no money record";
    } catch (const Nrbf::NrbfError& e) {
        EXPECT_NE(std::string(e.what()).find("Core.MoneySystem"), std::string::npos) << e.what();
    }
}

TEST(SaveableEntityIds, NewIdsAreDistinctLowerCaseGuids) {
    std::set<std::string> ids;
    for (int i = 0; i < 50; ++i) {
        const std::string id = SaveableEntity::NewId();
        EXPECT_TRUE(IsGuid(id)) << id;
        ids.insert(id);
    }
    // A set drops duplicates, so a single repeated id would leave fewer than 50.
    EXPECT_EQ(ids.size(), 50u);
}

TEST(SaveableEntityIds, TheServicesCarryFixedDistinctIds) {
    // Declared before the world and so destroyed after it: the folder analytics is pointed at
    // outlives the services.
    GameTesting::TempFolder data;
    World world;
    Analytics::AnalyticsServices::Of(world).UseFolder(data.Path());
    world.Scenes().LoadSceneList();
    SceneObject& services = Instantiate(*Assets::LoadTemplate("templates/services/GameServices.json"));
    const auto entities = services.GetComponentsInChildren<SaveableEntity>();
    ASSERT_GE(entities.size(), 2u);
    std::set<std::string> ids;
    for (const auto* entity : entities) {
        EXPECT_TRUE(IsGuid(entity->Id())) << entity->Id();
        ids.insert(entity->Id());
    }
    EXPECT_EQ(ids.size(), entities.size());
    // Every saved service shares its object with an entity.
    for (const auto* entity : entities) EXPECT_FALSE(entity->CaptureState()->empty());
}
