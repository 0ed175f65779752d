/*
 * Checks how the enemy side is registered, counted and searched, on a world that each test fills
 * by hand. The buildings and units come first and AddManager last, because the manager collects
 * what already stands there. The lists and target searches answer at once, while the level bonus
 * and the capacity totals are read after a world step. Deaths shorten the lists, and the capacity
 * gives the destruction ratio and the stars.
 */
#include "game/Core/EnemyManager.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/scene/World.h"
#include "game/Analytics/DestructionRatioSource.h"
#include "game/Core/Damageables/Buildings/Base.h"
#include "game/Core/GameManager.h"
#include "support/TestWorld.h"
#include "tests/game/Core/Damageables/CombatTestSupport.h"

using namespace CombatTesting;
using Core::EnemyManager;
using Core::Damageables::Buildings::Building;

namespace {

// Each test gets a fresh world, and `manager` stays null until AddManager runs, so a test must
// call that before using it.
struct EnemyManagerTest : ::testing::Test {
    Engine::World world;
    EnemyManager* manager = nullptr;

    Building& AddBuilding(const std::string& type, float health, const glm::vec3& at,
                          const glm::vec3& size = glm::vec3(2.0f)) {
        return *Spawn(BuildingJson(type, health, 0, size), at).GetComponent<Building>();
    }

    // The manager, made after the level's things, with its block circle around (0, 0, 9).
    EnemyManager& AddManager(int level = 1) {
        // Set before the manager is made, so that it finds the right level whenever it reads the
        // level for its bonus.
        Core::GameManager::Instance().SetCurrentLevel(level);
        const nlohmann::json root = nlohmann::json::parse(R"({
          "name": "EnemyManager",
          "components": [ { "type": "Core.EnemyManager", "fields": { "middleT": { "ref": "middle" } } } ],
          "children": [ { "id": "middle", "name": "Middle", "position": [0, 0, 9] } ] })");
        // The reference "middle" in the fields is resolved within this JSON: it names the child's
        // id, and the child's position becomes the centre of the block circle.
        manager = Spawn(root, {0, 0, 0}).GetComponent<EnemyManager>();
        return *manager;
    }
};

// Lists are checked before the first step and health after it, since the raise shows only then.
// The player's unit stands in the same world to prove that it is neither listed nor raised.
TEST_F(EnemyManagerTest, RegistersTheEnemySideAndRaisesItByTheLevelBonus) {
    Building& base = AddBuilding("Base", 300.0f, {0, 0, 10});
    Building& house = AddBuilding("DecorationBuilding", 200.0f, {6, 0, 10});
    TestUnit& enemy = MakeUnit(world, Side::Enemy, 100.0f, {0, 0, 5});
    TestUnit& player = MakeUnit(world, Side::Player, 50.0f, {0, 0, -5});
    AddManager(3);
    EXPECT_EQ(manager->GetBase(), &base);
    EXPECT_EQ(manager->Buildings().size(), 2u);
    ASSERT_EQ(manager->Units().size(), 1u);
    EXPECT_EQ(manager->Units()[0].Get(), &enemy);
    EXPECT_NEAR(enemy.GetTransform().Up().y, 1.0f, 1e-5f) << "a random heading without tilt";

    world.Step(1.0f / 60.0f);
    // The bonus is applied to each thing's own health as well as to the sum: 300 becomes 318, 200
    // becomes 212 and 100 becomes 106, together 636.
    EXPECT_FLOAT_EQ(manager->MaxTotalCapacity(), 636.0f) << "(300 + 200 + 100) x 1.06 on level 3";
    EXPECT_FLOAT_EQ(base.CurrentHealth(), 318.0f);
    EXPECT_FLOAT_EQ(house.InitialHealth(), 212.0f);
    EXPECT_FLOAT_EQ(enemy.CurrentHealth(), 106.0f);
    EXPECT_FLOAT_EQ(player.CurrentHealth(), 50.0f);
    EXPECT_EQ(enemy.groundedCount, 1);
    EXPECT_EQ(player.groundedCount, 0);
    EXPECT_FLOAT_EQ(manager->CurrentTotalCapacity(), 636.0f);
}

TEST_F(EnemyManagerTest, StarsFollowTheDestructionRatio) {
    AddBuilding("Base", 300.0f, {0, 0, 10});
    AddBuilding("DecorationBuilding", 200.0f, {6, 0, 10});
    MakeUnit(world, Side::Enemy, 100.0f, {0, 0, 5});
    AddManager(3);
    world.Step(1.0f / 60.0f);
    struct Case {
        float left;
        float ratio;
        int stars;
    };
    // The ratio is 1 - left / 636. The cases sit on both sides of each limit: 320 left gives 0.497
    // and no star, 318 gives exactly 0.5 and one star, 159 gives exactly 0.75 and two. The third
    // star needs nothing left, as even 1 left stays at two.
    for (const Case c :
         {Case{636, 0, 0}, Case{320, 1 - 320.0f / 636, 0}, Case{318, 0.5f, 1}, Case{160, 1 - 160.0f / 636, 1},
          Case{159, 0.75f, 2}, Case{1, 1 - 1.0f / 636, 2}, Case{0, 1, 3}}) {
        manager->SetCurrentTotalCapacity(c.left);
        EXPECT_FLOAT_EQ(manager->DestructionRatio(), c.ratio) << c.left << " left";
        EXPECT_EQ(manager->Stars(), c.stars) << c.left << " left";
    }
    const auto* source = world.FindObjectOfType<Analytics::DestructionRatioSource>();
    EXPECT_EQ(source, manager) << "the level-end report reads the manager";
}

