/*
 * Lets ShopAutoplay visit the shop in a test world and checks the deck, the upgrade levels and the
 * money it leaves behind. The player acts through its Step, and the world is stepped between those
 * calls so that it can respond.
 */
#include <gtest/gtest.h>

#include "app/ShopAutoplay.h"
#include "game/Core/Upgrades/SkillUpgrade.h"
#include "game/Core/Upgrades/UnitUpgrade.h"
#include "tests/game/UI/ShopUI/ShopPanelWorld.h"

namespace {

using ShopTesting::ShopPanelTest;
using ShopTesting::UnitType;

using ShopAutoplay = ShopPanelTest;

TEST_F(ShopAutoplay, DragsTheStrongestOwnedUnitsIntoTheDeckAndBuysTheLevelsTheMoneyPaysFor) {
    for (UnitType type : {UnitType::Flamethrower, UnitType::Tank, UnitType::WarRobot}) Own(type);
    Money().SetMoney(1000);
    OpenShop();
    App::ShopAutoplay player;
    int frames = 0;
    // Step returns true while the visit goes on. The cap of 2000 frames turns a visit that never
    // ends into a failure instead of a hang.
    while (player.Step(*world) && frames < 2000) {
        Step();
        ++frames;
    }
    Step(2);
    ASSERT_LT(frames, 2000) << "the visit ends";

    // The rifleman made room for the flamethrower by a swap, so it came last into the roster.
    EXPECT_EQ(RosterDeck(), (std::vector<UnitType>{UnitType::WarRobot, UnitType::Tank, UnitType::Flamethrower}));
    // The same three units in the order of the deck's row, which differs from the order in the
    // roster, so the two are checked apart.
    EXPECT_EQ(DeckRow(), (std::vector<UnitType>{UnitType::Flamethrower, UnitType::WarRobot, UnitType::Tank}));
    // The robot's first level (500) and the tank's (400); nothing else is paid for by the 100 left.
    EXPECT_EQ(Upgrades().GetUnitUpgradeByType(UnitType::WarRobot)->CurrentLevel(), 1);
    EXPECT_EQ(Upgrades().GetUnitUpgradeByType(UnitType::Tank)->CurrentLevel(), 1);
    EXPECT_EQ(Upgrades().GetUnitUpgradeByType(UnitType::Flamethrower)->CurrentLevel(), 0);
    EXPECT_EQ(Money().Money(), 100);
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
