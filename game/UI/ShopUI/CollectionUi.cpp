/*
 * Builds a row of shop cards, one for each player unit prefab that instantiates, and slides that
 * row sideways inside its area. OnStart caches the rectangles before it fills the row, because the
 * fitting and scrolling code returns early without them. The scroll position is not stored apart:
 * it is the row's negated anchoredPosition.x, and ScrollTo is where it is written and clamped. A
 * drag calls BeginScroll once and then ScrollWith for its moves.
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

Engine::Transform* CollectionUi::MainCanvasTransform() const {
    return mainCanvas ? &mainCanvas->GetTransform() : nullptr;
}

void CollectionUi::FillCollectionUI() {
    if (!gridLayout || !unitShopCardPrefab) return;
    for (const auto& unit : ::Core::PrefabStorage::Instance().PlayerUnitPrefabs()) {
        UnitShopCard* card =
            Engine::Instantiate(unitShopCardPrefab, std::nullopt, std::nullopt, &gridLayout->GetTransform());
        if (!card) continue;
        card->Initialize(unit);
        unitShopCards.emplace_back(card);
    }
    gridLayout->ForceRebuild();
    FitRowToCards();
}

bool CollectionUi::IsInsideCollectionUI(glm::vec2 screenPoint) const {
    const Engine::RectTransform* area = deckRectT.Get();
    return area && area->ContainsScreenPoint(screenPoint);
}

UnitShopCard* CollectionUi::TryGetShopCardInsideMouse(glm::vec2 screenPoint) const {
    for (const auto& card : unitShopCards) {
        if (card && card->ContainsScreenPoint(screenPoint)) return card.Get();
    }
    return nullptr;
}

// Reparents the card first, since a sibling index counts among the children of the new parent; -1
// leaves the card where SetParent put it. The row is fitted before the rebuild, so the layout
// works with the new width.
void CollectionUi::AddUnitCard(UnitShopCard& card, int siblingIndex) {
    if (!gridLayout) return;
    card.GetTransform().SetParent(&gridLayout->GetTransform(), false);
    if (siblingIndex != -1) card.GetTransform().SetSiblingIndex(siblingIndex);
    FitRowToCards();
    gridLayout->ForceRebuild();
}

void CollectionUi::RemoveUnitCard(const UnitShopCard& card) {
    // Drops the list entry and leaves the card's object and its parent as they are.
    std::erase_if(unitShopCards, [&card](const Engine::Ref<UnitShopCard>& held) { return held.Get() == &card; });
}

void CollectionUi::FitRowToCards() {
    Engine::GridLayoutGroup* grid = gridLayout.Get();
    Engine::RectTransform* row = gridLayoutRectT.Get();
    if (!grid || !row) return;
    int cards = 0;
    for (const Engine::Transform* child : grid->GetTransform().Children()) {
        if (child->Object().ActiveSelf() && child->Object().GetComponent<Engine::RectTransform>()) ++cards;
    }
    // Gaps lie between cards, one fewer than the cards, and max keeps an empty row from
    // subtracting one. With padding 10 + 10, cells of 100, spacing 5 and three cards: 20 + 300 +
    // 10 = 330.
    const float width = grid->padding.left + grid->padding.right + grid->cellSize.x * static_cast<float>(cards) +
                        grid->spacing.x * static_cast<float>(std::max(0, cards - 1));
    row->sizeDelta.x = width;
    // A narrower row may no longer reach the old offset, so the offset is clamped again.
    ScrollTo(ScrollOffset());
}

float CollectionUi::ScrollOffset() const {
    const Engine::RectTransform* row = gridLayoutRectT.Get();
    return row ? -row->anchoredPosition.x : 0.0f;
}

void CollectionUi::ScrollTo(float offset) {
    Engine::RectTransform* row = gridLayoutRectT.Get();
    const Engine::RectTransform* area = deckRectT.Get();
    if (!row || !area) return;
    // A row narrower than its area gives 0 and cannot slide; a row of 330 in an area of 200 slides
    // at most 130.
    const float farthest = std::max(0.0f, row->sizeDelta.x - area->Size().x);
    row->anchoredPosition.x = -std::clamp(offset, 0.0f, farthest);
}

void CollectionUi::BeginScroll(float pressX) {
    scrollPressX = pressX;
    scrollStartOffset = ScrollOffset();
}

void CollectionUi::ScrollWith(float x) {
    const Engine::RectTransform* row = gridLayoutRectT.Get();
    if (!row) return;
    const float pixelsPerUnit = Engine::RectTransform::PlacementOf(row->Object()).pixelsPerUnit;
    if (pixelsPerUnit <= 0.0f) return;
    // The offset is worked out from the press, not from the last move, so rounding does not add
    // up. Start offset 50, press at 300, finger at 200 and 2 pixels per unit give 50 + 50 = 100.
    ScrollTo(scrollStartOffset - (x - scrollPressX) / pixelsPerUnit);
    if (gridLayout) gridLayout->ForceRebuild();
}

}  // namespace UI::ShopUI
