/*
 * Checks the money amount and the win reward of MoneySystem: how the reward grows with the level,
 * when a write raises OnMoneyChanged, and what a restore accepts. The fixture records the raised
 * amounts in `changes`. Tests of configured values build the system from a template in a second
 * world.
 */
#include "game/Core/MoneySystem.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "engine/platform/Log.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/World.h"

using namespace Engine;
using Core::MoneySystem;

namespace {

struct MoneySystemTest : ::testing::Test {
    World world;
    // Members are initialised in the order of declaration, so the world has to stand before this
    // lookup.
    MoneySystem& money = MoneySystem::Instance();
    std::vector<int> changes;

    void SetUp() override {
        money.OnMoneyChanged.Subscribe([this](int v) { changes.push_back(v); });
    }
};

// The reward is 250 + 50 x level: 300 for level 1 and 750 for level 10.
TEST_F(MoneySystemTest, WinRewardGrowsFiftyPerLevelFromTwoHundredFifty) {
    EXPECT_EQ(money.GetMoneyPerLevelWin(1), 300);
    EXPECT_EQ(money.GetMoneyPerLevelWin(10), 750);
}

TEST_F(MoneySystemTest, RewardValuesComeFromTheDataFile) {
    Template asset{"templates/Money.json", Json::parse(R"({"name":"Money","components":[{"type":"Core.MoneySystem",
        "fields":{"fixedMoneyForLevel":100,"moneyIncreasePerLevel":10}}]})")};
    World other;
    auto* configured = Instantiate(asset).GetComponent<MoneySystem>();
    // 100 + 3 x 10 = 130.
    EXPECT_EQ(configured->GetMoneyPerLevelWin(3), 130);
}

TEST_F(MoneySystemTest, EveryWriteRaisesTheNewAmountAlsoWhenUnchanged) {
    money.SetMoney(500);
    money.SetMoney(500);
    // 500 - 700 = -200: SetMoney does not stop at zero, unlike RestoreState.
    money.SetMoney(money.Money() - 700);
    EXPECT_EQ(changes, (std::vector<int>{500, 500, -200}));
}

TEST_F(MoneySystemTest, AnExactAmountIsEnough) {
    money.SetMoney(250);
    EXPECT_TRUE(money.HasEnoughMoney(250));
    EXPECT_TRUE(money.HasEnoughMoney(249));
    EXPECT_FALSE(money.HasEnoughMoney(251));
}

TEST_F(MoneySystemTest, RestoreSetsTheAmountWithoutAnEvent) {
    money.RestoreState({1234});
    EXPECT_EQ(money.Money(), 1234);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(money.CaptureState().money, 1234);
}

TEST_F(MoneySystemTest, RestoreOfAnAmountOutOfRangeStartsFromZero) {
    for (int saved : {-50, 1'000'000'001, 2'147'483'647}) {
        // A valid amount goes in first, so the zero below proves a reset and not a value left over
        // from the last pass.
        money.RestoreState({700});
        Log::Capture log;
        money.RestoreState({saved});
        EXPECT_EQ(money.Money(), 0) << saved;
        EXPECT_TRUE(log.Contains(fmt::format("Saved money {} is outside 0..1000000000; set to 0", saved)));
    }
    // The upper limit itself is still accepted.
    money.RestoreState({1'000'000'000});
    EXPECT_EQ(money.Money(), 1'000'000'000);
}

}  // namespace

namespace {

// The largest reward the data allows, at a level far into a long run: counted in 64 bits, it
// saturates at what a save holds rather than wrapping round to a smaller amount.
TEST_F(MoneySystemTest, TheRewardAndTheAmountStayWithinWhatASaveHolds) {
    Template asset{"templates/Money.json", Json::parse(R"({"name":"Money","components":[{"type":"Core.MoneySystem",
        "fields":{"fixedMoneyForLevel":619,"moneyIncreasePerLevel":1000000}}]})")};
    World other;
    auto* configured = Instantiate(asset).GetComponent<MoneySystem>();
    EXPECT_EQ(configured->GetMoneyPerLevelWin(900), 900'000'619);
    // 619 + 3000 x 1,000,000 = 3,000,000,619 is beyond a 32-bit int (2,147,483,647), so a narrower
    // sum would overflow before it could be limited.
    EXPECT_EQ(configured->GetMoneyPerLevelWin(3000), MoneySystem::MAX_SAVED_MONEY);
    // 319 above the limit, so SetMoney has to cut it down.
    configured->SetMoney(MoneySystem::MAX_SAVED_MONEY - 1 + 320);
    EXPECT_EQ(configured->Money(), MoneySystem::MAX_SAVED_MONEY);
    // The capped amount survives a save and restore; one step higher and the restore would have
    // set it to 0.
    configured->RestoreState(configured->CaptureState());
    EXPECT_EQ(configured->Money(), MoneySystem::MAX_SAVED_MONEY);
}

}  // namespace
