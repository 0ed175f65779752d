/*
 * Shows the price and icon of the cheapest unit the player can still buy, and passes a press on to
 * the player. Each refresh asks for the current offer anew, so nothing about it is cached. The
 * player is looked up once, in OnStart; a press without a player only refreshes the offer.
 */
#include "game/UI/CheapestUnitUI.h"

#include <fmt/format.h>

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/Core/CurrentUnitSkillSelection.h"
#include "game/Core/Damageables/Units/Unit.h"
#include "game/Core/Player.h"
#include "game/Core/PrefabStorage.h"

namespace UI {

SIEGEDROP_REGISTER_COMPONENT(CheapestUnitUI);

void CheapestUnitUI::OnCreated() {
    if (Engine::Button* buy = buyButton.Get()) buy->onClick.Subscribe(this, [this] { TryBuyCheapestUnit(); });
}

void CheapestUnitUI::OnEnabled() { TryUpdateCheapestPrice(); }

void CheapestUnitUI::OnStart() {
    player.Reset(GetWorld().FindObjectOfType<::Core::Player>());
    TryUpdateCheapestPrice();
}

void CheapestUnitUI::TryUpdateCheapestPrice() {
    const ::Core::UnitTemplate cheapest = ::Core::CurrentUnitSkillSelection::Instance().GetCheapestUnboughtUnit();
    if (!cheapest) {
        // With nothing left to buy the whole object goes inactive, and no method here activates it
        // again.
        Object().SetActive(false);
        return;
    }
    const auto* kind = ::Core::PrefabStorage::Instance().UnitOf(cheapest);
    // A template with no known unit leaves the previous price and icon in place.
    if (!kind) return;
    if (cheapestUnitText) cheapestUnitText->SetText(fmt::format("{}", kind->PurchasePrice()));
    if (cheapestUnitIcon) cheapestUnitIcon->sprite = kind->UnitIcon();
}

// The price is shown again whether or not the purchase went through.
void CheapestUnitUI::TryBuyCheapestUnit() {
    if (::Core::Player* buyer = player.Get()) buyer->TryPurchaseCheapestUnit();
    TryUpdateCheapestPrice();
}

}  // namespace UI
