/*
 * Checks the shop's money label: how long it counts towards a new amount, and that it rests while
 * the shop is closed. Durations follow the gap between the shown and the new number, at 0.0045
 * seconds a coin.
 */
#include <gtest/gtest.h>

#include "tests/game/UI/ShopUI/ShopPanelWorld.h"

namespace {

using ShopTesting::ShopPanelTest;
using ShopTesting::UnitType;

using ShopUi = ShopPanelTest;

TEST_F(ShopUi, TheMoneyCountsFromTheShownValueAtTheGamesSpeedUpToTwoAndAHalfSeconds) {
    Money().SetMoney(1000);
    OpenShop();
    EXPECT_EQ(shop->MoneyText()->GetText(), "1000") << "shown at once when the shop opens";

    Tap(*Card(UnitType::Flamethrower).BuyUnitButton());  // 150
    ASSERT_TRUE(shop->UpdateMoneyTween().IsActive());
    EXPECT_FLOAT_EQ(shop->UpdateMoneyTween().Duration(), 150 * 0.0045f);
    // The count takes 150 x 0.0045 = 0.675 seconds, so it has ended by now.
    Testing::StepSeconds(*world, 0.7f);
    EXPECT_EQ(shop->MoneyText()->GetText(), "850");

    Money().SetMoney(850 + 556);
    EXPECT_FLOAT_EQ(shop->UpdateMoneyTween().Duration(), 2.5f) << "556 x 0.0045 is just above the cap";
    // One second into a count of 2.5, so the label must lie strictly between both amounts.
    Testing::StepSeconds(*world, 1.0f);
    const int shown = std::stoi(shop->MoneyText()->GetText());
    EXPECT_GT(shown, 850);
    EXPECT_LT(shown, 1406);

    // A new amount mid-count starts from the number on the label, not from the old amount.
    Money().SetMoney(shown + 100);
    EXPECT_FLOAT_EQ(shop->UpdateMoneyTween().Duration(), 100 * 0.0045f);
    Testing::StepSeconds(*world, 0.5f);
    EXPECT_EQ(shop->MoneyText()->GetText(), std::to_string(shown + 100));
}

TEST_F(ShopUi, AClosedShopStopsFollowingTheMoneyAndShowsTheAmountWhenItOpensAgain) {
    Money().SetMoney(300);
    OpenShop();
    shop->Object().SetActive(false);
    Money().SetMoney(40);
    Step(60);
    EXPECT_EQ(shop->MoneyText()->GetText(), "300");
    shop->Object().SetActive(true);
    // Read without a step in between: activation itself must write the amount, with no count
    // running.
    EXPECT_EQ(shop->MoneyText()->GetText(), "40");
    EXPECT_FALSE(shop->UpdateMoneyTween().IsActive());
}

}  // namespace
