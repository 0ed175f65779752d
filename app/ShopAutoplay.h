#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Finger.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Button;
class World;
}  // namespace Engine

namespace UI::ShopUI {
class CollectionUi;
class ShopUi;
class UnitShopCard;
}  // namespace UI::ShopUI

namespace App {

// The built-in player's visit to the shop on the start screen, one tap or drag event a
// frame through the real input path: it opens the shop, keeps the strongest owned units
// (by price) in the battle deck by dragging their cards there, buys the upgrade levels of
// the deck's units and of the equipped skill that the money pays for (the card's or the
// entry's upgrade button, the panel's buy button, its close button), and closes the shop.
// The novice leaves the deck as it was given and buys, one level at a time, the cheapest
// upgrade the money pays for. It visits each level's shop once.
class ShopAutoplay {
public:
    // Frames of finger movement in one drag.
    static constexpr int DragMoves = 6;

    explicit ShopAutoplay(AutoplayProfile profile = AutoplayProfile::Expert, std::string openShopButton = "ShopButton");

    // Adds a visit to the built-in player's start-screen steps.
    static void Install(Engine::World& world, AutoplayProfile profile = AutoplayProfile::Expert);

    // One frame; true while the visit still has work.
    bool Step(Engine::World& world);

private:
    // Entering: the shop button is tapped, the shop not open yet.
    enum class Phase { Opening, Entering, Working, Closing, Done };

    bool WorkInShop(Engine::World& world, UI::ShopUI::ShopUi& shop);
    bool TryBuyInOpenPanel(UI::ShopUI::ShopUi& shop);
    bool TryArrangeDeck(Engine::World& world);
    bool TryOpenAffordableUpgrade(Engine::World& world);
    bool TryOpenCheapestUpgrade(Engine::World& world);
    bool TryBuyOrClose(bool affordable, const std::string& buy, const std::string& close);
    bool TrySwipeIntoView(const UI::ShopUI::CollectionUi& collection, const UI::ShopUI::UnitShopCard& card);

    AutoplayProfile profile_;
    std::string openShopButton_;
    Engine::Ref<UI::ShopUI::ShopUi> visitedShop_;
    Phase phase_ = Phase::Done;
    // A gesture goes on one event a turn: a tap's release, a drag's next move.
    std::optional<Finger> finger_;
    // The cards and skill entries whose panel was opened on this visit, and the cards dragged.
    std::vector<const void*> visitedPanels_;
    std::vector<const void*> dragAttempts_;
    std::vector<const void*> swipeAttempts_;
    // The novice's open panel: whose it is and whether a level was bought in it.
    const void* openedPanel_ = nullptr;
    bool boughtInPanel_ = false;
};

}  // namespace App
