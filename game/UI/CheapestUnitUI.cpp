/*
 * Offers the cheapest unit the player has not bought yet. The roster selects the unit, the prefab
 * storage gives its price and icon, and AffordableButton shows whether the money is enough. A
 * money change refreshes only that look; start, enabling and a tap on the button refresh the unit
 * as well.
 */
#include "game/UI/CheapestUnitUI.h"

#include <fmt/format.h>

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/Core/CurrentUnitSkillSelection.h"
#include "game/Core/Damageables/Units/Unit.h"
#include "game/Core/MoneySystem.h"
#include "game/Core/Player.h"
#include "game/Core/PrefabStorage.h"
#include "game/UI/AffordableButton.h"

namespace UI {

SIEGEDROP_REGISTER_COMPONENT(CheapestUnitUI);

void CheapestUnitUI::OnCreated() {
    if (Engine::Button* buy = buyButton.Get()) buy->onClick.Subscribe(this, [this] { TryBuyCheapestUnit(); });
}

void CheapestUnitUI::OnEnabled() {
    ::Core::MoneySystem& money = ::Core::MoneySystem::Instance();
    money.OnMoneyChanged.Subscribe(this, [this](int) { ShowAffordable(); });
    // Remembers the very object subscribed to, so that OnDisabled leaves that one and does nothing
    // if it is already gone.
    moneyListened.Reset(&money);
    TryUpdateCheapestPrice();
}

void CheapestUnitUI::OnDisabled() {
    if (::Core::MoneySystem* money = moneyListened.Get()) money->OnMoneyChanged.UnsubscribeOwner(this);
    moneyListened.Reset();
}

void CheapestUnitUI::OnStart() {
    player.Reset(GetWorld().FindObjectOfType<::Core::Player>());
    TryUpdateCheapestPrice();
}

void CheapestUnitUI::TryUpdateCheapestPrice() {
    const ::Core::UnitTemplate cheapest = ::Core::CurrentUnitSkillSelection::Instance().GetCheapestUnboughtUnit();
    if (!cheapest) {
        // Nothing is left to buy, so the whole offer hides itself; being disabled also ends the
        // money subscription.
        Object().SetActive(false);
        return;
    }
    const auto* kind = ::Core::PrefabStorage::Instance().UnitOf(cheapest);
    if (!kind) return;
    if (cheapestUnitText) cheapestUnitText->SetText(fmt::format("{}", kind->PurchasePrice()));
    if (cheapestUnitIcon) cheapestUnitIcon->sprite = kind->UnitIcon();
    ShowAffordable();
}

void CheapestUnitUI::ShowAffordable() {
    const auto& roster = ::Core::CurrentUnitSkillSelection::Instance();
    Engine::Button* buy = buyButton.Get();
    // Money can also change after the last unit is bought, when there is no price to compare with.
    if (!buy || !roster.HasUnboughtUnits()) return;
    AffordableButton::Of(*buy, cheapestUnitText.Get())
        .ShowAffordable(::Core::MoneySystem::Instance().HasEnoughMoney(roster.GetCheapestUnboughtUnitPrice()));
}

// The price is shown again whether or not the purchase went through.
void CheapestUnitUI::TryBuyCheapestUnit() {
    ::Core::Player* buyer = player.Get();
    // The shake answers a failed purchase only while a unit is still for sale.
    if (buyer && !buyer->TryPurchaseCheapestUnit() && buyButton &&
        ::Core::CurrentUnitSkillSelection::Instance().HasUnboughtUnits()) {
        AffordableButton::Of(*buyButton, cheapestUnitText.Get()).Deny();
    }
    TryUpdateCheapestPrice();
}

}  // namespace UI
