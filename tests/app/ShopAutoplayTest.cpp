#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "app/ShopAutoplay.h"
#include "game/Core/Upgrades/SkillUpgrade.h"
#include "game/Core/Upgrades/UnitUpgrade.h"
#include "tests/game/UI/ShopUI/ShopPanelWorld.h"

namespace {

using ShopTesting::ShopPanelTest;
using ShopTesting::UnitType;

using ShopAutoplay = ShopPanelTest;

TEST_F(ShopAutoplay, DragsTheCheapestAndTheStrongestOwnedUnitsIntoTheDeckAndBuysTheLevelsTheMoneyPaysFor) {
    for (UnitType type : {UnitType::Flamethrower, UnitType::Tank, UnitType::WarRobot}) Own(type);
    Money().SetMoney(1000);
    OpenShop();
    App::ShopAutoplay player;
    int frames = 0;
    while (player.Step(*world) && frames < 2000) {
        Step();
        ++frames;
    }
    Step(2);
    ASSERT_LT(frames, 2000) << "the visit ends";

    // The cheapest unit stays, the two dearest join it in the free places.
    EXPECT_EQ(RosterDeck(), (std::vector<UnitType>{UnitType::Rifleman, UnitType::WarRobot, UnitType::Tank}));
    EXPECT_EQ(DeckRow(), (std::vector<UnitType>{UnitType::Rifleman, UnitType::WarRobot, UnitType::Tank}));
    // Levels are bought for the deck in its order while the money pays for one: what is left
    // pays for no deck unit's next level, and nothing outside the deck was bought.
    int paid = 0;
    for (UnitType type : {UnitType::Rifleman, UnitType::WarRobot, UnitType::Tank}) {
        const auto upgrade = Upgrades().GetUnitUpgradeByType(type);
        for (int level = 0; level < upgrade->CurrentLevel(); ++level) {
            paid += upgrade->InitialCost() + upgrade->CostIncreasePerLevel() * level;
        }
        EXPECT_LT(Money().Money(), upgrade->CurrentCost());
    }
    EXPECT_GT(paid, 0);
    EXPECT_EQ(Money().Money(), 1000 - paid);
    EXPECT_EQ(Upgrades().GetUnitUpgradeByType(UnitType::Flamethrower)->CurrentLevel(), 0);
    EXPECT_FALSE(Shown(shop->UnitUpgradePanel())) << "each panel was closed again";
    EXPECT_FALSE(Shown(shop)) << "the back arrow closed the shop";
    EXPECT_TRUE(Shown(world->FindByName("FightButton")));
    EXPECT_FALSE(player.Step(*world)) << "one visit to each level's shop";
}

TEST_F(ShopAutoplay, BuysTheEquippedSkillsLevelsWhenTheDeckIsPaidFor) {
    // With the rifleman already at level 10 the money is left for the equipped skill: 800 - 300 -
    // 450 = 50.
    Upgrades().GetUnitUpgradeByType(UnitType::Rifleman)->SetCurrentLevel(10);
    Money().SetMoney(800);  // the airstrike's first two levels: 300 + 450
    OpenShop();
    App::ShopAutoplay player;
    for (int frames = 0; player.Step(*world) && frames < 2000; ++frames) Step();
    Step(2);
    EXPECT_EQ(Upgrades().GetSkillUpgradeByType(Core::Skills::SkillType::Airstrike)->CurrentLevel(), 2);
    EXPECT_EQ(Money().Money(), 50);
    EXPECT_FALSE(Shown(shop->SkillUpgradePanel()));
}

}  // namespace

namespace {

// The novice keeps the deck it was given and buys, one level at a time, the cheapest upgrade
// of a deck unit or of the equipped skill while the money pays for one.
TEST_F(ShopAutoplay, TheNoviceKeepsItsDeckAndBuysTheCheapestUpgradeWhileItCan) {
    for (UnitType type : {UnitType::Tank, UnitType::WarRobot}) Own(type);
    SetDeck({UnitType::Rifleman, UnitType::Tank});
    Money().SetMoney(1000);
    OpenShop();
    const auto deckBefore = RosterDeck();

    // What buying the cheapest each time comes to, from the shipped prices.
    std::vector<std::shared_ptr<Core::Upgrades::Upgrade>> offered = {
        Upgrades().GetUnitUpgradeByType(UnitType::Rifleman), Upgrades().GetUnitUpgradeByType(UnitType::Tank),
        Upgrades().GetSkillUpgradeByType(Core::Skills::SkillType::Airstrike)};
    std::vector<int> levels(offered.size(), 0);
    const auto costOf = [&](std::size_t i) {
        return offered[i]->InitialCost() + offered[i]->CostIncreasePerLevel() * levels[i];
    };
    int money = 1000;
    for (;;) {
        std::optional<std::size_t> cheapest;
        for (std::size_t i = 0; i < offered.size(); ++i) {
            if (costOf(i) <= money && (!cheapest || costOf(i) < costOf(*cheapest))) cheapest = i;
        }
        if (!cheapest) break;
        money -= costOf(*cheapest);
        ++levels[*cheapest];
    }

    App::ShopAutoplay player(App::AutoplayProfile::Novice);
    int frames = 0;
    while (player.Step(*world) && frames < 2000) {
        Step();
        ++frames;
    }
    Step(2);
    ASSERT_LT(frames, 2000) << "the visit ends";
    EXPECT_EQ(RosterDeck(), deckBefore);
    for (std::size_t i = 0; i < offered.size(); ++i) EXPECT_EQ(offered[i]->CurrentLevel(), levels[i]) << "offer " << i;
    EXPECT_EQ(Money().Money(), money);
    EXPECT_EQ(Upgrades().GetUnitUpgradeByType(UnitType::WarRobot)->CurrentLevel(), 0) << "nothing outside the deck";
    EXPECT_FALSE(Shown(shop)) << "the back arrow closed the shop";
}

}  // namespace
