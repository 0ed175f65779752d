/*
 * Shows one skill's upgrade values and handles buying a level and equipping the skill. Initialize
 * must come first: it stores the entry, the skill, its upgrade and the player that the button
 * handlers use. Buying goes through the player and, on success, redraws the values from the
 * upgrade; equipping goes through the entry's Select, so the skill row and this panel agree on
 * what is equipped.
 */
#include "game/UI/ShopUI/SkillUpgradePanelUI.h"

#include <fmt/format.h>

#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/Core/MoneySystem.h"
#include "game/Core/Player.h"
#include "game/Core/Skills/DamageSkill.h"
#include "game/Core/Upgrades/SkillUpgrade.h"
#include "game/Core/Upgrades/UpgradeManager.h"
#include "game/UI/AffordableButton.h"
#include "game/UI/ShopUI/PanelNumberFormat.h"
#include "game/UI/ShopUI/ShopUi.h"
#include "game/UI/ShopUI/SkillSelectionUI.h"

namespace UI::ShopUI {

SIEGEDROP_REGISTER_COMPONENT(SkillUpgradePanelUI);

namespace {

// A label that is not assigned is skipped, so a layout may leave some out.
void Show(const Engine::Ref<Engine::Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}

}  // namespace

void SkillUpgradePanelUI::OnCreated() {
    if (upgradeButton) upgradeButton->onClick.Subscribe(this, [this] { UpgradeLevel(); });
    if (equipButton) equipButton->onClick.Subscribe(this, [this] { EquipSkill(); });
    if (closeButton) {
        closeButton->onClick.Subscribe(this, [this] {
            // The shop is looked up at the tap, so the panel keeps no reference to it.
            if (ShopUi* shop = Object().GetComponentInParent<ShopUi>()) shop->ToggleSkillUpgradePanelUI(false);
        });
    }
}

void SkillUpgradePanelUI::Initialize(SkillSelectionUI& entry) {
    skillSelectionUI.Reset(&entry);
    upgradeManager.Reset(&::Core::Upgrades::UpgradeManager::Instance());
    player.Reset(GetWorld().FindObjectOfType<::Core::Player>());
    current = entry.SkillPrefab();
    // Cleared before the skill is checked, so that after the early return below UpgradeLevel finds
    // no upgrade and cannot buy a level for the previous skill.
    currentUpgrade.reset();
    const auto* skill =
        dynamic_cast<const ::Core::Skills::DamageSkill*>(::Core::PrefabStorage::Instance().SkillOf(current));
    // The cast also gives null when the storage has no skill for the template.
    if (!skill) {
        Engine::Log::Error("The skill {} has no damage to upgrade", current.Path());
        return;
    }
    currentUpgrade = upgradeManager->GetSkillUpgradeByType(skill->SkillType());
    SetParamsUI();
    ShowDescriptionAndEquipped();
}

void SkillUpgradePanelUI::ShowDescriptionAndEquipped() {
    if (const ::Core::Skills::Skill* skill = ::Core::PrefabStorage::Instance().SkillOf(current)) {
        Show(skillDescriptionText, skill->Description());
    }
    const SkillSelectionUI* entry = skillSelectionUI.Get();
    // The entry's own selected flag decides the caption, so this must run again after each change
    // of selection made here.
    const bool equipped = entry && entry->IsSelected();
    Show(equipButtonText, equipped ? "EQUIPPED" : "EQUIP");
    if (equipButton) equipButton->SetInteractable(!equipped);
}

void SkillUpgradePanelUI::SetParamsUI() {
    const auto* skill =
        dynamic_cast<const ::Core::Skills::DamageSkill*>(::Core::PrefabStorage::Instance().SkillOf(current));
    const ::Core::Upgrades::SkillUpgrade* upgrade = currentUpgrade.get();
    if (!skill || !upgrade) return;
    Show(skillNameText, skill->SkillName());
    if (skillIconImage) skillIconImage->sprite = skill->Icon();
    Show(skillLevelText, fmt::format("{}", upgrade->CurrentLevel()));
    // The upgrade scales the skill's base damage to the current level; the radius goes the same
    // way, and both are shown as whole numbers.
    Show(skillDamageText, PanelNumberFormat::Rounded(upgrade->GetStatFromCurrentLevel(skill->Damage())));
    Show(skillRadiusText, PanelNumberFormat::Rounded(upgrade->GetStatFromCurrentLevel(skill->Radius())));
    Show(upgradeCostText, fmt::format("{}", upgrade->CurrentCost()));
    if (upgradeButton) {
        // At the maximum the button is disabled, yet it is still drawn as affordable: there is no
        // next level to buy, so the look for missing money would mislead.
        upgradeButton->SetInteractable(!upgrade->IsMaxLevel());
        // Only this panel spends money while it is open: its look is set with its values.
        AffordableButton::Of(*upgradeButton, upgradeCostText.Get())
            .ShowAffordable(upgrade->IsMaxLevel() ||
                            ::Core::MoneySystem::Instance().HasEnoughMoney(upgrade->CurrentCost()));
    }
}

void SkillUpgradePanelUI::UpgradeLevel() {
    ::Core::Player* side = player.Get();
    if (!side || !currentUpgrade) return;
    // A purchase may change level, stats, price and affordability, so everything is redrawn. A
    // refusal below the maximum plays the button's denial instead; at the maximum nothing happens.
    if (side->TryLevelUpUpgrade(*currentUpgrade)) {
        SetParamsUI();
    } else if (upgradeButton && !currentUpgrade->IsMaxLevel()) {
        AffordableButton::Of(*upgradeButton, upgradeCostText.Get()).Deny();
    }
}

void SkillUpgradePanelUI::EquipSkill() {
    // Select does nothing if the entry is already selected; otherwise it equips the skill and
    // deselects the others. The caption is read afterwards so that it shows the result.
    if (SkillSelectionUI* entry = skillSelectionUI.Get()) entry->Select(true);
    ShowDescriptionAndEquipped();
}

}  // namespace UI::ShopUI
