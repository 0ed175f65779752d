/*
 * Checks the player side of a level: deck and skill at the start, kill rewards, when the level
 * ends and what it pays, purchases, upgrades and the search for units. A test places its targets
 * with Enemy(), creates the managers with Level(), enters a playing state and then spawns and
 * kills through Soldier() and Kill(). Kills collect money on the player, and the MoneySystem is
 * paid once, at the end of the level. Many end checks depend on whether a frame runs between two
 * kills, because the enemy side sums its damage per frame.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <ostream>

#include "engine/platform/Haptics.h"
#include "engine/scene/SceneBuilder.h"
#include "game/Core/Damageables/Damageable.h"
#include "game/Core/EnemyManager.h"
#include "game/Core/MoneySystem.h"
#include "game/Core/Player.h"
#include "game/Core/UnitSpawner.h"
#include "game/Core/Upgrades/Upgrade.h"
#include "tests/game/Core/PrefabStorageTestSupport.h"

namespace {

using Core::GameState;
using Core::SameTemplate;
using Core::Damageables::Side;
using Engine::Haptics;
using RosterTesting::RosterTest;

// An enemy building or unit as the player side sees it: health and the rewards of its death.
class Target : public Core::Damageables::Damageable {
public:
    // Has to run before the object is activated, so that the target starts with this health;
    // Enemy() keeps that order.
    void Configure(Side s, float health, int money, int energy) {
        side = s;
        initialHealth = health;
        moneyForKill = money;
        energyForKill = energy;
    }
};

// A level: the catalogue [A free, cost 10; B 100, cost 30; C 50, cost 20], enemy targets,
// the player side, the spawner and the enemy side, with a win reward of 80 + 10 per level:
// 100 for level 2, the level that follows a win of level 1.
struct Player : RosterTest {
    // The three managers are null until Level() has run; `money` is set in SetUp.
    Core::EnemyManager* enemies = nullptr;
    Core::UnitSpawner* spawner = nullptr;
    Core::Player* player = nullptr;
    Core::MoneySystem* money = nullptr;

    void SetUp() override {
        RosterTest::SetUp();
        const nlohmann::json moneySystem = {
            {"name", "Money"},
            {"components",
             {{{"type", "Core.MoneySystem"},
               {"fields", {{"fixedMoneyForLevel", 80}, {"moneyIncreasePerLevel", 10}}}}}}};
        money = Engine::Instantiate(Engine::Template{"templates/Money.json", moneySystem})
                    .GetComponent<Core::MoneySystem>();
        Catalogue({{"A", 0, false, "Rifleman", 10}, {"B", 100, true, "Flamethrower", 30}, {"C", 50, true, "Tank", 20}});
        // Before this tutorial has been shown a win pays 120 more, which would blur the sums in
        // most tests; PlayerLevelEnd turns the flag off again for one case.
        game->SetShowedSecondLevelTutorial(true);
    }

    Target& Enemy(float health, int moneyForKill = 0, int energyForKill = 0) {
        Engine::SceneObject& object = world.CreateObject("Enemy");
        // Kept inactive while the component is added and configured, so that the target wakes with
        // its real values rather than the defaults.
        object.SetActive(false);
        Target& target = object.AddComponent<Target>();
        target.Configure(Side::Enemy, health, moneyForKill, energyForKill);
        object.SetActive(true);
        return target;
    }

    // The level's managers, after the enemy has been placed, in the order of the shipped
    // levels: the player side before the enemy side, so it updates first in a frame.
    void Level() {
        const nlohmann::json level = nlohmann::json::parse(R"({ "name": "Level", "children": [
            { "name": "Player", "components": [ { "type": "Core.Player" } ] },
            { "name": "Spawner", "components": [ { "type": "Core.UnitSpawner", "fields": { "startingSpawnEnergy": 100 } } ] },
            { "name": "Enemies", "components": [ { "type": "Core.EnemyManager" } ] } ] })");
        Engine::Instantiate(Engine::Template{"scenes/Level.json", level});
        enemies = world.FindObjectOfType<Core::EnemyManager>();
        spawner = world.FindObjectOfType<Core::UnitSpawner>();
        player = world.FindObjectOfType<Core::Player>();
        // One frame lets the managers settle before the test acts.
        Step();
    }

    // A player unit of catalogue entry `index` at `position`, announced by the spawner when
    // `announced`; it stays in the air, so it does nothing by itself.
    RosterTesting::Soldier& Soldier(int index = 0, glm::vec3 position = {}, bool announced = true) {
        auto* unit = Engine::Instantiate(Engine::TemplateRef<RosterTesting::Soldier>{UnitAt(index).asset}, position);
        unit->SetIsNotGrounded(true);
        // The player takes a unit into Units() through this event. Without it the unit exists in
        // the world but does not count when the player side checks for its last unit.
        if (announced) spawner->OnUnitSpawnedGetUnit.Raise(*unit);
        return *unit;
    }

    // Far more than the 100 health the targets have at most, and it goes through TakeDamage, so
    // the usual death handling runs.
    void Kill(Core::Damageables::Damageable& damageable) { damageable.TakeDamage(1.0e6f); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(1.0f / 60.0f);
    }
    int HapticCount(Haptics::Kind kind) { return world.Global<Haptics>().Count(kind); }
};

// The deck holds entries 1 and 2, which cost 30 and 20, so the least energy for a spawn is 20; the
// cheaper entry 0 is not in the deck and does not count. The skill must be a copy under the
// player's transform, so that selecting it leaves the stored one alone.
TEST_F(Player, PlayStartsWithTheDeckInOrderACopyOfTheSkillAndItsCheapestCost) {
    Enemy(100);
    roster->CurrentlySelectedUnits() = {UnitAt(1), UnitAt(2)};
    Level();
    EXPECT_EQ(player->SelectedSkill(), nullptr);

    game->SetState(GameState::Playing);
    EXPECT_EQ(Indices(player->SelectedUnitPrefabs()), (std::vector<int>{1, 2}));
    EXPECT_FLOAT_EQ(spawner->MinEnergyForSpawn(), 20.0f);
    Core::Skills::Skill* skill = player->SelectedSkill();
    ASSERT_NE(skill, nullptr);
    EXPECT_EQ(skill->GetTransform().Parent(), &player->GetTransform());
    EXPECT_NE(skill, storage->SkillOf(roster->CurrentSkillPrefab()));
    EXPECT_FALSE(player->IsSkillSelected());
    skill->SetSelected(true);
    EXPECT_TRUE(player->IsSkillSelected());
}

// The default unit costs 10, and that becomes the minimum. FirstTutorialGame starts play just as
// Playing does.
TEST_F(Player, AnEmptyDeckPlaysWithTheDefaultUnit) {
    Enemy(100);
    roster->CurrentlySelectedUnits().clear();
    Level();
    game->SetState(GameState::FirstTutorialGame);
    ASSERT_EQ(player->SelectedUnitPrefabs().size(), 1u);
    EXPECT_TRUE(SameTemplate(player->SelectedUnitPrefabs()[0], storage->DefaultUnit()));
    EXPECT_FLOAT_EQ(spawner->MinEnergyForSpawn(), 10.0f);
}

TEST_F(Player, KeepsSpawnedUnitsAndPaysEnemyKillsInMoneyAndCappedEnergy) {
    Target& tower = Enemy(100, 15, 30);
    // A second target stays alive, so that the kill does not wipe out the enemy and end the level.
    Enemy(100);
    Level();
    game->SetState(GameState::Playing);
    auto& first = Soldier(0);
    auto& second = Soldier(0);
    ASSERT_EQ(player->Units().size(), 2u);

    spawner->SetCurrentSpawnEnergy(90.0f);
    Kill(tower);
    EXPECT_EQ(player->MoneyOnLevel(), 15);
    // 90 + 30 would be 120; the energy stops at 100.
    EXPECT_FLOAT_EQ(spawner->CurrentSpawnEnergy(), 100.0f);
    EXPECT_EQ(money->Money(), 0);  // paid only when the level ends

    Kill(first);
    ASSERT_EQ(player->Units().size(), 1u);
    EXPECT_EQ(player->Units()[0].Get(), &second);
    EXPECT_EQ(game->State(), GameState::Playing);
}

TEST_F(Player, TheLevelIsWonOnTheFrameAfterTheEnemyIsWipedOut) {
    Target& tower = Enemy(60, 40);
    Target& wall = Enemy(40);
    Level();
    game->SetState(GameState::Playing);
    Soldier(0);

    Kill(tower);
    Kill(wall);
    // The kills alone do not end the level; the wipe-out is noticed in the next frame.
    EXPECT_EQ(game->State(), GameState::Playing);
    Step();
    EXPECT_EQ(game->State(), GameState::Win);
    EXPECT_EQ(game->CurrentLevel(), 2);
    // Three stars: 3 x (100 + 40) / 3.
    EXPECT_EQ(player->MoneyOnLevel(), 140);
    EXPECT_EQ(money->Money(), 140);
    EXPECT_EQ(HapticCount(Haptics::Kind::Success), 1);

    // Further frames must not pay the win a second time.
    Step(3);
    EXPECT_EQ(money->Money(), 140);
}

// No frame runs between the two kills, so the enemy side has not yet counted the tower when the
// last soldier dies. The end check must bring the sum up to date itself: 60 of 100 destroyed is
// one star, whereas the old sum of 0 would be a loss.
TEST_F(Player, TheStarsOfTheEndCheckCountTheDamageOfTheirOwnFrame) {
    Target& tower = Enemy(60, 40);
    Enemy(40);
    Level();
    game->SetState(GameState::Playing);
    auto& last = Soldier(0);
    spawner->SetCurrentSpawnEnergy(0.0f);

    // The tower falls in the same frame as the last soldier, before the enemy side sums it.
    Kill(tower);
    Kill(last);
    EXPECT_EQ(game->State(), GameState::Win);
    EXPECT_EQ(enemies->Stars(), 1);
    EXPECT_EQ(player->MoneyOnLevel(), 420);  // one star: 3 x (100 + 40)
}

// With no targets the total health is zero, so the ratio must come out as 0 and not as a division
// by zero, and must not pass for a wipe-out. Each of the three frames reports a remaining share of
// 1.
TEST_F(Player, ALevelWithoutEnemyHealthShowsNoDestructionAndIsNotWonByItself) {
    Level();
    std::vector<float> remaining;
    enemies->OnCurrentCapacityChanged.Subscribe([&](float share) { remaining.push_back(share); });
    game->SetState(GameState::Playing);
    Step(3);
    EXPECT_EQ(game->State(), GameState::Playing);
    EXPECT_FLOAT_EQ(enemies->DestructionRatio(), 0.0f);
    EXPECT_EQ(enemies->Stars(), 0);
    EXPECT_EQ(remaining, (std::vector<float>{1.0f, 1.0f, 1.0f})) << "an empty destruction bar";
    EXPECT_EQ(money->Money(), 0);
}

TEST_F(Player, NothingEndsWhileTheEnergyStillPaysForTheCheapestDeckUnit) {
    Enemy(100);
    Level();
    game->SetState(GameState::Playing);
    auto& last = Soldier(0);
    // Exactly the price of the cheapest deck unit: another one could still be spawned, so the
    // level goes on without units. At 9 it cannot, and with nothing destroyed that is a loss.
    spawner->SetCurrentSpawnEnergy(10.0f);
    Kill(last);
    EXPECT_TRUE(player->Units().empty());
    EXPECT_EQ(game->State(), GameState::Playing);

    spawner->SetCurrentSpawnEnergy(9.0f);
    Kill(Soldier(0));
    EXPECT_EQ(game->State(), GameState::Lose);
}

TEST_F(Player, ALossPaysTheKillMoneyOnce) {
    Target& tower = Enemy(30, 40);
    Target& wall = Enemy(70, 25);
    Level();
    game->SetState(GameState::Playing);
    auto& last = Soldier(0);
    // Not announced, so the player does not count it and `last` is its final unit. Its death later
    // must not trigger a second end.
    auto& straggler = Soldier(0, {}, false);
    Kill(tower);
    // The 30 of 100 health destroyed is summed here, too little for a star, so the end below is a
    // loss that pays the plain 40.
    Step();
    spawner->SetCurrentSpawnEnergy(0.0f);

    Kill(last);
    EXPECT_EQ(game->State(), GameState::Lose);
    EXPECT_EQ(money->Money(), 40);
    EXPECT_EQ(HapticCount(Haptics::Kind::Failure), 1);

    // Deaths after the end decide and pay nothing, and earn nothing more.
    Kill(wall);
    Kill(straggler);
    Step(2);
    EXPECT_EQ(game->State(), GameState::Lose);
    EXPECT_EQ(money->Money(), 40);
    EXPECT_EQ(player->MoneyOnLevel(), 40);
    EXPECT_EQ(player->KillMoney(), 40);
    EXPECT_EQ(player->Kills(), 1);
    EXPECT_EQ(HapticCount(Haptics::Kind::Failure), 1);
    EXPECT_EQ(HapticCount(Haptics::Kind::Success), 0);
}

// The last player unit dies with too little energy left, after the first of two enemy
// targets was destroyed.
struct LevelEndCase {
    // The second target gets the rest of the 100, so this is also the percentage destroyed.
    float destroyedHealth;  // of 100 in all
    int killMoney;
    bool showedSecondTutorial;
    GameState state;
    int money;  // in the money system afterwards
};

// GoogleTest finds this by argument-dependent lookup and uses it to describe the case in its
// messages, so it has to stay in the namespace of the type.
void PrintTo(const LevelEndCase& c, std::ostream* out) {
    *out << c.destroyedHealth << "% destroyed, kills " << c.killMoney
         << (c.showedSecondTutorial ? "" : ", before the tutorial");
}

struct PlayerLevelEnd : Player, ::testing::WithParamInterface<LevelEndCase> {};

// The frame after the first kill lets the enemy side sum the damage, and 5 energy is below the
// cheapest unit's 10, so the last soldier's death ends the level at once. A win pays 3 x (100 +
// kill money) / stars; a loss pays the kill money alone.
TEST_P(PlayerLevelEnd, EndsWonByTheStarsOrLostAndPaysItsMoney) {
    const LevelEndCase& c = GetParam();
    Target& destroyed = Enemy(c.destroyedHealth, c.killMoney);
    Target& standing = Enemy(100.0f - c.destroyedHealth, 7);
    Level();
    game->SetShowedSecondLevelTutorial(c.showedSecondTutorial);
    game->SetState(GameState::Playing);
    auto& last = Soldier(0);
    Kill(destroyed);
    Step();
    spawner->SetCurrentSpawnEnergy(5.0f);

    Kill(last);
    EXPECT_EQ(game->State(), c.state);
    EXPECT_EQ(money->Money(), c.money);
    if (c.state == GameState::Win) {
        EXPECT_EQ(player->MoneyOnLevel(), c.money);
    }

    // What falls after the end is not counted: the end screen shows what was paid.
    const int moneyOnLevel = player->MoneyOnLevel();
    // Worth 7, so a late payment would show up in the sums below.
    Kill(standing);
    EXPECT_EQ(player->MoneyOnLevel(), moneyOnLevel);
    EXPECT_EQ(player->KillMoney(), c.killMoney);
    EXPECT_EQ(player->Kills(), 1);
    EXPECT_EQ(money->Money(), c.money);
}

// The 120 extra is added after the division by stars: 3 x 140 / 2 + 120 = 330. Inside the factor
// it would have given 3 x 260 / 2 = 390.
INSTANTIATE_TEST_SUITE_P(Player, PlayerLevelEnd,
                         ::testing::Values(
                             // 30 % destroyed: lost, the kill money without any factor.
                             LevelEndCase{30, 40, true, GameState::Lose, 40},
                             // One star: 3 x 140 / 1.
                             LevelEndCase{50, 40, true, GameState::Win, 420},
                             // Two stars: 3 x 140 / 2.
                             LevelEndCase{75, 40, true, GameState::Win, 210},
                             // 303 / 2 and 309 / 2 are halfway: rounded to the even neighbour.
                             LevelEndCase{75, 1, true, GameState::Win, 152},
                             LevelEndCase{75, 3, true, GameState::Win, 154},
                             // 120 more before the second tutorial has been shown.
                             LevelEndCase{75, 40, false, GameState::Win, 330}));

TEST_F(Player, BuysAUnitTypeForItsPriceOnce) {
    Enemy(100);
    Level();
    std::vector<std::string> acquired;
    player->OnUnitAcquired.Subscribe([&](const Core::UnitTemplate& unit) { acquired.push_back(unit.Path()); });

    // One short of the price of 100: the refusal must leave the money untouched. The exact price
    // is enough.
    money->SetMoney(99);
    EXPECT_FALSE(player->TryPurchaseUnit(UnitAt(1)));
    EXPECT_EQ(money->Money(), 99);

    money->SetMoney(100);
    EXPECT_TRUE(player->TryPurchaseUnit(UnitAt(1)));
    EXPECT_EQ(money->Money(), 0);
    EXPECT_EQ(acquired, (std::vector<std::string>{UnitAt(1).Path()}));
    EXPECT_EQ(Indices(roster->BoughtUnits()), (std::vector<int>{0, 1}));

    // An owned type is not sold again.
    money->SetMoney(500);
    EXPECT_FALSE(player->TryPurchaseUnit(UnitAt(1)));
    // Entry 0 is free and owned from the start, so it cannot be bought either.
    EXPECT_FALSE(player->TryPurchaseUnit(UnitAt(0)));
    EXPECT_EQ(money->Money(), 500);
    EXPECT_EQ(acquired.size(), 1u);
}

// The choice goes by price, not by catalogue order: C at 50 comes before B at 100, so 160 falls to
// 110 and then to 10. Once nothing is unowned the call returns false and takes no money.
TEST_F(Player, BuysTheCheapestUnownedUnitUntilEveryTypeIsOwned) {
    Enemy(100);
    Level();
    money->SetMoney(160);
    EXPECT_TRUE(player->TryPurchaseCheapestUnit());
    EXPECT_EQ(Indices(roster->BoughtUnits()), (std::vector<int>{0, 2}));
    EXPECT_EQ(money->Money(), 110);
    EXPECT_TRUE(player->TryPurchaseCheapestUnit());
    EXPECT_EQ(money->Money(), 10);
    EXPECT_FALSE(roster->HasUnboughtUnits());
    EXPECT_FALSE(player->TryPurchaseCheapestUnit());
    EXPECT_EQ(money->Money(), 10);
}

TEST_F(Player, BuysUpgradeLevelsAtTheirCurrentCostUpToTheMaximum) {
    Enemy(100);
    Level();
    // Starts at 50, costs 10 more per level and ends at level 2, so both levels together cost 50 +
    // 60 = 110.
    Core::Upgrades::Upgrade upgrade(50, 10, 2);
    int raised = 0;
    upgrade.OnCurrentLevelIncreased.Subscribe([&](int) { ++raised; });

    money->SetMoney(49);
    EXPECT_FALSE(player->TryLevelUpUpgrade(upgrade));
    EXPECT_EQ(upgrade.CurrentLevel(), 0);
    EXPECT_EQ(raised, 0);

    money->SetMoney(110);
    EXPECT_TRUE(player->TryLevelUpUpgrade(upgrade));
    EXPECT_TRUE(player->TryLevelUpUpgrade(upgrade));
    EXPECT_EQ(money->Money(), 0);
    EXPECT_EQ(upgrade.CurrentLevel(), 2);

    // There is money enough here, so only the maximum level can cause the refusal.
    money->SetMoney(1000);
    EXPECT_FALSE(player->TryLevelUpUpgrade(upgrade));
    EXPECT_EQ(money->Money(), 1000);
}

TEST_F(Player, FindsTheFirstLivingUnitStrictlyWithinRange) {
    Enemy(100);
    Level();
    game->SetState(GameState::Playing);
    auto& near = Soldier(0, {1, 0, 0});
    auto& far = Soldier(0, {3, 0, 0});
    EXPECT_EQ(player->GetUnitInRange({0, 0, 0}, 5.0f), &near);
    // The nearer unit stands at exactly 1.0, which does not count as within a range of 1.0.
    EXPECT_EQ(player->GetUnitInRange({0, 0, 0}, 1.0f), nullptr);
    // A dead unit drops out of the search, so the next one in the list is found.
    near.TakeDamage(1.0e6f);
    EXPECT_EQ(player->GetUnitInRange({0, 0, 0}, 5.0f), &far);
}

}  // namespace
