/*
 * Plays the second level's tutorial as a player would, from the cheapest unit offer through the
 * shop, the carried card and the first upgrade to the start of the battle. Open prepares the
 * roster and money, enters the tutorial state and finds the popup, which the other helpers then
 * use, so it has to run first in each test. The tests press buttons at their place on the screen,
 * step frames while animations run, and compare three views of the deck: the card list, the
 * visible row and the selection that goes into battle. One test calls the popup's start method
 * directly, and the last one times the finger's ripple.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/Core/CurrentUnitSkillSelection.h"
#include "game/Core/Damageables/Units/Unit.h"
#include "game/Core/Damageables/Units/UnitType.h"
#include "game/Core/MoneySystem.h"
#include "game/Core/PrefabStorage.h"
#include "game/UI/Popups/SecondTutorialStartPopup.h"
#include "game/UI/ShopUI/BattleDeckUi.h"
#include "game/UI/ShopUI/UnitShopCard.h"
#include "tests/game/UI/ScreenWorld.h"

namespace {

using Core::Damageables::Units::UnitType;
using UI::Popups::SecondTutorialStartPopup;

// The shipped second level opened for a player who has not seen its tutorial, with money
// for the offer and an upgrade; every press goes through the input path.
struct SecondTutorial : GameTesting::ScreenWorld {
    SecondTutorialStartPopup* tutorial = nullptr;

    // Owned units are added to those already bought, while a deck that is given replaces the
    // current selection. With an empty deck the selection stays as booted, which is where the
    // Rifleman expected by the tests comes from. All of this is set before the GoButton tap, so
    // the tutorial opens with it in place.
    void Open(const std::vector<UnitType>& owned = {}, const std::vector<UnitType>& deck = {}) {
        BootToLoadedLevel(2);
        auto& roster = Core::CurrentUnitSkillSelection::Instance();
        auto& catalogue = Core::PrefabStorage::Instance();
        for (UnitType type : owned) roster.BoughtUnits().push_back(catalogue.GetUnitByType(type));
        if (!deck.empty()) roster.CurrentlySelectedUnits().clear();
        for (UnitType type : deck) roster.CurrentlySelectedUnits().push_back(catalogue.GetUnitByType(type));
        Core::MoneySystem::Instance().SetMoney(1000);
        Tap("GoButton");
        ASSERT_TRUE(StepUntil([this] { return State() == Core::GameState::SecondTutorialStart; }, 10));
        Step(2);
        tutorial = world->FindObjectOfType<SecondTutorialStartPopup>();
        ASSERT_NE(tutorial, nullptr);
    }
    // Taps the button's centre on the screen and does not call its handler, so a button that is
    // covered or not interactable can be shown to ignore the press.
    void Press(Engine::Button* button) {
        ASSERT_NE(button, nullptr);
        TapAt(CentreOf(*button));
    }
    // A null object counts as not shown.
    bool Shown(Engine::SceneObject* object) { return object && object->ActiveInHierarchy(); }
    std::vector<UnitType> Selected() {
        std::vector<UnitType> types;
        for (const auto& unit : Core::CurrentUnitSkillSelection::Instance().CurrentlySelectedUnits()) {
            types.push_back(Core::PrefabStorage::Instance().UnitOf(unit)->UnitType());
        }
        return types;
    }
    // Dereferences the card without a check, so it may be called only after FlamethrowerShopCard
    // has been found non-null.
    UI::ShopUI::UnitShopCard& Card() { return *tutorial->FlamethrowerShopCard(); }
    static std::vector<UnitType> TypesOf(const std::vector<Engine::Ref<UI::ShopUI::UnitShopCard>>& cards) {
        std::vector<UnitType> types;
        for (const auto& card : cards)
            types.push_back(Core::PrefabStorage::Instance().UnitOf(card->UnitPrefab())->UnitType());
        return types;
    }
    // The deck's list of cards, and its row left to right as the player sees it.
    std::vector<UnitType> DeckList() {
        return TypesOf(world->FindObjectOfType<UI::ShopUI::BattleDeckUi>()->DeckCards());
    }
    // Read from the children of the layout and not from DeckCards, so that comparing it with
    // DeckList catches a card that is listed but not placed in the row, or placed in another
    // order. Children without a shop card are skipped.
    std::vector<UnitType> DeckRow() {
        std::vector<UnitType> types;
        auto* deck = world->FindObjectOfType<UI::ShopUI::BattleDeckUi>();
        for (Engine::Transform* child : deck->HorizontalLayout()->GetTransform().Children()) {
            if (auto* card = child->Object().GetComponent<UI::ShopUI::UnitShopCard>()) {
                types.push_back(Core::PrefabStorage::Instance().UnitOf(card->UnitPrefab())->UnitType());
            }
        }
        return types;
    }
    void StepToTheUpgradeStep() {
        Tap("CheapestUnitButton");
        Step(30);  // the reward takes taps once it has settled
        Tap("ClaimButton");
        Tap("ShopButton");
        // The delay and the carrying time in seconds become frames at 60 a second; the 5 extra
        // frames cover the truncation and let the drop be handled.
        Step(static_cast<int>((SecondTutorialStartPopup::CardMoveDelay + SecondTutorialStartPopup::CardFollowDuration) *
                              60) +
             5);
        ASSERT_NE(tutorial->FlamethrowerShopCard(), nullptr);
    }
    // The frames, counted from now, at which the ripple was set back to its first size.
    std::vector<int> RippleRestartsOver(const UI::Tutorial::TutorialFinger& finger, float seconds) {
        std::vector<int> restarts;
        float last = finger.Ripple()->GetTransform().LocalScale().x;
        for (int frame = 1; frame <= static_cast<int>(seconds * 60); ++frame) {
            Step();
            const float scale = finger.Ripple()->GetTransform().LocalScale().x;
            // Within a cycle the ripple only grows, from 1 towards 1.3, so a fall of more than 0.1
            // between two frames can only be the jump back to the start of a cycle.
            if (scale < last - 0.1f) restarts.push_back(frame);
            last = scale;
        }
        return restarts;
    }
};

TEST_F(SecondTutorial, EachStepLiftsOnlyItsElementAndAddsTheNext) {
    Open();
    ASSERT_TRUE(Shown(tutorial->BuyCheapestBackground()));
    Tap("FightButton");
    EXPECT_EQ(State(), Core::GameState::SecondTutorialStart) << "under the background the fight button takes no tap";
    Tap("ShopButton");
    EXPECT_EQ(world->FindObjectOfType<UI::ShopUI::UnitShopCard>(), nullptr) << "nor does the shop button";

    Tap("CheapestUnitButton");
    EXPECT_FALSE(Shown(tutorial->BuyCheapestBackground()));
    EXPECT_FALSE(Shown(tutorial->ShopButtonTutorialUI())) << "the shop hint waits for the claim";
    Step(30);  // the reward takes taps once it has settled (half a second)
    Tap("ClaimButton");
    EXPECT_TRUE(Shown(tutorial->ShopButtonTutorialUI()));

    Tap("ShopButton");
    EXPECT_FALSE(Shown(tutorial->ShopButtonTutorialUI()));
    // 15 frames are 0.25 s, just past the 0.2 s delay, so the card is already on its way but not
    // yet dropped.
    Step(15);
    EXPECT_TRUE(Shown(tutorial->UnitMoveBackground())) << "the card moves 0.2 s after the shop opened";
    Step(100);
    ASSERT_NE(tutorial->FlamethrowerShopCard(), nullptr);
    EXPECT_EQ(Core::PrefabStorage::Instance().UnitOf(Card().UnitPrefab())->UnitType(), UnitType::Flamethrower);
    EXPECT_EQ(Card().CardPosition(), UI::ShopUI::CardPosition::BattleDeck) << "dropped inside the deck row";
    EXPECT_FALSE(Shown(tutorial->UnitMoveBackground()));
    ASSERT_TRUE(Shown(tutorial->TutorialUpgradeBackground()));
    // The card is lifted by making it a child of the background, so it is missing from the deck
    // row until the upgrade press below puts it back.
    EXPECT_EQ(Card().GetTransform().Parent(), &tutorial->TutorialUpgradeBackground()->GetTransform());

    Press(Card().OpenUpgradeMenuButton());
    // The card has been dropped in the deck, lifted out and returned by now, and that round trip
    // must neither list it twice nor change its place after the Rifleman.
    EXPECT_EQ(DeckList(), (std::vector<UnitType>{UnitType::Rifleman, UnitType::Flamethrower})) << "each card once";
    EXPECT_EQ(DeckRow(), DeckList());
    EXPECT_FALSE(Shown(tutorial->TutorialUpgradeBackground()));
    ASSERT_TRUE(Shown(&tutorial->BuyUpgradeButton()->Object()));
    EXPECT_FALSE(tutorial->CloseUpgradesButton()->Interactable());
    // This press must do nothing, since the close button is not interactable until a level has
    // been bought.
    Press(tutorial->CloseUpgradesButton());
    EXPECT_TRUE(Shown(&tutorial->BuyUpgradeButton()->Object())) << "the panel stays until a level is bought";
    // Taken just before the purchase, so the check needs only a fall in money and does not depend
    // on the price.
    const int money = Core::MoneySystem::Instance().Money();
    Press(tutorial->BuyUpgradeButton());
    EXPECT_LT(Core::MoneySystem::Instance().Money(), money);
    EXPECT_TRUE(tutorial->CloseUpgradesButton()->Interactable());
    Press(tutorial->CloseUpgradesButton());
    EXPECT_FALSE(Shown(&tutorial->BuyUpgradeButton()->Object()));

    ASSERT_TRUE(Shown(tutorial->BackToStartBackground()));
    Tap("BackToStartArrow");
    ASSERT_TRUE(Shown(tutorial->StartBackground()));
    // The tutorial counts as seen only after the fight tap, not when its last hint appears.
    EXPECT_FALSE(Game().ShowedSecondLevelTutorial());
    Tap("FightButton");
    EXPECT_EQ(State(), Core::GameState::Playing);
    EXPECT_TRUE(Game().ShowedSecondLevelTutorial());
    EXPECT_EQ(Selected(), (std::vector<UnitType>{UnitType::Rifleman, UnitType::Flamethrower}));
}

// A deck row that is not where the finger carries the card (here moved away while the card
// travels): the card goes back to the collection, is still shown for its upgrade, and the
// battle still gets the Flamethrower.
TEST_F(SecondTutorial, ACardNotDroppedInTheDeckIsPutBackAndStillShownForItsUpgrade) {
    Open();
    Tap("CheapestUnitButton");
    Step(30);
    Tap("ClaimButton");
    Tap("ShopButton");
    auto* deck = world->FindObjectOfType<UI::ShopUI::BattleDeckUi>();
    ASSERT_NE(deck, nullptr);
    // Moved after the shop has opened and before the card travels, which is why
    // StepToTheUpgradeStep cannot be used here: it runs both without a pause.
    deck->Object().GetComponent<Engine::RectTransform>()->anchoredPosition.y += 3000.0f;
    Step(static_cast<int>((SecondTutorialStartPopup::CardMoveDelay + SecondTutorialStartPopup::CardFollowDuration) *
                          60) +
         5);
    ASSERT_NE(tutorial->FlamethrowerShopCard(), nullptr);
    // Put back before the upgrade press, so that the row is in its usual place when the card joins
    // it.
    deck->Object().GetComponent<Engine::RectTransform>()->anchoredPosition.y -= 3000.0f;
    EXPECT_EQ(Card().CardPosition(), UI::ShopUI::CardPosition::Collection);
    ASSERT_TRUE(Shown(tutorial->TutorialUpgradeBackground()));
    EXPECT_EQ(Card().GetTransform().Parent(), &tutorial->TutorialUpgradeBackground()->GetTransform());
    EXPECT_TRUE(Card().OpenUpgradeMenuButton()->Interactable()) << "its buttons are given back";
    Press(Card().OpenUpgradeMenuButton());
    // The card was in the collection a moment ago, yet after the upgrade press the list and the
    // row both hold it, once and in second place.
    EXPECT_EQ(DeckList(), (std::vector<UnitType>{UnitType::Rifleman, UnitType::Flamethrower}));
    EXPECT_EQ(DeckRow(), DeckList());
    Press(tutorial->BuyUpgradeButton());
    Press(tutorial->CloseUpgradesButton());
    Tap("BackToStartArrow");
    Tap("FightButton");
    EXPECT_EQ(Selected(), (std::vector<UnitType>{UnitType::Rifleman, UnitType::Flamethrower}))
        << "added by the start button";
}

TEST_F(SecondTutorial, StartingWithTheFlamethrowerSelectedLeavesTheSelectionAlone) {
    // The order is the reverse of what the other tests end with, so a start that added the
    // Flamethrower again or rebuilt the selection would show up in the comparison.
    Open({UnitType::Flamethrower}, {UnitType::Flamethrower, UnitType::Rifleman});
    // Called directly, as none of the guided steps that lead to the fight button have been played.
    tutorial->StartPlayingFromTutorial();
    EXPECT_EQ(State(), Core::GameState::Playing);
    EXPECT_EQ(Selected(), (std::vector<UnitType>{UnitType::Flamethrower, UnitType::Rifleman}));
}

// The finger at the buy button taps over and over: its ripple grows for a second and starts
// again every second and a half, and it does so again each time the finger is shown anew.
TEST_F(SecondTutorial, TheTappingFingerCyclesOnEveryShowing) {
    Open();
    StepToTheUpgradeStep();
    Press(Card().OpenUpgradeMenuButton());
    UI::Tutorial::TutorialFinger& finger = *tutorial->BuyUpgradeFinger();
    ASSERT_TRUE(Shown(&finger.Object()));
    ASSERT_NE(finger.Ripple(), nullptr);
    Step(30);
    // Halfway through the one second of growth an ease-out of 1 - (1 - 0.5)² gives 0.75 of the 0.3
    // added, so the scale is 1.225 while the alpha has dropped to 0.25.
    EXPECT_NEAR(finger.Ripple()->GetTransform().LocalScale().x, 1.0f + 0.3f * 0.75f, 0.03f) << "half a second in";
    EXPECT_NEAR(finger.Ripple()->Alpha(), 0.25f, 0.05f);
    // Counting starts 0.5 s into a cycle, so the restarts come about 1.0 and 2.5 s from here; the
    // next, at 4.0 s, lies outside the 3.1 s watched.
    const std::vector<int> restarts = RippleRestartsOver(finger, 3.1f);
    ASSERT_EQ(restarts.size(), 2u);
    EXPECT_NEAR(restarts[1] - restarts[0], 90, 2) << "a cycle of 1.5 s";

    for (int showing = 0; showing < 2; ++showing) {
        finger.Object().SetActive(false);
        // The 40 hidden frames set a fresh start apart from the alternatives: at the check below,
        // a cycle that had run on while hidden would be about 0.27 s in, and one that had paused
        // about 1.1 s in.
        Step(40);
        finger.Object().SetActive(true);
        Step(30);
        EXPECT_NEAR(finger.Ripple()->GetTransform().LocalScale().x, 1.0f + 0.3f * 0.75f, 0.03f)
            << "showing " << showing;
        EXPECT_NEAR(finger.Ripple()->Alpha(), 0.25f, 0.05f) << "showing " << showing;
        // From 0.5 s into the cycle, 1.6 s holds the restart at 1.0 s but not the one at 2.5 s.
        EXPECT_EQ(RippleRestartsOver(finger, 1.6f).size(), 1u) << "showing " << showing;
    }
}

}  // namespace
