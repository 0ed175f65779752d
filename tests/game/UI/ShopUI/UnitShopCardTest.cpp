/*
 * Plays through the shop's unit cards with fingers and a mouse: dragging them between deck and
 * collection, buying, upgrading and sliding the collection sideways. A test prepares the roster,
 * money or levels, opens the shop and then acts on cards found by unit type. Results are read from
 * two sides, the cards' order on screen and the roster's own deck list, which may differ in order.
 * Screen positions are read again after a move, since cards change places and the row slides.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Core/Player.h"
#include "game/Core/PrefabStorage.h"
#include "game/Core/Upgrades/UnitUpgrade.h"
#include "game/UI/ShopUI/UnitUpgradePanelUI.h"
#include "tests/game/UI/ShopUI/ShopPanelWorld.h"

namespace {

using ShopTesting::ShopPanelTest;
using ShopTesting::UnitType;
using UI::ShopUI::CardPosition;

// Listed in the order a fresh shop lays the cards out: the rifleman in the deck, then the others
// along the collection.
constexpr UnitType Rifleman = UnitType::Rifleman, Flamethrower = UnitType::Flamethrower,
                   Heavy = UnitType::HeavyInfantry, Rocket = UnitType::RocketMan, Tank = UnitType::Tank,
                   Robot = UnitType::WarRobot;

struct UnitShopCard : ShopPanelTest {
    // Owns the first five catalogue units with the first three in the deck.
    void FullDeck() {
        // The rifleman is left out because a fresh roster already owns it, and Own adds an entry
        // without looking for a repeat.
        for (UnitType type : {Flamethrower, Heavy, Rocket, Tank}) Own(type);
        SetDeck({Rifleman, Flamethrower, Heavy});
        OpenShop();
    }
    // The position relative to the card's anchor, used to tell whether a card came back to exactly
    // where it was.
    glm::vec2 AnchoredPosition(const UI::ShopUI::UnitShopCard& card) {
        return card.Object().GetComponent<Engine::RectTransform>()->anchoredPosition;
    }
};

TEST_F(UnitShopCard, CardsStartInTheirAreasAndShowOwnershipPriceAndLevel) {
    OpenShop();
    EXPECT_EQ(DeckRow(), (std::vector<UnitType>{Rifleman})) << "the fresh roster's default unit";
    EXPECT_EQ(CollectionGrid(), (std::vector<UnitType>{Flamethrower, Heavy, Rocket, Tank, Robot}));
    // One more than the grid holds: the list includes the card lying in the deck, which is why
    // Card finds a unit wherever its card is.
    EXPECT_EQ(Collection().UnitShopCards().size(), 6u);

    auto& rifleman = Card(Rifleman);
    EXPECT_EQ(rifleman.CardPosition(), CardPosition::BattleDeck);
    EXPECT_EQ(rifleman.LevelText()->GetText(), "Lv. 0");
    EXPECT_FALSE(Shown(rifleman.NotAvailableCover()));
    EXPECT_FALSE(Shown(rifleman.BuyUnitButton()));
    EXPECT_TRUE(Shown(rifleman.OpenUpgradeMenuButton()));
    EXPECT_FALSE(Shown(rifleman.MaxLevelButton()));

    // The opposite case to the rifleman: a unit not owned has the cover and the buy button in
    // place of the upgrade button.
    auto& tank = Card(Tank);
    EXPECT_TRUE(Shown(tank.NotAvailableCover()));
    EXPECT_TRUE(Shown(tank.BuyUnitButton()));
    EXPECT_EQ(tank.PriceText()->GetText(), "700");
    EXPECT_FALSE(Shown(tank.OpenUpgradeMenuButton()));
    EXPECT_FALSE(Shown(tank.MaxLevelButton()));
}

TEST_F(UnitShopCard, ADropOnTheMiddleCardOfAFullDeckSwapsTheTwo) {
    FullDeck();
    // Both centres are worked out before the finger goes down, so the drop point is where the
    // flamethrower's card lay at the start.
    Drag(CentreOf(Card(Rocket)), CentreOf(Card(Flamethrower)));

    EXPECT_EQ(DeckRow(), (std::vector<UnitType>{Rifleman, Rocket, Heavy})) << "the new card takes the middle place";
    // Taking the flamethrower out of rifleman, flamethrower, heavy leaves rifleman, heavy; the
    // rocket man is then added behind them.
    EXPECT_EQ(RosterDeck(), (std::vector<UnitType>{Rifleman, Heavy, Rocket})) << "the roster lists it last";
    // The grid held rocket, tank, robot. The rocket man leaves it and the flamethrower joins
    // behind the robot.
    EXPECT_EQ(CollectionGrid(), (std::vector<UnitType>{Tank, Robot, Flamethrower})) << "the old card goes to the end";
    EXPECT_EQ(Card(Rocket).CardPosition(), CardPosition::BattleDeck);
    EXPECT_EQ(Card(Flamethrower).CardPosition(), CardPosition::Collection);
    EXPECT_FALSE(Card(Rocket).Dragging());
}

TEST_F(UnitShopCard, ADropThatCannotBeCompletedPutsTheCardBackInItsPlace) {
    FullDeck();
    auto& rocket = Card(Rocket);
    // Place and order are noted once, before both drops, so the second drop is held to the same
    // starting state as the first.
    const glm::vec2 home = AnchoredPosition(rocket);
    const auto grid = CollectionGrid();
    // The first two deck cards give the gap between them: halfway from the right edge of one to
    // the left edge of the next, where a drop hits no card to swap with.
    const Engine::UiRect first = Deck().DeckCards()[0]->Object().GetComponent<Engine::RectTransform>()->ScreenRect();
    const Engine::UiRect second = Deck().DeckCards()[1]->Object().GetComponent<Engine::RectTransform>()->ScreenRect();

    struct Drop {
        const char* where;
        glm::vec2 point;
    };
    for (const Drop& drop :
         {Drop{"into the full deck between its cards", {(first.max.x + second.min.x) / 2, first.Center().y}},
          Drop{"outside both areas, on the money", CentreOf(*shop->MoneyText())}}) {
        SCOPED_TRACE(drop.where);
        // The card's centre is read anew for each drop, which works because the drop before it has
        // to put the card back.
        Drag(CentreOf(rocket), drop.point);
        EXPECT_EQ(CollectionGrid(), grid);
        EXPECT_EQ(AnchoredPosition(rocket), home);
        EXPECT_EQ(&rocket.GetTransform().Parent()->Object(), &Collection().GridLayout()->Object());
        EXPECT_EQ(RosterDeck(), (std::vector<UnitType>{Rifleman, Flamethrower, Heavy}));
        EXPECT_EQ(rocket.CardPosition(), CardPosition::Collection);
    }
}

TEST_F(UnitShopCard, DeckCardsDraggedIntoTheCollectionEmptyTheDeckByFingerOrMouse) {
    Own(Flamethrower);
    SetDeck({Rifleman, Flamethrower});
    OpenShop();
    const glm::vec2 collection = CentreOf(Collection());

    // The flamethrower goes first and the rifleman second, which fixes their order at the end of
    // the grid below.
    Drag(CentreOf(Card(Flamethrower)), collection);
    EXPECT_EQ(RosterDeck(), (std::vector<UnitType>{Rifleman}));

    // The mouse acts as the finger on a desktop.
    Engine::Input& input = Engine::Input::Of(*world);
    // Read after the first drag, because the deck row has lost a card and the rifleman may have
    // moved.
    const glm::vec2 from = CentreOf(Card(Rifleman));
    input.FeedMouseButton(1, true, from);
    Step();
    // Five moves cover a fifth of the way each, so the last one lies on the collection's centre,
    // where the button is then released.
    for (int i = 1; i <= 5; ++i) {
        input.FeedMouseMove(from + (collection - from) * (i / 5.0f));
        Step();
    }
    input.FeedMouseButton(1, false, collection);
    Step();

    EXPECT_TRUE(RosterDeck().empty()) << "an empty deck is allowed; the battle then brings the default unit";
    EXPECT_TRUE(DeckRow().empty());
    EXPECT_EQ(CollectionGrid(), (std::vector<UnitType>{Heavy, Rocket, Tank, Robot, Flamethrower, Rifleman}));
    EXPECT_FALSE(Deck().IsFull());
}

TEST_F(UnitShopCard, AnUnownedCardCannotBeDraggedAndBuysWhenTheMoneySuffices) {
    OpenShop();
    auto& heavy = Card(Heavy);
    // The deck's free left side: its centre holds the rifleman's card, which a drop would swap.
    const Engine::UiRect deckArea = Deck().Object().GetComponent<Engine::RectTransform>()->ScreenRect();
    // 80 units in from the deck's left edge, at half its height.
    const glm::vec2 deck{deckArea.min.x + 80, deckArea.Center().y};

    Drag(CentreOf(heavy), deck);
    EXPECT_EQ(heavy.CardPosition(), CardPosition::Collection);
    EXPECT_EQ(RosterDeck(), (std::vector<UnitType>{Rifleman}));

    // One below the price of 250, so the tap must change neither the ownership nor the money.
    Money().SetMoney(249);
    Tap(*heavy.BuyUnitButton());
    EXPECT_TRUE(Shown(heavy.NotAvailableCover())) << "one coin short";
    EXPECT_EQ(Money().Money(), 249);

    // Exactly the price: the purchase goes through and leaves 250 - 250 = 0.
    Money().SetMoney(250);
    Tap(*heavy.BuyUnitButton());
    EXPECT_EQ(Money().Money(), 0);
    EXPECT_TRUE(Roster().IsUnitBought(UnitOf(Heavy)));
    EXPECT_FALSE(Shown(heavy.NotAvailableCover()));
    EXPECT_FALSE(Shown(heavy.BuyUnitButton()));
    EXPECT_TRUE(Shown(heavy.OpenUpgradeMenuButton()));
    // The purchase brings up a reward, which has to be claimed before the shop can be used
    // further.
    ClaimReward();

    // The same drag that was refused above; the unit is now owned, and the card goes into the
    // deck.
    Drag(CentreOf(heavy), deck);
    EXPECT_EQ(heavy.CardPosition(), CardPosition::BattleDeck);
    EXPECT_EQ(RosterDeck(), (std::vector<UnitType>{Rifleman, Heavy}));
    EXPECT_EQ(DeckRow(), (std::vector<UnitType>{Rifleman, Heavy}));

    Tap(*heavy.OpenUpgradeMenuButton());
    EXPECT_TRUE(Shown(shop->UnitUpgradePanel())) << "bought units can be upgraded";
}

TEST_F(UnitShopCard, AtTheMaximumLevelTheCardShowsTheMaxButtonAndOpensNothing) {
    // Set before the shop opens, so this covers a card that starts at the maximum, not one that
    // reaches it while shown.
    Upgrades().GetUnitUpgradeByType(Rifleman)->SetCurrentLevel(10);
    OpenShop();
    auto& rifleman = Card(Rifleman);
    EXPECT_TRUE(Shown(rifleman.MaxLevelButton()));
    EXPECT_FALSE(Shown(rifleman.OpenUpgradeMenuButton()));
    EXPECT_EQ(rifleman.LevelText()->GetText(), "Lv. 10");

    int opened = 0;
    rifleman.OnUpgradeMenuOpened.Subscribe([&opened] { ++opened; });
    // Tries three ways in: the max button, the press on the card and the method itself. None may
    // raise the event or open the panel.
    Tap(*rifleman.MaxLevelButton());
    Tap(*rifleman.UpgradeOnClickButton());
    rifleman.OpenUpgradeMenu();
    EXPECT_EQ(opened, 0);
    EXPECT_FALSE(Shown(shop->UnitUpgradePanel()));
    EXPECT_TRUE(Shown(shop->BackToStartArrow()));
}

TEST_F(UnitShopCard, APressOnTheCardOpensItsPanelAndHidesTheBackArrowUntilClosed) {
    OpenShop();
    auto& rifleman = Card(Rifleman);
    int opened = 0;
    rifleman.OnUpgradeMenuOpened.Subscribe([&opened] { ++opened; });

    Tap(*rifleman.UpgradeOnClickButton());
    // Exactly one event for one press, so the panel is not opened twice over.
    EXPECT_EQ(opened, 1);
    ASSERT_TRUE(Shown(shop->UnitUpgradePanel()));
    EXPECT_EQ(shop->UnitUpgradePanel()->UnitNameText()->GetText(), "Rifleman");
    EXPECT_FALSE(Shown(shop->BackToStartArrow()));

    Tap(*shop->UnitUpgradePanel()->CloseButton());
    EXPECT_FALSE(Shown(shop->UnitUpgradePanel()));
    EXPECT_TRUE(Shown(shop->BackToStartArrow()));
}

TEST_F(UnitShopCard, ALevelBoughtInThePanelRefreshesTheCardAtOnce) {
    Money().SetMoney(1000);
    OpenShop();
    auto& rifleman = Card(Rifleman);
    // Opened by the method, as the tap on the card has its own test; the purchase itself goes
    // through the real button.
    rifleman.OpenUpgradeMenu();
    Tap(*shop->UnitUpgradePanel()->UpgradeButton());
    EXPECT_EQ(rifleman.LevelText()->GetText(), "Lv. 1");
    // The first level costs 150, and 1000 - 150 = 850.
    EXPECT_EQ(Money().Money(), 850);
}

TEST_F(UnitShopCard, AUnitBoughtWhileTheShopIsClosedShowsAsOwnedWhenItOpensAgain) {
    OpenShop();
    Tap(*shop->BackToStartArrow());
    // The shop is hidden, not destroyed: the same pointer is used again once it has been reopened.
    ASSERT_FALSE(Shown(shop));
    // Just the flamethrower's price, so the money label must read 0 when the shop opens again.
    Money().SetMoney(150);
    ASSERT_TRUE(world->FindObjectOfType<Core::Player>()->TryPurchaseCheapestUnit());  // the start screen's offer
    ClaimReward();
    // Tapped here without OpenShop, which would set the game state again; the way back has already
    // led to the start screen.
    Tap(*world->FindByName("ShopButton")->GetComponent<Engine::Button>());
    ASSERT_TRUE(Shown(shop));
    // The flamethrower is the cheapest unit for sale.
    EXPECT_FALSE(Shown(Card(UnitType::Flamethrower).NotAvailableCover()));
    EXPECT_TRUE(Shown(Card(UnitType::Flamethrower).OpenUpgradeMenuButton()));
    // The label has to catch up with a purchase made while the shop was hidden.
    EXPECT_EQ(shop->MoneyText()->GetText(), "0");
}

TEST_F(UnitShopCard, EveryCardShowsItsUnitsNameAndWhatItIsGoodFor) {
    OpenShop();
    std::vector<std::string> roles;
    for (const auto& card : Collection().UnitShopCards()) {
        // The expected words come from the unit behind the card, so a changed name or role needs
        // no change here.
        const auto* unit = Core::PrefabStorage::Instance().UnitOf(card->UnitPrefab());
        ASSERT_NE(unit, nullptr);
        SCOPED_TRACE(unit->UnitName());
        ASSERT_TRUE(Shown(card->UnitNameText()));
        ASSERT_TRUE(Shown(card->RoleText()));
        EXPECT_EQ(card->UnitNameText()->GetText(), unit->UnitName());
        EXPECT_EQ(card->RoleText()->GetText(), unit->Role());
        EXPECT_FALSE(unit->Role().empty()) << "the unit's template gives its role";
        roles.push_back(unit->Role());
        // The words lie inside the card, over its cover while the unit is for sale.
        const Engine::UiRect cardRect = card->Object().GetComponent<Engine::RectTransform>()->ScreenRect();
        for (const Engine::Text* words : {card->UnitNameText(), card->RoleText()}) {
            const Engine::UiRect rect = words->Object().GetComponent<Engine::RectTransform>()->ScreenRect();
            const auto layout = words->Layout(rect, 1.0f);
            EXPECT_GE(layout.lines.size(), 1u);
            // Measures the laid-out text and not its rectangle, since words can run wider than the
            // box they are given.
            EXPECT_LE(layout.size.x, cardRect.Width()) << words->GetText();
            // A later sibling is drawn over an earlier one, so a higher index keeps the words
            // readable on top of the cover.
            EXPECT_GT(words->Object().GetTransform().SiblingIndex(),
                      card->NotAvailableCover()->GetTransform().SiblingIndex());
        }
    }
    // One role is checked word for word; the loop above would also accept a wrong text that card
    // and template share.
    EXPECT_EQ(Card(Rocket).RoleText()->GetText(), "Good against turrets");
    // Sorting brings equal roles side by side, so adjacent_find reaches the end just when there is
    // no repeat: A, B, A would become A, A, B and stop at the first pair.
    std::sort(roles.begin(), roles.end());
    EXPECT_EQ(std::adjacent_find(roles.begin(), roles.end()), roles.end()) << "each unit has a role of its own";
}

// The collection is one row wider than the screen: a sideways swipe, on a card or between two,
// slides it without lifting a card, and its ends stop at the area's edges.
TEST_F(UnitShopCard, ASidewaysSwipeSlidesTheCollectionAndBringsTheLastCardsInReach) {
    // Exactly the robot's price, as the check for 0 after the purchase shows.
    Money().SetMoney(1000);
    OpenShop();
    const Engine::UiRect area = Collection().Object().GetComponent<Engine::RectTransform>()->ScreenRect();
    auto& robot = Card(Robot);
    auto screenRect = [](const Engine::Component& part) {
        return part.Object().GetComponent<Engine::RectTransform>()->ScreenRect();
    };
    // If the whole row fitted, the swipe would have nothing to slide and the checks after it would
    // prove little.
    ASSERT_GT(screenRect(robot).max.x, area.max.x) << "the last card starts out of view";

    const glm::vec2 onCard = CentreOf(Card(Heavy));
    // Far longer than the screen is wide, so the row runs into its end stop. The 40 units across
    // make it slightly slanted, as a real swipe is, and it must still count as sideways.
    Drag(onCard, onCard - glm::vec2(2000.0f, 40.0f));
    EXPECT_EQ(Card(Heavy).CardPosition(), CardPosition::Collection);
    EXPECT_FALSE(Card(Heavy).Dragging());
    EXPECT_EQ(CollectionGrid(), (std::vector<UnitType>{Flamethrower, Heavy, Rocket, Tank, Robot}));
    // At the end stop the last card's right edge lies at the area's right edge less the grid's
    // right padding, within half a unit.
    EXPECT_NEAR(screenRect(robot).max.x, area.max.x - Collection().GridLayout()->padding.right, 0.5f)
        << "the row's end stops at the area's edge";

    Tap(*robot.BuyUnitButton());
    EXPECT_TRUE(Roster().IsUnitBought(UnitOf(Robot))) << "the buy button answers where the row has slid to";
    EXPECT_EQ(Money().Money(), 0);
    ClaimReward();
    Tap(*robot.OpenUpgradeMenuButton());
    ASSERT_TRUE(Shown(shop->UnitUpgradePanel())) << "so does the card's upgrade button";
    EXPECT_EQ(shop->UnitUpgradePanel()->UnitNameText()->GetText(), "War Robot");
    // The panel is closed before the drag, which needs the card and the deck free beneath it.
    Tap(*shop->UnitUpgradePanel()->CloseButton());

    // Upward, even slantwise, the bought card is lifted into the deck as before.
    const Engine::UiRect deck = Deck().Object().GetComponent<Engine::RectTransform>()->ScreenRect();
    // Ends 12 units inside the deck's right edge, clear of the rifleman's card in the middle,
    // which a drop would swap out.
    Drag(CentreOf(robot), {deck.max.x - 12.0f, deck.Center().y});
    EXPECT_EQ(robot.CardPosition(), CardPosition::BattleDeck);
    EXPECT_EQ(RosterDeck(), (std::vector<UnitType>{Rifleman, Robot}));

    // Back from between two cards: the row's start stops at the area's left edge.
    const Engine::UiRect rocket = screenRect(Card(Rocket)), tank = screenRect(Card(Tank));
    const glm::vec2 between{(rocket.max.x + tank.min.x) / 2.0f, tank.Center().y};
    // Makes sure that the swipe really starts between cards; on a card it would repeat the case
    // above.
    ASSERT_EQ(Collection().TryGetShopCardInsideMouse(between), nullptr);
    // Again longer than the row can travel, now to the right, so it stops with the scroll offset
    // at exactly 0.
    Drag(between, between + glm::vec2(2000.0f, 0.0f));
    EXPECT_NEAR(screenRect(Card(Flamethrower)).min.x, area.min.x + Collection().GridLayout()->padding.left, 0.5f);
    EXPECT_EQ(Collection().ScrollOffset(), 0.0f);
}

}  // namespace
