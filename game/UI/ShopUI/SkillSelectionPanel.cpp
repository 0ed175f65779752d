/*
 * Fills the skill row with one entry per skill prefab that instantiates, and runs the timed hint
 * above it. The row is built in OnStart; the hint is shown and hidden on demand, with
 * hideUnlockHint holding the pending hide.
 */
#include "game/UI/ShopUI/SkillSelectionPanel.h"

#include "engine/scene/SceneBuilder.h"
#include "engine/scene/Transform.h"
#include "game/Core/PrefabStorage.h"
#include "game/UI/ShopUI/SkillSelectionUI.h"
#include "game/Utils/Util.h"

namespace UI::ShopUI {

SIEGEDROP_REGISTER_COMPONENT(SkillSelectionPanel);

void SkillSelectionPanel::OnStart() {
    HideUnlockHint();
    if (!horizontalLayout || !skillSelectionUIPrefab) return;
    horizontalLayout->SetEnabled(true);
    skillSelectionUis.clear();
    for (const auto& skill : ::Core::PrefabStorage::Instance().SkillPrefabs()) {
        SkillSelectionUI* entry =
            Engine::Instantiate(skillSelectionUIPrefab, std::nullopt, std::nullopt, &horizontalLayout->GetTransform());
        if (!entry) continue;
        entry->Initialize(skill);
        skillSelectionUis.emplace_back(entry);
    }
    horizontalLayout->ForceRebuild();
    // The layout is on just long enough to place the entries, then off so that it stops arranging
    // them.
    horizontalLayout->SetEnabled(false);
}

void SkillSelectionPanel::ShowUnlockHint(const std::string& howItUnlocks, const std::string& description) {
    Engine::SceneObject* hint = unlockHint.Get();
    if (!hint) return;
    if (unlockHintText) unlockHintText->SetText(howItUnlocks);
    if (unlockHintDescription) unlockHintDescription->SetText(description);
    hint->SetActive(true);
    // Without this stop, the timer of an earlier hint would hide the new one too soon.
    hideUnlockHint.Stop();
    hideUnlockHint = Utils::Util::InvokeU(
        *this, [this] { HideUnlockHint(); }, UnlockHintSeconds);
}

void SkillSelectionPanel::HideUnlockHint() {
    hideUnlockHint.Stop();
    if (Engine::SceneObject* hint = unlockHint.Get()) hint->SetActive(false);
}

}  // namespace UI::ShopUI
