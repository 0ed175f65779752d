#include <gtest/gtest.h>

#include <algorithm>

#include "tests/game/UI/ShopUI/ShopPanelWorld.h"

namespace {

using ShopTesting::ShopPanelTest;
using ShopTesting::UnitType;

using SavedDeck = ShopPanelTest;

// A save whose deck lists the rifleman twice (an older game could write that): the restore
// leaves the repeat out, and the shop shows the one card in the deck once, beside the
// flamethrower, and nowhere else.
TEST_F(SavedDeck, AUnitListedTwiceStartsInTheDeckOnce) {
    const auto& catalogue = Core::PrefabStorage::Instance().PlayerUnitPrefabs();
    auto indexOf = [&](UnitType type) {
        const auto found = std::find_if(catalogue.begin(), catalogue.end(),
                                        [&](const Core::UnitTemplate& unit) { return TypeOf(unit) == type; });
        return static_cast<int>(found - catalogue.begin());
    };
    const int rifleman = indexOf(UnitType::Rifleman);
    const int flamethrower = indexOf(UnitType::Flamethrower);
    Roster().RestoreState({0, {rifleman, rifleman, flamethrower}, {rifleman, flamethrower}});
    ASSERT_EQ(RosterDeck(), (std::vector<UnitType>{UnitType::Rifleman, UnitType::Flamethrower}));

    OpenShop();
    EXPECT_EQ(DeckRow(), (std::vector<UnitType>{UnitType::Rifleman, UnitType::Flamethrower}));
    EXPECT_EQ(Deck().DeckCards().size(), 2u);
    EXPECT_EQ(Card(UnitType::Rifleman).CardPosition(), UI::ShopUI::CardPosition::BattleDeck);
    const auto grid = CollectionGrid();
    EXPECT_EQ(std::count(grid.begin(), grid.end(), UnitType::Rifleman), 0) << "not in the collection as well";
    EXPECT_EQ(RosterDeck(), (std::vector<UnitType>{UnitType::Rifleman, UnitType::Flamethrower}));
}

}  // namespace
