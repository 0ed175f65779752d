/*
 * Fills the shop's collection with a card for each player unit prefab and tells whether a screen
 * point lies in its area or on a card. OnStart finds the canvas and rectangles before it creates
 * the cards, so the lookups have nothing to work with until then.
 */
#include "game/UI/ShopUI/CollectionUi.h"

#include <algorithm>

#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/Core/PrefabStorage.h"
#include "game/UI/ShopUI/UnitShopCard.h"

namespace UI::ShopUI {

SIEGEDROP_REGISTER_COMPONENT(CollectionUi);

void CollectionUi::OnStart() {
    unitShopCards.clear();
    mainCanvas.Reset(Engine::Canvas::RootCanvasOf(Object()));
    if (gridLayout) gridLayoutRectT.Reset(gridLayout->Object().GetComponent<Engine::RectTransform>());
    deckRectT.Reset(Object().GetComponent<Engine::RectTransform>());
    FillCollectionUI();
}

// Null before OnStart, and afterwards when no root canvas was found.
Engine::Transform* CollectionUi::MainCanvasTransform() const {
    return mainCanvas ? &mainCanvas->GetTransform() : nullptr;
}

void CollectionUi::FillCollectionUI() {
    if (!gridLayout || !unitShopCardPrefab) return;
    for (const auto& unit : ::Core::PrefabStorage::Instance().PlayerUnitPrefabs()) {
        UnitShopCard* card = Engine::Instantiate(unitShopCardPrefab, std::nullopt, std::nullopt, &gridLayout->GetTransform());
        if (!card) continue;
        card->Initialize(unit);
        unitShopCards.emplace_back(card);
    }
    // One rebuild after the loop lays out all the new cards together.
    gridLayout->ForceRebuild();
}

bool CollectionUi::IsInsideCollectionUI(glm::vec2 screenPoint) const {
    // Despite its name, deckRectT is this object's own rectangle, so gaps between the cards count
    // as inside too.
    const Engine::RectTransform* area = deckRectT.Get();
    return area && area->ContainsScreenPoint(screenPoint);
}

UnitShopCard* CollectionUi::TryGetShopCardInsideMouse(glm::vec2 screenPoint) const {
    for (const auto& card : unitShopCards) {
        if (card && card->ContainsScreenPoint(screenPoint)) return card.Get();
    }
    return nullptr;
}

void CollectionUi::AddUnitCard(UnitShopCard& card, int siblingIndex) {
    if (!gridLayout) return;
    card.GetTransform().SetParent(&gridLayout->GetTransform(), false);
    // An index of -1 keeps the place SetParent gave; any other is set before the rebuild, so that
    // the grid is laid out in the new order.
    if (siblingIndex != -1) card.GetTransform().SetSiblingIndex(siblingIndex);
    gridLayout->ForceRebuild();
}

void CollectionUi::RemoveUnitCard(const UnitShopCard& card) {
    std::erase_if(unitShopCards, [&card](const Engine::Ref<UnitShopCard>& held) { return held.Get() == &card; });
}

}  // namespace UI::ShopUI
