/*
 * Runs a unit's shop card: its price and upgrade state, and its moves between collection and
 * battle deck. Initialize has to come first, since it looks up the deck, collection, shop and
 * player that the other methods rely on. A drag either scrolls the row or lifts the card, and a
 * lifted card ends in OnClicked, which moves it to the other area, or in ReturnToDragStart. Deck
 * membership is held twice, as cardPosition with the card's place on screen and as an entry in the
 * roster's unit list, and OnClicked is where the two are kept in step.
 */
#include "game/UI/ShopUI/UnitShopCard.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "game/Core/CurrentUnitSkillSelection.h"
#include "game/Core/Damageables/Units/Unit.h"
#include "game/Core/InputController.h"
#include "game/Core/MoneySystem.h"
#include "game/Core/Player.h"
#include "game/Core/Upgrades/UnitUpgrade.h"
#include "game/Core/Upgrades/UpgradeManager.h"
#include "game/SaveLoad/SaveLoadManager.h"
#include "game/UI/AffordableButton.h"
#include "game/UI/ShopUI/BattleDeckUi.h"
#include "game/UI/ShopUI/CollectionUi.h"
#include "game/UI/ShopUI/ShopUi.h"

namespace UI::ShopUI {

SIEGEDROP_REGISTER_COMPONENT(UnitShopCard);

namespace {

void SetShown(Engine::Component* part, bool shown) {
    if (part) part->Object().SetActive(shown);
}

// A finger that sets off mostly sideways (within about 27 degrees) browses the row; one that
// heads for the deck above, even slantwise, lifts the card.
bool IsSideways(glm::vec2 movement) {
    // A movement of (50, 20) is sideways because 50 exceeds 40, while (30, 20) is not. The
    // comparison is strict, so no movement at all, or exactly two to one, counts as a lift.
    return std::abs(movement.x) > 2.0f * std::abs(movement.y);
}

}  // namespace

void UnitShopCard::OnCreated() {
    if (upgradeOnClickButton) upgradeOnClickButton->onClick.Subscribe(this, [this] { OpenUpgradeMenu(); });
    if (openUpgradeMenuButton) openUpgradeMenuButton->onClick.Subscribe(this, [this] { OpenUpgradeMenu(); });
    if (buyUnitButton) buyUnitButton->onClick.Subscribe(this, [this] { TryPurchaseUnit(); });
}

void UnitShopCard::Initialize(const ::Core::UnitTemplate& unit) {
    // Every card starts out in the collection, so that the OnClicked call below takes the branch
    // that moves it into the deck.
    cardPosition = CardPosition::Collection;
    Engine::World& world = GetWorld();
    battleDeckUi.Reset(world.FindObjectOfType<BattleDeckUi>());
    collectionUi.Reset(world.FindObjectOfType<CollectionUi>());
    shopUi.Reset(world.FindObjectOfType<ShopUi>());
    player.Reset(world.FindObjectOfType<::Core::Player>());
    inputController.Reset(world.FindObjectOfType<::Core::InputController>());
    upgradeManager.Reset(&::Core::Upgrades::UpgradeManager::Instance());
    unitPrefab = unit;

    // A card can be initialized again for another unit. Without this it would go on showing level
    // changes of the previous one.
    if (unitUpgrade) unitUpgrade->OnCurrentLevelIncreased.UnsubscribeOwner(this);
    unitUpgrade.reset();
    const auto* data = ::Core::PrefabStorage::Instance().UnitOf(unit);
    if (data) unitUpgrade = upgradeManager->GetUnitUpgradeByType(data->UnitType());
    if (unitUpgrade) unitUpgrade->OnCurrentLevelIncreased.Subscribe(this, &UnitShopCard::OnLevelIncreased);

    // A saved deck that lists a unit twice still shows its one card in the deck.
    const auto& deck = ::Core::CurrentUnitSkillSelection::Instance().CurrentlySelectedUnits();
    const bool inDeck = std::any_of(deck.begin(), deck.end(), [&unit](const ::Core::UnitTemplate& entry) {
        return ::Core::SameTemplate(entry, unit);
    });
    // The unit is already in the roster's list, so only the card moves. Passing true would append
    // the unit a second time and save that. The call needs battleDeckUi and collectionUi, which is
    // why they are looked up first.
    if (inDeck) OnClicked(false);

    if (unitImage && data) unitImage->sprite = data->UnitIcon();
    if (unitNameText && data) unitNameText->SetText(data->UnitName());
    if (roleText && data) roleText->SetText(data->Role());
    UpdateLevelText(unitUpgrade ? unitUpgrade->CurrentLevel() : 0);
    UpdateNotAvailableCover();
    initialized = true;
}

void UnitShopCard::OnEnabled() {
    ::Core::MoneySystem& money = ::Core::MoneySystem::Instance();
    money.OnMoneyChanged.Subscribe(this, [this](int) { ShowPriceAffordable(); });
    // Remembers which object was subscribed to, so that OnDisabled leaves that same one without
    // asking for the instance again.
    moneyListened.Reset(&money);
    // The card can be enabled before Initialize has given it a unit, and then there is nothing to
    // show yet.
    if (!initialized) return;
    // Money changes went unheard while the card was disabled, so the level, the cover and the
    // price's look are worked out afresh.
    UpdateLevelText(unitUpgrade ? unitUpgrade->CurrentLevel() : 0);
    UpdateNotAvailableCover();
}

void UnitShopCard::OnDisabled() {
    if (::Core::MoneySystem* money = moneyListened.Get()) money->OnMoneyChanged.UnsubscribeOwner(this);
    moneyListened.Reset();
    scrollingCollection = false;
    // The shop closed under a dragging finger: the card goes home rather than stay loose.
    if (dragging) {
        dragging = false;
        ReturnToDragStart();
        initialParent.Reset();
    }
}

void UnitShopCard::OnDestroyed() {
    // Unlike the money subscription, this one lasts through disabling. The upgrade is shared and
    // may outlive the card, so a callback left behind would reach a destroyed object.
    if (unitUpgrade) unitUpgrade->OnCurrentLevelIncreased.UnsubscribeOwner(this);
}

bool UnitShopCard::IsUnitAvailable() const {
    return unitPrefab && ::Core::CurrentUnitSkillSelection::Instance().IsUnitBought(unitPrefab);
}

bool UnitShopCard::IsUpgradeMaxLevel() const {
    return unitUpgrade && unitUpgrade->IsMaxLevel();
}

void UnitShopCard::UpdateLevelText(int newLevel) {
    if (levelText) levelText->SetText(fmt::format("Lv. {}", newLevel));
}

// Turns ownership into what the card shows. Nothing here listens for ownership itself, so this
// must be called after whatever may change it, as TryPurchaseUnit does.
void UnitShopCard::UpdateNotAvailableCover() {
    const bool owned = IsUnitAvailable();
    if (notAvailableCover) notAvailableCover->SetActive(!owned);
    SetShown(buyUnitButton.Get(), !owned);
    SetOpenUpgradeButtonActive(owned);
    if (!owned && priceText) {
        const auto* data = ::Core::PrefabStorage::Instance().UnitOf(unitPrefab);
        priceText->SetText(fmt::format("{}", data ? data->PurchasePrice() : 0));
    }
    ShowPriceAffordable();
}

void UnitShopCard::ShowPriceAffordable() {
    Engine::Button* buy = buyUnitButton.Get();
    const auto* data = ::Core::PrefabStorage::Instance().UnitOf(unitPrefab);
    // Money changes call this for owned cards too, and those have no price to judge.
    if (!buy || !data || IsUnitAvailable()) return;
    AffordableButton::Of(*buy, priceText.Get())
        .ShowAffordable(::Core::MoneySystem::Instance().HasEnoughMoney(data->PurchasePrice()));
}

// At most one of the two buttons is shown: passing false hides both, and passing true picks by
// level. A unit without an upgrade object does not count as being at the maximum.
void UnitShopCard::SetOpenUpgradeButtonActive(bool active) {
    const bool atMax = IsUpgradeMaxLevel();
    SetShown(openUpgradeMenuButton.Get(), active && !atMax);
    SetShown(maxLevelButton.Get(), active && atMax);
}

void UnitShopCard::OnLevelIncreased(int newLevel) {
    UpdateLevelText(newLevel);
    // The new level may be the highest one, in which case the upgrade button has to give way to
    // the max-level button.
    UpdateNotAvailableCover();
}

bool UnitShopCard::ContainsScreenPoint(glm::vec2 screenPoint) const {
    const auto* rect = Object().GetComponent<Engine::RectTransform>();
    return rect && rect->ContainsScreenPoint(screenPoint);
}

glm::vec2 UnitShopCard::ScreenPosition() const {
    const auto* rect = Object().GetComponent<Engine::RectTransform>();
    return rect ? rect->ScreenPosition() : glm::vec2(0.0f);
}

glm::vec2 UnitShopCard::PointerPosition(const Engine::PointerEventData& data) const {
    // Falls back to the event's own position when the scene has no input controller.
    if (const ::Core::InputController* input = inputController.Get()) return glm::vec2(input->FingerPosition());
    return data.position;
}

void UnitShopCard::OnBeginDrag(Engine::PointerEventData& data) {
    if (!collectionUi) return;
    // Tested before ownership, so the row can also be scrolled from a card that is not bought yet.
    // Cards in the deck skip this test, and any drag direction lifts them.
    if (cardPosition == CardPosition::Collection && IsSideways(data.position - data.pressPosition)) {
        scrollingCollection = true;
        collectionUi->BeginScroll(data.pressPosition.x);
        return;
    }
    if (!IsUnitAvailable()) return;
    Engine::Transform* canvas = collectionUi->MainCanvasTransform();
    auto* rect = Object().GetComponent<Engine::RectTransform>();
    if (!canvas || !rect) return;
    // Set only once every check has passed. OnDrag and OnEndDrag look at this flag, so a refused
    // drag leaves the card where it is.
    dragging = true;
    // Parent, sibling index and position are all taken before the card moves to the canvas,
    // because ReturnToDragStart needs the three together.
    initialParent.Reset(GetTransform().Parent());
    initialSiblingIndex = GetTransform().SiblingIndex();
    initialDragPosition = rect->anchoredPosition;
    // The anchored position is relative to the parent, so the same numbers would mean another spot
    // under the canvas. Reading the screen position first and setting it again afterwards keeps
    // the card from jumping.
    const glm::vec2 onScreen = rect->ScreenPosition();
    GetTransform().SetParent(canvas, false);
    rect->SetScreenPosition(onScreen);
    GetTransform().SetAsLastSibling();
}

void UnitShopCard::OnDrag(Engine::PointerEventData& data) {
    if (scrollingCollection && collectionUi) collectionUi->ScrollWith(data.position.x);
    if (!dragging) return;
    if (auto* rect = Object().GetComponent<Engine::RectTransform>()) rect->SetScreenPosition(PointerPosition(data));
}

void UnitShopCard::OnEndDrag(Engine::PointerEventData&) {
    scrollingCollection = false;
    if (!dragging) return;
    dragging = false;
    // The drop is judged by where the card is, not by the event's position.
    const glm::vec2 drop = ScreenPosition();
    if (cardPosition == CardPosition::Collection && battleDeckUi && battleDeckUi->IsInsideDeckUI(drop)) {
        OnClicked(true);
    } else if (cardPosition == CardPosition::BattleDeck && collectionUi && collectionUi->IsInsideCollectionUI(drop)) {
        OnClicked(true);
    } else {
        // Also taken when the card is dropped in the area it came from, so a drag does not reorder
        // cards.
        ReturnToDragStart();
    }
    // Cleared only now, because OnClicked may itself call ReturnToDragStart when the deck is full.
    initialParent.Reset();
}

// Only while a drag has the card loose on the canvas.
void UnitShopCard::ReturnToDragStart() {
    Engine::Transform* home = initialParent.Get();
    // OnClicked can get here without a drag, when no parent was recorded, and then the card is
    // already in place.
    if (!home || GetTransform().Parent() == home) return;
    GetTransform().SetParent(home, false);
    if (initialSiblingIndex >= 0) GetTransform().SetSiblingIndex(initialSiblingIndex);
    if (auto* rect = Object().GetComponent<Engine::RectTransform>()) rect->anchoredPosition = initialDragPosition;
    if (auto* layout = home->Object().GetComponent<Engine::HorizontalLayoutGroup>()) layout->ForceRebuild();
    if (auto* layout = home->Object().GetComponent<Engine::GridLayoutGroup>()) layout->ForceRebuild();
}

void UnitShopCard::OnClicked(bool changeBattleDeck) {
    if (!battleDeckUi || !collectionUi) return;
    if (cardPosition == CardPosition::Collection) {
        UnitShopCard* replaced = battleDeckUi->TryGetShopCardInsideMouse(ScreenPosition());
        // A full deck refuses the card only when there is no deck card under it, since a swap
        // frees the place it needs.
        if (!replaced && battleDeckUi->IsFull()) {
            ReturnToDragStart();
            return;
        }
        int siblingIndex = -1;
        if (replaced) {
            // Read before the other card leaves the deck, as its index is lost with the move.
            // Dropping on the deck's second card gives 1, and this card is then added at 1.
            // Without a swap the index stays -1.
            siblingIndex = replaced->GetTransform().SiblingIndex();
            // The replaced card is in the deck, so this call takes the removal branch below and
            // goes no deeper. In a swap made by a drag the progress is therefore saved twice,
            // first without the old unit and then with the new one.
            replaced->OnClicked(true);
        }
        battleDeckUi->AddUnitCard(*this, siblingIndex);
        if (changeBattleDeck) OnAddedToBattleDeck();
        cardPosition = CardPosition::BattleDeck;
    } else {
        battleDeckUi->RemoveUnitCard(*this);
        collectionUi->AddUnitCard(*this, -1);
        if (changeBattleDeck) OnRemovedFromBattleDeck();
        cardPosition = CardPosition::Collection;
    }
}

void UnitShopCard::OnAddedToBattleDeck() {
    ::Core::CurrentUnitSkillSelection::Instance().CurrentlySelectedUnits().push_back(unitPrefab);
    SaveLoad::SaveLoadManager::Instance().SaveProgress();
}

void UnitShopCard::OnRemovedFromBattleDeck() {
    auto& deck = ::Core::CurrentUnitSkillSelection::Instance().CurrentlySelectedUnits();
    const auto it = std::find_if(deck.begin(), deck.end(), [this](const ::Core::UnitTemplate& entry) {
        return ::Core::SameTemplate(entry, unitPrefab);
    });
    // Erasing the end iterator is undefined, so a unit missing from the list is passed over. The
    // progress is saved either way.
    if (it != deck.end()) deck.erase(it);
    SaveLoad::SaveLoadManager::Instance().SaveProgress();
}

void UnitShopCard::TryPurchaseUnit() {
    ::Core::Player* side = player.Get();
    if (!side) return;
    if (side->TryPurchaseUnit(unitPrefab)) {
        // The money event refreshes only the price's look, so the cover and the buttons have to be
        // switched here.
        UpdateNotAvailableCover();
    } else if (Engine::Button* buy = buyUnitButton.Get(); buy && !IsUnitAvailable()) {
        AffordableButton::Of(*buy, priceText.Get()).Deny();
    }
}

void UnitShopCard::OpenUpgradeMenu() {
    // Checked here as well as in the buttons' visibility, because upgradeOnClickButton also leads
    // here and is not hidden with the others.
    if (!IsUnitAvailable() || IsUpgradeMaxLevel() || !shopUi) return;
    shopUi->OpenUnitUpgradePanel(unitPrefab);
    OnUpgradeMenuOpened.Raise();
}

}  // namespace UI::ShopUI
