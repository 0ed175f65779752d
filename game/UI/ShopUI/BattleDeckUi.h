#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Ref.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace UI::ShopUI {

class UnitShopCard;

// The shop's battle deck: a row of at most MaxDeckCount cards, in the order they arrived.
// The roster's deck list is changed by the cards themselves; this only holds them.
class BattleDeckUi : public Engine::Component {
    SIEGEDROP_COMPONENT("UI.ShopUI.BattleDeckUi")

public:
    static constexpr int MaxDeckCount = 3;

    bool IsFull() const { return static_cast<int>(deckCards.size()) == MaxDeckCount; }
    // The deck area (this object's rectangle) holds the screen point.
    bool IsInsideDeckUI(glm::vec2 screenPoint) const;
    // The first deck card whose rectangle holds the screen point; nullptr when none does.
    UnitShopCard* TryGetShopCardInsideMouse(glm::vec2 screenPoint) const;

    // Puts the card into the row at siblingIndex (-1: last) and appends it to the deck's cards
    // unless it is one of them already.
    void AddUnitCard(UnitShopCard& card, int siblingIndex);
    void RemoveUnitCard(const UnitShopCard& card);

    const std::vector<Engine::Ref<UnitShopCard>>& DeckCards() const { return deckCards; }
    Engine::HorizontalLayoutGroup* HorizontalLayout() const { return horizontalLayout.Get(); }

    void VisitFields(Engine::FieldVisitor& v) override { v("horizontalLayout", horizontalLayout); }

protected:
    void OnCreated() override;

private:
    Engine::Ref<Engine::HorizontalLayoutGroup> horizontalLayout;
    std::vector<Engine::Ref<UnitShopCard>> deckCards;
    Engine::Ref<Engine::RectTransform> gridLayoutRectT;
    Engine::Ref<Engine::RectTransform> deckRectT;
};

}  // namespace UI::ShopUI
