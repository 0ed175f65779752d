/*
 * Shows a unit's current and next stats and buys its next level. Initialize picks the unit and its
 * shared upgrade object, and SetParamsUI redraws the whole panel from those two, both then and
 * after each press of the upgrade button. Money changes take a shorter path and refresh only the
 * look of the cost.
 */
#include "game/UI/ShopUI/UnitUpgradePanelUI.h"

#include <fmt/format.h>

#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/Core/Damageables/Units/Unit.h"
#include "game/Core/MoneySystem.h"
#include "game/Core/Player.h"
#include "game/Core/Upgrades/UnitUpgrade.h"
#include "game/Core/Upgrades/UpgradeManager.h"
#include "game/UI/AffordableButton.h"
#include "game/UI/ShopUI/PanelNumberFormat.h"
#include "game/UI/ShopUI/ShopUi.h"

namespace UI::ShopUI {

SIEGEDROP_REGISTER_COMPONENT(UnitUpgradePanelUI);

namespace {

void Show(const Engine::Ref<Engine::Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}

}  // namespace

void UnitUpgradePanelUI::OnCreated() {
    if (upgradeButton) upgradeButton->onClick.Subscribe(this, [this] { UpgradeLevel(); });
    if (closeButton) {
        closeButton->onClick.Subscribe(this, [this] {
            // The shop is looked up at the moment of the press, and the panel asks it to do the
            // closing instead of hiding itself.
            if (ShopUi* shop = Object().GetComponentInParent<ShopUi>()) shop->ToggleUnitUpgradePanelUI(false);
        });
    }
}

void UnitUpgradePanelUI::OnEnabled() {
    ::Core::MoneySystem& money = ::Core::MoneySystem::Instance();
    money.OnMoneyChanged.Subscribe(this, [this](int) { ShowCostAffordable(); });
    moneyListened.Reset(&money);
}

void UnitUpgradePanelUI::OnDisabled() {
    if (::Core::MoneySystem* money = moneyListened.Get()) money->OnMoneyChanged.UnsubscribeOwner(this);
    moneyListened.Reset();
}

void UnitUpgradePanelUI::Initialize(const ::Core::UnitTemplate& unit) {
    upgradeManager.Reset(&::Core::Upgrades::UpgradeManager::Instance());
    player.Reset(GetWorld().FindObjectOfType<::Core::Player>());
    current = unit;
    // Cleared before the lookup, so that a unit without data does not leave the previous unit's
    // upgrade behind for the button to level up.
    currentUpgrade.reset();
    if (const auto* data = ::Core::PrefabStorage::Instance().UnitOf(unit)) {
        currentUpgrade = upgradeManager->GetUnitUpgradeByType(data->UnitType());
    }
    SetParamsUI(unit);
}

void UnitUpgradePanelUI::SetParamsUI(const ::Core::UnitTemplate& unit) {
    const auto* data = ::Core::PrefabStorage::Instance().UnitOf(unit);
    const ::Core::Upgrades::UnitUpgrade* upgrade = currentUpgrade.get();
    if (!data || !upgrade) return;
    Show(unitNameText, data->UnitName());
    if (unitIconImage) unitIconImage->sprite = data->UnitIcon();
    Show(unitLevelText, fmt::format("{}", upgrade->CurrentLevel()));
    Show(unitHealthText, PanelNumberFormat::Rounded(upgrade->GetStatFromCurrentLevel(data->InitialHealth())));
    Show(unitDamageText, PanelNumberFormat::Rounded(upgrade->GetStatFromCurrentLevel(data->Damage())));
    Show(unitCdText, PanelNumberFormat::OneDecimal(upgrade->GetAttackCooldownFromCurrentLevel(data->AttackCooldown())));
    Show(unitSpawnEnergyText,
         PanelNumberFormat::OneDecimal(upgrade->GetSpawnCostDecreaseFromCurrentLevel(data->SpawnCost())));
    Show(upgradeCostText, fmt::format("{}", upgrade->CurrentCost()));
    ShowNextValues(*data, *upgrade);
    // Only the highest level disables the button. A lack of money changes just its look, so the
    // press still arrives at UpgradeLevel and can be answered with a denial.
    if (upgradeButton) upgradeButton->SetInteractable(!upgrade->IsMaxLevel());
    ShowCostAffordable();
}

void UnitUpgradePanelUI::ShowCostAffordable() {
    const ::Core::Upgrades::UnitUpgrade* upgrade = currentUpgrade.get();
    // Money can change while the panel is enabled but has not been given a unit yet.
    if (!upgradeButton || !upgrade) return;
    // The highest level counts as affordable whatever the money, so the button does not take on
    // the look of a price that cannot be paid.
    const bool affordable =
        upgrade->IsMaxLevel() || ::Core::MoneySystem::Instance().HasEnoughMoney(upgrade->CurrentCost());
    AffordableButton::Of(*upgradeButton, upgradeCostText.Get()).ShowAffordable(affordable);
}

void UnitUpgradePanelUI::ShowNextValues(const ::Core::Damageables::Units::Unit& data,
                                        const ::Core::Upgrades::UnitUpgrade& upgrade) {
    if (upgrade.IsMaxLevel()) {
        // Writes empty text over the values left from a lower level. The list holds pointers so
        // that the panel's own labels are used without copying them.
        for (auto* text : {&nextHealthText, &nextDamageText, &nextCdText, &nextSpawnEnergyText}) Show(*text, "");
        return;
    }
    // The same growth as the upgrade's own, one level on: stats grow by the rate, the cooldown
    // and the spawn cost shrink by it.
    const float rate = upgrade.StatIncreasePerLevel() * static_cast<float>(upgrade.CurrentLevel() + 1);
    // Growth is linear from the base stat, not compounded. With 0.1 per level at level 2 the rate
    // is 0.1 * 3 = 0.3, so a health of 100 shows "-> 130" and a cooldown of 2.0 drops to 1.4.
    const auto grown = [rate](float stat) { return stat + rate * stat; };
    const auto shrunk = [rate](float stat) { return stat - rate * stat; };
    Show(nextHealthText, "-> " + PanelNumberFormat::Rounded(grown(data.InitialHealth())));
    Show(nextDamageText, "-> " + PanelNumberFormat::Rounded(grown(data.Damage())));
    Show(nextCdText, "-> " + PanelNumberFormat::OneDecimal(shrunk(data.AttackCooldown())));
    Show(nextSpawnEnergyText, "-> " + PanelNumberFormat::OneDecimal(shrunk(data.SpawnCost())));
}

void UnitUpgradePanelUI::UpgradeLevel() {
    ::Core::Player* side = player.Get();
    if (side && currentUpgrade) {
        if (side->TryLevelUpUpgrade(*currentUpgrade)) {
            Engine::Log::Info("Upgraded!!");
        } else if (upgradeButton && !currentUpgrade->IsMaxLevel()) {
            AffordableButton::Of(*upgradeButton, upgradeCostText.Get()).Deny();
        }
    }
    // Runs after success and refusal alike. After a purchase it brings in the new level, cost and
    // next values, and at the highest level it also disables the button.
    SetParamsUI(current);
}

}  // namespace UI::ShopUI
