/*
 * Drives the start screen through its life before a battle: the wave and money labels, the pulsing
 * fight button, the switch to the shop and back, and the reward panel for a bought unit. The
 * fixture opens a level in its start state with a chosen amount of money and keeps the popup it
 * finds there. The tests then change money or press buttons, step time by known amounts and read
 * the labels and transforms. Most timing checks look shortly before and shortly after a moment, so
 * the order and length of the steps matter.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Image.h"
#include "game/Core/CurrentUnitSkillSelection.h"
#include "game/Core/Player.h"
#include "game/Core/PrefabStorage.h"
#include "game/UI/CheapestUnitUI.h"
#include "game/UI/Popups/StartPopup.h"
#include "game/UI/UnitAcquiredUI.h"
#include "tests/game/UI/LevelScreensFixture.h"

namespace {

using Core::GameState;
using UI::Popups::StartPopup;

// The start screen of the third level (the first without a tutorial), as the player meets it.
struct StartScreen : ScreenTesting::LevelScreensTest {
    StartPopup* popup = nullptr;

    // The money is restored before the level opens, so the popup comes up already showing it and
    // no count is running when a test begins.
    void Open(int money, int level = 3) {
        Money().RestoreState({money});
        OpenLevel(level, GameState::Start);
        popup = world->FindObjectOfType<StartPopup>();
        ASSERT_NE(popup, nullptr);
    }
    Engine::Text* MoneyLabel() const { return Child<Engine::Text>(popup->Object(), "Money"); }
    Engine::Text* WaveLabel() const { return Child<Engine::Text>(popup->Object(), "Wave"); }
    // std::stoi throws if the label does not begin with a number, so the money has to be shown as
    // plain digits.
    int ShownMoney() const { return std::stoi(TextOf(MoneyLabel())); }
    UI::UnitAcquiredUI* Reward() const { return popup->UnitAcquired(); }
    UI::CheapestUnitUI* Offer() const { return world->FindObjectOfType<UI::CheapestUnitUI>(true); }
    Engine::Transform& RewardIcon() const { return Child(Reward()->Object(), "Icon")->GetTransform(); }
    Engine::SceneObject& RewardGlow() const { return *Child(Reward()->Object(), "Glow"); }
};

TEST_F(StartScreen, ShowsTheWaveAndTheMoneyAndPulsesTheFightButton) {
    Open(1234);
    ASSERT_TRUE(popup->Object().ActiveSelf());
    EXPECT_EQ(TextOf(WaveLabel()), "Wave 3");
    EXPECT_EQ(TextOf(MoneyLabel()), "1234");
    EXPECT_TRUE(popup->StartUiHolder()->ActiveSelf());
    EXPECT_FALSE(popup->ShopUiHolder()->ActiveSelf());

    // Up to 1.2 in one second, back down in the next, again and again.
    const Engine::Transform& fight = popup->FightButton()->GetTransform();
    // One frame short of a full second, allowing for a frame already spent while the level opened.
    StepSeconds(1.0f - Frame);
    EXPECT_NEAR(fight.LocalScale().x, 1.2f, 0.01f);
    StepSeconds(1.0f);
    EXPECT_NEAR(fight.LocalScale().x, 1.0f, 0.01f);
    // Half a second into the second pulse the button must be growing again, which a pulse that ran
    // only once would fail.
    StepSeconds(0.5f);
    EXPECT_GT(fight.LocalScale().x, 1.05f);

    Press(popup->FightButton());
    EXPECT_EQ(Game().State(), GameState::Playing);
    EXPECT_FALSE(popup->Object().ActiveSelf()) << "the start screen hides when play begins";
}

TEST_F(StartScreen, TheMoneyCountsUpAtTheGameSpeedCappedAtTwoAndAHalfSeconds) {
    Open(500);
    struct Case {
        int change;
        float seconds;
    };
    // The duration is 0.0045 s for each unit of change, up to 2.5 s: 1000 would take 4.5 s and is
    // cut to 2.5, while 100 takes 0.45. The second case starts from the 1500 that the first one
    // leaves.
    for (const Case c : {Case{1000, 2.5f}, Case{100, 0.45f}}) {
        SCOPED_TRACE(c.change);
        const int from = Money().Money();
        Money().SetMoney(from + c.change);
        EXPECT_NEAR(popup->MoneyTween().Duration(), c.seconds, 1e-4f);
        EXPECT_EQ(ShownMoney(), from) << "the count starts from the number shown";
        // Stops 0.05 s before the end, where the label must have left the old amount without
        // having reached the new one; the next step goes 0.05 s past the end.
        StepSeconds(c.seconds - 0.05f);
        EXPECT_NE(ShownMoney(), from + c.change);
        EXPECT_NE(ShownMoney(), from);
        StepSeconds(0.1f);
        EXPECT_EQ(ShownMoney(), from + c.change);
    }
}

TEST_F(StartScreen, ASecondChangeCountsOnFromWhereTheFirstStands) {
    Open(0);
    Money().SetMoney(1000);
    StepSeconds(0.5f);
    // An even count would stand at 200 after 0.5 of its 2.5 s. The later check for counting down
    // needs more than 300 here, so the count has to run faster at its start.
    const int reached = ShownMoney();
    ASSERT_GT(reached, 0);
    ASSERT_LT(reached, 1000);

    Money().SetMoney(300);
    EXPECT_EQ(ShownMoney(), reached) << "neither back to 0 nor on to 1000";
    // The new duration is measured from the number on show, not from the 1000 that was never
    // reached. From 400, for example, it would be 100 x 0.0045 = 0.45 s.
    EXPECT_NEAR(popup->MoneyTween().Duration(), std::abs(reached - 300) * 0.0045f, 1e-3f);
    Step();
    EXPECT_LT(ShownMoney(), reached) << "counting down towards the newest amount";
    // Longer than the 2.5 s limit, so the count is over whatever number it started from.
    StepSeconds(2.6f);
    EXPECT_EQ(ShownMoney(), 300);
}

TEST_F(StartScreen, TheShopPanelTakesTheStartPanelsPlaceWhileTheMoneyKeepsCounting) {
    Open(0);
    Money().SetMoney(400);  // 1.8 s of counting
    Press(popup->ShopButton());
    EXPECT_FALSE(popup->StartUiHolder()->ActiveSelf());
    EXPECT_TRUE(popup->ShopUiHolder()->ActiveSelf());
    ASSERT_NE(popup->BackToStartButton(), nullptr) << "the shop's back arrow is wired";

    const int inShop = ShownMoney();
    StepSeconds(0.5f);
    EXPECT_GT(ShownMoney(), inShop);
    Press(popup->BackToStartButton());
    EXPECT_TRUE(popup->StartUiHolder()->ActiveSelf());
    EXPECT_FALSE(popup->ShopUiHolder()->ActiveSelf());
    // Still short of 400 after the visit to the shop, so switching panels neither stopped the
    // count nor jumped it to its end.
    EXPECT_LT(ShownMoney(), 400);
    StepSeconds(1.5f);
    EXPECT_EQ(ShownMoney(), 400);
    EXPECT_EQ(Game().State(), GameState::Start);
}

TEST_F(StartScreen, ABoughtUnitShowsTheRewardThatTurnsOnceThenPulsesItsGlow) {
    Open(1000);
    ASSERT_FALSE(Reward()->Object().ActiveSelf());
    Press(Offer()->BuyButton());
    ASSERT_TRUE(Reward()->Object().ActiveSelf());
    EXPECT_EQ(TextOf(Child<Engine::Text>(Reward()->Object(), "UnitName")), "Flamethrower");
    EXPECT_EQ(Child<Engine::Image>(Reward()->Object(), "Icon")->sprite.name, "icon/Flamethrower");
    EXPECT_FALSE(RewardGlow().ActiveSelf());

    // The press's release frame has passed since the panel opened: 1.3 s of scale-in and turn.
    const float opened = 1.0f * Frame;
    EXPECT_LT(RewardIcon().LocalScale().x, 0.2f);
    StepSeconds(0.65f - opened);
    // The dot product is the cosine of the turn: -1 at 180 degrees and 1 at both 0 and 360. The
    // later check alone could not tell a full turn from none, so this one is needed as well.
    EXPECT_LT(glm::dot(RewardIcon().LocalRotation() * glm::vec3(1, 0, 0), glm::vec3(1, 0, 0)), -0.9f)
        << "half way through the turn the icon shows its back";
    StepSeconds(0.65f);
    EXPECT_NEAR(RewardIcon().LocalScale().x, 1.0f, 1e-4f);
    EXPECT_GT(glm::dot(RewardIcon().LocalRotation() * glm::vec3(1, 0, 0), glm::vec3(1, 0, 0)), 0.999f)
        << "one full turn";
    // The glow appears on a frame after the turn has finished. Its pulse then takes 1.4 s each way
    // between 1.0 and 0.9, which gives 0.95 after 0.7 s.
    Step();
    ASSERT_TRUE(RewardGlow().ActiveSelf());
    StepSeconds(0.7f);
    EXPECT_NEAR(RewardGlow().GetTransform().LocalScale().x, 0.95f, 0.01f) << "linear, half way to 0.9";
    StepSeconds(0.7f);
    EXPECT_NEAR(RewardGlow().GetTransform().LocalScale().x, 0.9f, 0.01f);
    StepSeconds(1.4f);
    EXPECT_NEAR(RewardGlow().GetTransform().LocalScale().x, 1.0f, 0.01f) << "and back: ping-pong";

    Press(Reward()->ClaimButton());
    EXPECT_FALSE(Reward()->Object().ActiveSelf());
    // The first unit cost 150 of the 1000.
    EXPECT_EQ(Core::MoneySystem::Instance().Money(), 850);
}

TEST_F(StartScreen, ASecondUnitWhileTheRewardShowsOnlyChangesItsNameAndIcon) {
    Open(1000);
    Press(Offer()->BuyButton());
    StepSeconds(0.5f);
    const float scale = RewardIcon().LocalScale().x;
    Press(Offer()->BuyButton());  // under the panel: the finger cannot reach it
    EXPECT_EQ(TextOf(Child<Engine::Text>(Reward()->Object(), "UnitName")), "Flamethrower");

    // The purchase is made on the player directly, because the panel covers the offer button. The
    // show is about 0.5 s into its 1.3 s at this point.
    auto* player = world->FindObjectOfType<Core::Player>();
    ASSERT_TRUE(player->TryPurchaseCheapestUnit());
    EXPECT_EQ(TextOf(Child<Engine::Text>(Reward()->Object(), "UnitName")), "Heavy Infantry");
    EXPECT_EQ(Child<Engine::Image>(Reward()->Object(), "Icon")->sprite.name, "icon/HeavyInfantry");
    // A restart would drop the icon back to the small scale it opens with, below the one noted
    // before.
    EXPECT_GE(RewardIcon().LocalScale().x, scale) << "the show goes on, it does not start again";
}

TEST_F(StartScreen, NoRewardOncePlayHasBegun) {
    Open(1000);
    Press(popup->FightButton());
    auto* player = world->FindObjectOfType<Core::Player>();
    ASSERT_TRUE(player->TryPurchaseCheapestUnit());
    // The purchase itself succeeds, so the panel's absence comes from the game state and not from
    // a refused sale. ActiveSelf reads the panel's own flag, which a hidden parent does not
    // change.
    EXPECT_FALSE(Reward()->Object().ActiveSelf());
}

}  // namespace
