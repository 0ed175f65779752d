#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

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
// It visits each level's shop once.
class ShopAutoplay {
public:
    // Frames of finger movement in one drag.
    static constexpr int DragMoves = 6;

    explicit ShopAutoplay(std::string openShopButton = "ShopButton");

    // Adds a visit to the built-in player's start-screen steps.
    static void Install(Engine::World& world);

    // One frame; true while the visit still has work.
    bool Step(Engine::World& world);

private:
    enum class Phase { Opening, Working, Closing, Done };

    bool ContinueGesture(Engine::World& world);
    bool WorkInShop(Engine::World& world, UI::ShopUI::ShopUi& shop);
    bool TryBuyInOpenPanel(Engine::World& world, UI::ShopUI::ShopUi& shop);
    bool TryArrangeDeck(Engine::World& world);
    bool TryOpenAffordableUpgrade(Engine::World& world);
    bool TapNamed(Engine::World& world, const std::string& name);
    bool TapIfPressable(Engine::World& world, Engine::Button* button);
    void StartDrag(Engine::World& world, glm::vec2 from, glm::vec2 to);
    bool TrySwipeIntoView(Engine::World& world, const UI::ShopUI::CollectionUi& collection,
                          const UI::ShopUI::UnitShopCard& card);

    std::string openShopButton_;
    Engine::Ref<UI::ShopUI::ShopUi> visitedShop_;
    Phase phase_ = Phase::Done;
    // The gesture under way: a tap waits one frame for its release, a drag moves on to `to`.
    bool fingerDown_ = false;
    bool dragging_ = false;
    int movesDone_ = 0;
    glm::vec2 from_{0.0f}, to_{0.0f};
    bool openTapped_ = false;
    // The cards and skill entries whose panel was opened on this visit, and the cards dragged.
    std::vector<const void*> visitedPanels_;
    std::vector<const void*> dragAttempts_;
    std::vector<const void*> swipeAttempts_;
};

}  // namespace App