TEST_F(EnemyManagerTest, CapacityEventsFireEveryFrameAlsoWithoutDamage) {
    Building& house = AddBuilding("DecorationBuilding", 200.0f, {6, 0, 10});
    MakeUnit(world, Side::Enemy, 100.0f, {0, 0, 5});
    AddManager();
    // Taken before subscribing, so the recorded events come from frames after the start values
    // have settled.
    world.Step(1.0f / 60.0f);
    std::vector<float> amounts, shares;
    manager->OnCurrentCapacityChangedAmount.Subscribe([&](float a) { amounts.push_back(a); });
    manager->OnCurrentCapacityChanged.Subscribe([&](float s) {
        // Checked before the share is stored: if the amount came first, `amounts` is one longer
        // than `shares` at this point.
        EXPECT_EQ(amounts.size(), shares.size() + 1) << "the amount comes first";
        shares.push_back(s);
    });
    Testing::StepFrames(world, 3);
    // An idle frame reports a change of 0 and a full share of 1, so listeners cannot take an event
    // as a sign of damage.
    EXPECT_EQ(amounts, std::vector<float>({0, 0, 0}));
    EXPECT_EQ(shares, std::vector<float>({1, 1, 1}));

    house.TakeDamage(30.0f);
    world.Step(1.0f / 60.0f);
    // Both values are shares of the full 300: the 30 lost are 0.1, and the 270 left are 0.9.
    EXPECT_NEAR(amounts.back(), 0.1f, 1e-6f);
    EXPECT_NEAR(shares.back(), 0.9f, 1e-6f);
    house.TakeDamage(-15.0f);  // healing counts as a change too
    world.Step(1.0f / 60.0f);
    // The amount has no sign: 15 healed of 300 gives 0.05, not -0.05.
    EXPECT_NEAR(amounts.back(), 0.05f, 1e-6f);
}

TEST_F(EnemyManagerTest, TheBaseDiesOnceAndStaysTheFirstTargetWhileItSinks) {
    Building& base = AddBuilding("Base", 300.0f, {0, 0, 10});
    Building& house = AddBuilding("DecorationBuilding", 200.0f, {6, 0, 10});
    AddManager();
    world.Step(1.0f / 60.0f);
    int destroyed = 0;
    manager->OnBuildingDestroyed.Subscribe([&] { ++destroyed; });

    // More than its 300 health, so one hit kills it. The second announcement must not count as
    // another destroyed building.
    base.TakeDamage(500.0f);
    base.TriggerDamageableOnDeath();  // announced twice
    EXPECT_TRUE(manager->IsBaseDestroyed());
    EXPECT_EQ(destroyed, 1);
    ASSERT_EQ(manager->Buildings().size(), 1u);
    EXPECT_EQ(manager->Buildings()[0].Get(), &house);
    // The base has left the building list but is still returned here, so the two may disagree
    // while it sinks.
    EXPECT_EQ(manager->InitialTarget({0, 0, 0}), &base) << "the sinking base still exists";

    // Long enough for the sinking to finish. Only then does the base pointer turn null and the
    // house become the first target.
    Testing::StepSeconds(world, 1.2f);
    EXPECT_EQ(manager->GetBase(), nullptr);
    EXPECT_EQ(manager->InitialTarget({0, 0, 0}), &house);
    EXPECT_FLOAT_EQ(manager->CurrentTotalCapacity(), 200.0f);
}

TEST_F(EnemyManagerTest, DeathsOfThingsItDoesNotHoldChangeNothing) {
    AddBuilding("DecorationBuilding", 200.0f, {6, 0, 10});
    TestUnit& enemy = MakeUnit(world, Side::Enemy, 100.0f, {0, 0, 5});
    TestUnit& player = MakeUnit(world, Side::Player, 50.0f, {0, 0, -5});
    AddManager();
    world.Step(1.0f / 60.0f);
    int destroyed = 0;
    manager->OnBuildingDestroyed.Subscribe([&] { ++destroyed; });
    // The player's unit dies of this, but the manager never listed it, so both counts stay as they
    // were.
    player.TakeDamage(50.0f);
    EXPECT_EQ(manager->Units().size(), 1u);
    EXPECT_EQ(manager->Buildings().size(), 1u);
    enemy.TakeDamage(100.0f);
    enemy.TriggerDamageableOnDeath();
    EXPECT_TRUE(manager->Units().empty());
    // Neither unit's death raises the event for buildings, even though the enemy's was announced
    // twice.
    EXPECT_EQ(destroyed, 0);
}

