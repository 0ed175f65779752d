/*
 * Fills the skill row at start: each catalogue skill becomes an entry under the layout, is
 * initialized and is kept in the list in that order.
 */
#include "game/UI/ShopUI/SkillSelectionPanel.h"

#include "engine/scene/SceneBuilder.h"
#include "engine/scene/Transform.h"
#include "game/Core/PrefabStorage.h"
#include "game/UI/ShopUI/SkillSelectionUI.h"

namespace UI::ShopUI {

SIEGEDROP_REGISTER_COMPONENT(SkillSelectionPanel);

void SkillSelectionPanel::OnStart() {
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
    // Rebuilt after the last entry is made, so one pass covers the whole row before the group is
    // switched off.
    horizontalLayout->ForceRebuild();
    horizontalLayout->SetEnabled(false);
}

}  // namespace UI::ShopUI
