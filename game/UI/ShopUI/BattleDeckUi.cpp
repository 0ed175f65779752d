/*
 * Keeps the list of cards in the battle deck and the layout that shows them. Adding a card puts it
 * under the layout and on the list, which then serves the search for the card at a screen point.
 * Removing touches only the list, so moving the card elsewhere in the scene is left to the caller.
 */
#include "game/UI/ShopUI/BattleDeckUi.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/UI/ShopUI/UnitShopCard.h"

namespace UI::ShopUI {

SIEGEDROP_REGISTER_COMPONENT(BattleDeckUi);

void BattleDeckUi::OnCreated() {
    if (horizontalLayout) gridLayoutRectT.Reset(horizontalLayout->Object().GetComponent<Engine::RectTransform>());
    deckRectT.Reset(Object().GetComponent<Engine::RectTransform>());
    deckCards.clear();
}

bool BattleDeckUi::IsInsideDeckUI(glm::vec2 screenPoint) const {
    const Engine::RectTransform* area = deckRectT.Get();
    return area && area->ContainsScreenPoint(screenPoint);
}

// Goes by list order, which is the order of adding and not of the layout, so where cards overlap
// the earliest added wins.
UnitShopCard* BattleDeckUi::TryGetShopCardInsideMouse(glm::vec2 screenPoint) const {
    for (const auto& card : deckCards) {
        if (card && card->ContainsScreenPoint(screenPoint)) return card.Get();
    }
    return nullptr;
}

void BattleDeckUi::AddUnitCard(UnitShopCard& card, int siblingIndex) {
    if (!horizontalLayout) return;
    card.GetTransform().SetParent(&horizontalLayout->GetTransform(), false);
    // A card already in the deck keeps its one place in the list.
    const bool held = std::any_of(deckCards.begin(), deckCards.end(),
                                  [&card](const Engine::Ref<UnitShopCard>& inDeck) { return inDeck.Get() == &card; });
    if (!held) deckCards.emplace_back(&card);
    // An index of -1 leaves the card where SetParent put it. The rebuild comes last, so that it
    // works on the final order.
    if (siblingIndex != -1) card.GetTransform().SetSiblingIndex(siblingIndex);
    horizontalLayout->ForceRebuild();
}

void BattleDeckUi::RemoveUnitCard(const UnitShopCard& card) {
    std::erase_if(deckCards, [&card](const Engine::Ref<UnitShopCard>& held) { return held.Get() == &card; });
}

}  // namespace UI::ShopUI
