/*
 * Checks the start screen's offer of the cheapest unit the player does not own: its price and
 * icon, what a purchase does to money and roster, and when the offer disappears. Most tests set up
 * the roster if needed, call Open with an amount of money and press the buy button on the real
 * start screen. A successful purchase brings up a reward, which Claim dismisses before the next
 * step. The tie case builds a small catalogue and a bare offer object instead, because it needs
 * two units at one price.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/ui/Image.h"
#include "game/Core/CurrentUnitSkillSelection.h"
#include "game/Core/Player.h"
#include "game/Core/PrefabStorage.h"
#include "game/UI/CheapestUnitUI.h"
#include "game/UI/Popups/StartPopup.h"
#include "game/UI/UnitAcquiredUI.h"
#include "tests/game/Core/PrefabStorageTestSupport.h"
#include "tests/game/UI/LevelScreensFixture.h"

namespace {

using Core::GameState;

// The offer on the shipped start screen of level 3, with the shipped catalogue: Rifleman
// (owned from the start), Flamethrower 150, Heavy Infantry 250, Rocket Man 400, Tank 700,
// War Robot 1000.
struct CheapestUnitOffer : ScreenTesting::LevelScreensTest {
    // Null until Open has found it in the level's world.
    UI::CheapestUnitUI* offer = nullptr;

    // Money is set before the level opens, so the offer sees it from the start. Any change to the
    // roster has to be made before this call for the same reason.
    void Open(int money) {
        Money().RestoreState({money});
        OpenLevel(3, GameState::Start);
        // The argument lets the search find an inactive object too, which is needed when the offer
        // is hidden from the start.
        offer = world->FindObjectOfType<UI::CheapestUnitUI>(true);
        ASSERT_NE(offer, nullptr);
    }
    std::string Price() const { return TextOf(Child<Engine::Text>(offer->Object(), "Price")); }
    std::string Icon() const { return Child<Engine::Image>(offer->Object(), "Icon")->sprite.name; }
    Core::CurrentUnitSkillSelection& Roster() { return Core::CurrentUnitSkillSelection::Instance(); }
    // Takes a catalogue index to leave unowned. With -1 no index matches, so everything becomes
    // owned. Units already bought, such as the Rifleman, are skipped to keep the roster free of
    // duplicates.
    void OwnAllBut(int keep) {
        const auto& catalogue = Core::PrefabStorage::Instance().PlayerUnitPrefabs();
        for (int i = 0; i < static_cast<int>(catalogue.size()); ++i) {
            if (i != keep && !Roster().IsUnitBought(catalogue[i])) Roster().BoughtUnits().push_back(catalogue[i]);
        }
    }
    void Claim() {
        auto* popup = world->FindObjectOfType<UI::Popups::StartPopup>();
        StepSeconds(0.5f);  // the reward takes taps once it has settled
        Press(popup->UnitAcquired()->ClaimButton());
    }
};

TEST_F(CheapestUnitOffer, OffersTheCheapestUnownedUnitAndTheNextAfterEachPurchase) {
    Open(500);
    EXPECT_EQ(Price(), "150");
    EXPECT_EQ(Icon(), "icon/Flamethrower");

    Press(offer->BuyButton());
    EXPECT_EQ(Money().Money(), 350);
    EXPECT_EQ(Price(), "250");
    EXPECT_EQ(Icon(), "icon/HeavyInfantry");
    Claim();

    // 500 - 150 leaves 350, and 350 - 250 leaves 100. The next offer is still shown at 400
    // although 100 cannot pay for it: the choice depends on ownership and price, not on the
    // balance.
    Press(offer->BuyButton());
    EXPECT_EQ(Money().Money(), 100);
    EXPECT_EQ(Price(), "400");
    EXPECT_EQ(Roster().BoughtUnits().size(), 3u);
}

TEST_F(CheapestUnitOffer, APressWithoutEnoughMoneyKeepsTheOffer) {
    // One short of the price of 150, the closest amount that must be refused.
    Open(149);
    Press(offer->BuyButton());
    EXPECT_EQ(Money().Money(), 149);
    EXPECT_EQ(Price(), "150");
    EXPECT_EQ(Icon(), "icon/Flamethrower");
    EXPECT_EQ(Roster().BoughtUnits().size(), 1u);
    EXPECT_TRUE(offer->Object().ActiveInHierarchy());
    EXPECT_FALSE(world->FindObjectOfType<UI::Popups::StartPopup>()->UnitAcquired()->Object().ActiveSelf());
}

TEST_F(CheapestUnitOffer, HidesForGoodOnceEveryUnitIsOwned) {
    // The index of the War Robot in the shipped catalogue, counted from 0; the price and icon
    // checks below would catch a changed order.
    const int warRobot = 5;
    OwnAllBut(warRobot);
    Open(1000);
    EXPECT_EQ(Price(), "1000");
    EXPECT_EQ(Icon(), "icon/WarRobot");

    // The balance equals the price, so this also shows that an exact amount is enough.
    Press(offer->BuyButton());
    EXPECT_EQ(Money().Money(), 0);
    EXPECT_FALSE(offer->Object().ActiveSelf());
    Claim();
    auto* popup = world->FindObjectOfType<UI::Popups::StartPopup>();
    // Going to the shop and back shows the start panel anew, which is the moment a hidden offer
    // might be switched on again.
    Press(popup->ShopButton());
    Press(popup->BackToStartButton());
    EXPECT_FALSE(offer->Object().ActiveSelf()) << "the start panel shows again, the offer does not";
}

TEST_F(CheapestUnitOffer, IsHiddenFromTheStartWhenEverythingIsOwned) {
    OwnAllBut(-1);
    Open(5000);
    EXPECT_FALSE(offer->Object().ActiveSelf());
}

// Two unowned units at the same lowest price: the one earlier in the catalogue is offered.
using CheapestUnitOfferTie = RosterTesting::RosterTest;

TEST_F(CheapestUnitOfferTie, GoesToTheEarlierCatalogueEntry) {
    Catalogue({{"Rifle", 0, false}, {"Medic", 100, true}, {"Scout", 100, true}, {"Tank", 300, true}});
    // Enough for exactly one of the two units at 100, so the roster afterwards tells which one was
    // taken.
    Core::MoneySystem::Instance().RestoreState({100});
    assets.CopyShipped("ui/theme.json");  // the offer's price takes the theme's colours
    assets.CopyShipped("ui/palette.json");
    Engine::World& w = world;
    w.CreateObject("Player").AddComponent<Core::Player>();
    // The smallest template that works as an offer: the refs tie the component to the text of its
    // child and to the button on its own object.
    const nlohmann::json offerJson = {
        {"name", "Offer"},
        {"components",
         {{{"type", "Engine.UI.Button"}},
          {{"type", "UI.CheapestUnitUI"},
           {"fields", {{"cheapestUnitText", {{"ref", "price"}}}, {"buyButton", {{"ref", "offer"}}}}}}}},
        {"id", "offer"},
        {"children", {{{"id", "price"}, {"name", "Price"}, {"components", {{{"type", "Engine.UI.Text"}}}}}}}};
    Engine::SceneObject& object = Engine::Instantiate(Engine::Template{"templates/ui/TestOffer.json", offerJson});
    w.Step(1.0f / 60.0f);
    auto* price = ScreenTesting::LevelScreensTest::Child<Engine::Text>(object, "Price");
    EXPECT_EQ(price->GetText(), "100");

    // Clicks the button directly, without touch input. The expected indices are the Rifle at 0,
    // which was owned already, and the Medic at 1.
    object.GetComponent<UI::CheapestUnitUI>()->BuyButton()->Click();
    EXPECT_EQ(Indices(roster->BoughtUnits()), (std::vector<int>{0, 1})) << "Medic, not Scout";
    EXPECT_EQ(price->GetText(), "100") << "Scout is next";
    EXPECT_EQ(Core::MoneySystem::Instance().Money(), 0);
}

}  // namespace
