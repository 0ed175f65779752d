/*
 * Keeps one skill entry in step with three things: which skill is equipped, whether the skill is
 * available, and its upgrade level. Initialize ties the entry to a skill and must run before the
 * taps have any effect. Selection travels through one event per world: the entry that becomes
 * selected raises it, and the others hear it and deselect. Level changes arrive through the
 * skill's upgrade object and refresh the cover, the buttons and the level text.
 */
#include "game/UI/ShopUI/SkillSelectionUI.h"

#include <fmt/format.h>

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/Core/CurrentUnitSkillSelection.h"
#include "game/Core/Skills/Skill.h"
#include "game/Core/Upgrades/SkillUpgrade.h"
#include "game/Core/Upgrades/UpgradeManager.h"
#include "game/UI/ShopUI/ShopUi.h"
#include "game/UI/ShopUI/SkillSelectionPanel.h"

namespace UI::ShopUI {

SIEGEDROP_REGISTER_COMPONENT(SkillSelectionUI);

Engine::Event<SkillSelectionUI&>& SkillSelectionUI::OnSelected(Engine::World& world) {
    return world.Global<Engine::Event<SkillSelectionUI&>>();
}

void SkillSelectionUI::OnCreated() {
    if (selectedEffect) selectedEffect->Object().SetActive(false);
    if (openUpgradeMenuButton) openUpgradeMenuButton->onClick.Subscribe(this, [this] { OpenUpgradeMenu(); });
    // At the maximum the panel still equips the skill; its buy button is greyed there.
    if (maxLevelButton) maxLevelButton->onClick.Subscribe(this, [this] { OpenUpgradeMenu(); });
    if (lockedButton) lockedButton->onClick.Subscribe(this, [this] { ShowHowItUnlocks(); });
}

void SkillSelectionUI::OnDestroyed() {
    // The event belongs to the world, so it is touched only while a world still exists.
    if (Engine::World::HasCurrent()) OnSelected(GetWorld()).UnsubscribeOwner(this);
    // The upgrade is shared and can outlive this entry, so the subscription is taken back here.
    if (skillUpgrade) skillUpgrade->OnCurrentLevelIncreased.UnsubscribeOwner(this);
}

void SkillSelectionUI::Initialize(const ::Core::SkillTemplate& skill) {
    // Unsubscribing first keeps a second Initialize from leaving two subscriptions.
    OnSelected(GetWorld()).UnsubscribeOwner(this);
    OnSelected(GetWorld()).Subscribe(this, &SkillSelectionUI::OnSelectedCallback);
    shopUi.Reset(GetWorld().FindObjectOfType<ShopUi>());
    upgradeManager.Reset(&::Core::Upgrades::UpgradeManager::Instance());
    skillPrefab = skill;
    const ::Core::Skills::Skill* data = ::Core::PrefabStorage::Instance().SkillOf(skill);
    if (skillIcon && data) skillIcon->sprite = data->Icon();

    // The old upgrade is left before the new one is fetched; otherwise its level changes would
    // still rewrite this entry's text.
    if (skillUpgrade) skillUpgrade->OnCurrentLevelIncreased.UnsubscribeOwner(this);
    skillUpgrade.reset();
    if (data) skillUpgrade = upgradeManager->GetSkillUpgradeByType(data->SkillType());
    if (skillUpgrade) skillUpgrade->OnCurrentLevelIncreased.Subscribe(this, &SkillSelectionUI::OnCurrentLevelIncrease);

    // Selecting the already equipped skill here lights its mark and deselects an entry that was
    // selected before. Without an upgrade, the level text below reads "Lv. 0".
    if (::Core::SameTemplate(::Core::CurrentUnitSkillSelection::Instance().CurrentSkillPrefab(), skill)) Select(true);
    UpdateLevelText(skillUpgrade ? skillUpgrade->CurrentLevel() : 0);
    UpdateNotAvailableCover();
}

bool SkillSelectionUI::IsSkillAvailable() const {
    return skillPrefab && ::Core::CurrentUnitSkillSelection::Instance().IsSkillAvailable(skillPrefab);
}

bool SkillSelectionUI::IsUpgradeMaxLevel() const {
    return skillUpgrade && skillUpgrade->IsMaxLevel();
}

void SkillSelectionUI::Select(bool selected) {
    // Repeated calls end here, so the event is raised just on a change from unselected to
    // selected. Deselecting stops after the mark is hidden and leaves the equipped skill alone,
    // because the newly selected entry sets it.
    if (selected == isSelected) return;
    isSelected = selected;
    if (selectedEffect) selectedEffect->Object().SetActive(selected);
    if (!selected) return;
    OnSelected(GetWorld()).Raise(*this);
    ::Core::CurrentUnitSkillSelection::Instance().SetCurrentSkillPrefab(skillPrefab);
}

void SkillSelectionUI::OnSelectedCallback(SkillSelectionUI& entry) {
    // The raising entry hears its own event too and must skip itself, or it would deselect at
    // once.
    if (&entry != this) Select(false);
}

void SkillSelectionUI::UpdateLevelText(int newLevel) {
    if (levelText) levelText->SetText(fmt::format("Lv. {}", newLevel));
}

void SkillSelectionUI::UpdateNotAvailableCover() {
    const bool available = IsSkillAvailable();
    if (notAvailableCover) notAvailableCover->Object().SetActive(!available);
    const ::Core::Skills::Skill* data = ::Core::PrefabStorage::Instance().SkillOf(skillPrefab);
    if (unlockLevelText && data) unlockLevelText->SetText(fmt::format("LEVEL {}", data->AvailableAtLevel()));
    SetOpenUpgradeButtonActive(available);
}

// Shows at most one of the two buttons: an available skill below the maximum gets the upgrade
// button, one at the maximum gets the max-level button, and a locked skill gets neither.
void SkillSelectionUI::SetOpenUpgradeButtonActive(bool active) {
    const bool atMax = IsUpgradeMaxLevel();
    if (openUpgradeMenuButton) openUpgradeMenuButton->Object().SetActive(active && !atMax);
    if (maxLevelButton) maxLevelButton->Object().SetActive(active && atMax);
}

void SkillSelectionUI::OnCurrentLevelIncrease(int newLevel) {
    // The new level may be the maximum, so the buttons are chosen again along with the cover.
    UpdateNotAvailableCover();
    UpdateLevelText(newLevel);
}

void SkillSelectionUI::OpenUpgradeMenu() {
    if (!IsSkillAvailable() || !shopUi) return;
    // The panel answers the tap now; a hint about a locked skill would only sit under it.
    if (SkillSelectionPanel* row = Object().GetComponentInParent<SkillSelectionPanel>()) row->HideUnlockHint();
    shopUi->OpenSkillUpgradePanel(*this);
}

void SkillSelectionUI::ShowHowItUnlocks() {
    const ::Core::Skills::Skill* data = ::Core::PrefabStorage::Instance().SkillOf(skillPrefab);
    SkillSelectionPanel* row = Object().GetComponentInParent<SkillSelectionPanel>();
    // An available skill has nothing to explain, and without skill data or a parent row there is
    // no hint to show.
    if (IsSkillAvailable() || !data || !row) return;
    row->ShowUnlockHint(fmt::format("{} unlocks at level {}", data->SkillName(), data->AvailableAtLevel()),
                        data->Description());
}

}  // namespace UI::ShopUI
