#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

namespace UI::ShopUI {

class UnitShopCard;

// The shop's collection: one card per catalogue unit, made before the first frame, in the
// catalogue's order. Cards of the saved deck move on into the deck area while they are made.
// The cards stand in one row that is wider than the screen: a sideways drag, on the row or
// on one of its cards, slides it, and its ends stop at the area's edges.
class CollectionUi : public Engine::Component, public Engine::IBeginDragHandler, public Engine::IDragHandler {
    SIEGEDROP_COMPONENT("UI.ShopUI.CollectionUi")

public:
    void FillCollectionUI();
    // The collection area (this object's rectangle) holds the screen point.
    bool IsInsideCollectionUI(glm::vec2 screenPoint) const;
    // The first card whose rectangle holds the screen point; nullptr when none does.
    UnitShopCard* TryGetShopCardInsideMouse(glm::vec2 screenPoint) const;
    // Puts the card into the grid at siblingIndex (-1: last); the card list stays as it is.
    void AddUnitCard(UnitShopCard& card, int siblingIndex);
    void RemoveUnitCard(const UnitShopCard& card);

    // Every card made, in catalogue order, wherever it lies now.
    std::vector<Engine::Ref<UnitShopCard>>& UnitShopCards() { return unitShopCards; }
    const std::vector<Engine::Ref<UnitShopCard>>& UnitShopCards() const { return unitShopCards; }
    Engine::Transform* MainCanvasTransform() const;
    Engine::GridLayoutGroup* GridLayout() const { return gridLayout.Get(); }

    // How far the row is slid to the left, in interface units (0: its first card at the left edge).
    float ScrollOffset() const;
    // A sideways slide that began with the finger at pressX (screen pixels) follows it to x.
    void BeginScroll(float pressX);
    void ScrollWith(float x);
    void OnBeginDrag(Engine::PointerEventData& data) override { BeginScroll(data.pressPosition.x); }
    void OnDrag(Engine::PointerEventData& data) override { ScrollWith(data.position.x); }

    void VisitFields(Engine::FieldVisitor& v) override {
        v("gridLayout", gridLayout);
        v("unitShopCardPrefab", unitShopCardPrefab);
    }

protected:
    void OnStart() override;
    void OnLateUpdate() override { FitRowToCards(); }

private:
    // The row is as wide as the cards it holds now, so that its ends stop at the area's edges.
    void FitRowToCards();
    void ScrollTo(float offset);

    Engine::Ref<Engine::GridLayoutGroup> gridLayout;
    Engine::TemplateRef<UnitShopCard> unitShopCardPrefab;
    std::vector<Engine::Ref<UnitShopCard>> unitShopCards;
    Engine::Ref<Engine::Canvas> mainCanvas;
    Engine::Ref<Engine::RectTransform> gridLayoutRectT;
    Engine::Ref<Engine::RectTransform> deckRectT;
    float scrollStartOffset = 0.0f;
    float scrollPressX = 0.0f;
};

}  // namespace UI::ShopUI
