#pragma once

#include <glm/glm.hpp>
#include <memory>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Event.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Text.h"
#include "game/Core/PrefabStorage.h"
#include "game/UI/ShopUI/CardPosition.h"

namespace Core {
class InputController;
class MoneySystem;
class Player;
namespace Upgrades {
class UnitUpgrade;
class UpgradeManager;
}  // namespace Upgrades
}  // namespace Core

namespace UI::ShopUI {

class BattleDeckUi;
class CollectionUi;
class ShopUi;

// One unit type in the shop. Not owned: a cover, the price and a buy button. Owned: the
// upgrade button, or the max-level button at the top level; an owned card can be dragged
// between the collection and the battle deck (a drop on a deck card swaps the two), and a
// press on it opens its upgrade panel. A buy the money does not pay for looks it and is
// answered with a shake and the denied sound. Every card shows the unit's name and what it
// is good for. A sideways drag on a card of the collection slides the collection's row
// instead of lifting the card.
class UnitShopCard : public Engine::Component,
                     public Engine::IBeginDragHandler,
                     public Engine::IDragHandler,
                     public Engine::IEndDragHandler {
    SIEGEDROP_COMPONENT("UI.ShopUI.UnitShopCard")

public:
    // Raised after the card opened the upgrade panel.
    Engine::Event<> OnUpgradeMenuOpened;

    void Initialize(const ::Core::UnitTemplate& unit);

    void OnBeginDrag(Engine::PointerEventData& data) override;
    void OnDrag(Engine::PointerEventData& data) override;
    void OnEndDrag(Engine::PointerEventData& data) override;
    // Moves the card from the collection into the deck (swapping with the deck card under it)
    // or from the deck back to the end of the collection; the roster's deck follows only
    // when changeBattleDeck is set.
    void OnClicked(bool changeBattleDeck);
    // Appends the card's unit to the roster's deck.
    void OnAddedToBattleDeck();

    // The buy button: buys the unit through the player side when the money allows.
    void TryPurchaseUnit();
    // The upgrade buttons: opens the unit's upgrade panel while it is owned and below the
    // maximum level.
    void OpenUpgradeMenu();

    void UpdateLevelText(int newLevel);
    void UpdateNotAvailableCover();
    void SetOpenUpgradeButtonActive(bool active);

    bool IsUnitAvailable() const;
    bool IsUpgradeMaxLevel() const;
    UI::ShopUI::CardPosition CardPosition() const { return cardPosition; }
    const ::Core::UnitTemplate& UnitPrefab() const { return unitPrefab; }
    bool Dragging() const { return dragging; }
    bool ContainsScreenPoint(glm::vec2 screenPoint) const;
    // The card's pivot in screen pixels: where it is dropped.
    glm::vec2 ScreenPosition() const;

    Engine::Button* UpgradeOnClickButton() const { return upgradeOnClickButton.Get(); }
    Engine::Button* OpenUpgradeMenuButton() const { return openUpgradeMenuButton.Get(); }
    Engine::Button* BuyUnitButton() const { return buyUnitButton.Get(); }
    Engine::Button* MaxLevelButton() const { return maxLevelButton.Get(); }
    Engine::Text* LevelText() const { return levelText.Get(); }
    Engine::Text* UnitNameText() const { return unitNameText.Get(); }
    Engine::Text* RoleText() const { return roleText.Get(); }
    Engine::Text* PriceText() const { return priceText.Get(); }
    Engine::SceneObject* NotAvailableCover() const { return notAvailableCover.Get(); }

    void VisitFields(Engine::FieldVisitor& v) override {
        v("levelText", levelText);
        v("unitImage", unitImage);
        v("notAvailableCover", notAvailableCover);
        v("priceText", priceText);
        v("upgradeOnClickButton", upgradeOnClickButton);
        v("buyUnitButton", buyUnitButton);
        v("openUpgradeMenuButton", openUpgradeMenuButton);
        v("maxLevelButton", maxLevelButton);
        v("unitNameText", unitNameText);
        v("roleText", roleText);
    }

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    void OnLevelIncreased(int newLevel);
    // The buy button's look follows the money: dimmed, with the price in the danger colour,
    // while the money does not pay for the unit.
    void ShowPriceAffordable();
    void OnRemovedFromBattleDeck();
    void ReturnToDragStart();
    glm::vec2 PointerPosition(const Engine::PointerEventData& data) const;

    Engine::Ref<Engine::Text> levelText;
    Engine::Ref<Engine::Image> unitImage;
    Engine::Ref<Engine::SceneObject> notAvailableCover;
    Engine::Ref<Engine::Text> priceText;
    Engine::Ref<Engine::Button> upgradeOnClickButton;
    Engine::Ref<Engine::Button> buyUnitButton;
    Engine::Ref<Engine::Button> openUpgradeMenuButton;
    Engine::Ref<Engine::Button> maxLevelButton;
    Engine::Ref<Engine::Text> unitNameText;
    Engine::Ref<Engine::Text> roleText;

    UI::ShopUI::CardPosition cardPosition = UI::ShopUI::CardPosition::Collection;
    ::Core::UnitTemplate unitPrefab;
    bool dragging = false;
    // This drag slides the collection's row rather than the card.
    bool scrollingCollection = false;
    Engine::Ref<ShopUi> shopUi;
    Engine::Ref<::Core::Player> player;
    Engine::Ref<BattleDeckUi> battleDeckUi;
    Engine::Ref<CollectionUi> collectionUi;
    Engine::Ref<::Core::Upgrades::UpgradeManager> upgradeManager;
    Engine::Ref<::Core::InputController> inputController;
    Engine::Ref<::Core::MoneySystem> moneyListened;
    bool initialized = false;
    std::shared_ptr<::Core::Upgrades::UnitUpgrade> unitUpgrade;
    glm::vec2 initialDragPosition{0.0f};
    Engine::Ref<Engine::Transform> initialParent;
    // Where the card stood among its area's cards, so a cancelled drag puts it back there.
    int initialSiblingIndex = -1;
};

}  // namespace UI::ShopUI