TEST_F(EnemyManagerTest, WithoutABaseTheFirstTargetIsTheClosestBuildingThenUnit) {
    Building& house = AddBuilding("DecorationBuilding", 100.0f, {10, 0, 0});
    TestUnit& enemy = MakeUnit(world, Side::Enemy, 100.0f, {1, 0, 0});
    AddManager();
    // A level that never had a base does not count as one whose base was destroyed.
    EXPECT_FALSE(manager->IsBaseDestroyed());
    // The house is 10 away and the unit only 1, so a standing building goes before a nearer unit.
    EXPECT_EQ(manager->InitialTarget({0, 0, 0}), &house);
    house.TakeDamage(100.0f);
    EXPECT_EQ(manager->InitialTarget({0, 0, 0}), &enemy);
    enemy.TakeDamage(100.0f);
    EXPECT_EQ(manager->InitialTarget({0, 0, 0}), nullptr);
}

TEST_F(EnemyManagerTest, ClosestIsMeasuredToTheWallsAndTheFirstOfEqualsWins) {
    Building& east = AddBuilding("DecorationBuilding", 100.0f, {5, 0, 0});
    Building& west = AddBuilding("DecorationBuilding", 100.0f, {-5, 0, 0});
    // Its depth of 12 puts the near wall at z = -8, although its centre is at -14.
    Building& hall = AddBuilding("DecorationBuilding", 100.0f, {0, 0, -14}, {30, 2, 12});
    // Units turn to a random heading, which changes the bounds of a box: these have none.
    TestUnit& near = MakeUnit(world, Side::Enemy, 100.0f, {0, 0, 3}, glm::vec3(0.0f));
    TestUnit& other = MakeUnit(world, Side::Enemy, 100.0f, {0, 0, -3.5f}, glm::vec3(0.0f));
    AddManager();
    // The tie goes to east, which was made first. A comparison that let a later equal replace the
    // earlier one would return west.
    EXPECT_EQ(manager->GetClosestBuilding({0, 1, 0}), &east) << "east and west are both 4 away";
    // From here east's nearest corner is 4 away in x and 3 in z, hence 5.
    EXPECT_EQ(manager->GetClosestBuilding({0, 1, -4}), &hall)
        << "its wall is 4 away, east's 5; by the centres east would win";
    EXPECT_EQ(manager->GetClosestUnit({0, 0, 0}), &near);
    east.TakeDamage(100.0f);
    EXPECT_EQ(manager->GetClosestBuilding({0, 1, 0}), &west);
    near.TakeDamage(100.0f);
    EXPECT_EQ(manager->GetClosestUnit({0, 0, 0}), &other);
}

TEST_F(EnemyManagerTest, InRangeTakesTheFirstInListOrderAndNeedsToBeStrictlyInside) {
    TestUnit& far = MakeUnit(world, Side::Enemy, 100.0f, {4, 0, 0}, glm::vec3(0.0f));
    TestUnit& close = MakeUnit(world, Side::Enemy, 100.0f, {1, 0, 0}, glm::vec3(0.0f));
    Building& wall = AddBuilding("DecorationBuilding", 100.0f, {0, 0, 5.5f});  // its wall at z = 4.5
    TestUnit& player = MakeUnit(world, Side::Player, 100.0f, {0, 1, 0}, glm::vec3(0.0f));
    AddManager();
    // From the player's height of 1, `far` is sqrt(17), about 4.12, away and `close` about 1.41.
    // Both are inside 4.5, so the order of the list decides.
    EXPECT_EQ(manager->GetUnitInRange(player, 4.5f), &far) << "the first in the list, not the nearest";
    EXPECT_EQ(manager->GetUnitInRange(player, 1.0f), nullptr) << "sqrt(2) away at best";
    // At 1.5 the first in the list is out of range and is passed over, not taken as the end of the
    // search.
    EXPECT_EQ(manager->GetUnitInRange(player, 1.5f), &close);
    EXPECT_EQ(manager->GetBuildingInRange(player, 4.5f), nullptr) << "exactly at the range does not count";
    EXPECT_EQ(manager->GetBuildingInRange(player, 4.51f), &wall);
    far.TakeDamage(100.0f);
    EXPECT_EQ(manager->GetUnitInRange(player, 4.5f), &close);
}

TEST_F(EnemyManagerTest, TheBlockCircleIncludesItsEdge) {
    AddBuilding("Base", 100.0f, {0, 0, 10});
    AddManager();
    // The centre lies at z = 9, so 23 is exactly 14 away and still inside. The last two points are
    // 14.01 away, one on each side.
    EXPECT_TRUE(manager->IsInBlockRange({0, 0, 23}));
    EXPECT_TRUE(manager->IsInBlockRange({14, 0, 9}));
    EXPECT_FALSE(manager->IsInBlockRange({0, 0, 23.01f}));
    EXPECT_FALSE(manager->IsInBlockRange({0, 0, -5.01f}));
}

}  // namespace
