/*
 * Builds one slot per selected unit of the player at start and keeps a single slot selected
 * afterwards. The slots report a selection through a world-wide event, on which this panel
 * deselects the others. The layout group works only while the slots are being placed.
 */
#include "game/UI/Core/UnitSelectionPanelUI.h"

#include "engine/scene/SceneBuilder.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/Core/Player.h"

namespace UI::Core {

SIEGEDROP_REGISTER_COMPONENT(UnitSelectionPanelUI);

using ShopUI::UnitSelectionSlotUI;

void UnitSelectionPanelUI::OnCreated() {
    if (horizontalLayoutGroup) horizontalLayoutGroup->SetEnabled(true);
}

void UnitSelectionPanelUI::OnStart() {
    const ::Core::Player* player = GetWorld().FindObjectOfType<::Core::Player>();
    selectionSlotUis.clear();
    if (player) {
        for (const auto& unit : player->SelectedUnitPrefabs()) {
            auto* slot = Engine::Instantiate(selectionSlotUIPrefab, std::nullopt, std::nullopt, &GetTransform());
            if (!slot) continue;
            slot->Initialize(unit);
            selectionSlotUis.emplace_back(slot);
        }
    }
    if (horizontalLayoutGroup) horizontalLayoutGroup->ForceRebuild();
    // The layout has placed the slots: their resting heights are the ones it gave them.
    for (const auto& slot : selectionSlotUis) {
        if (slot) slot->RememberInitialPosition();
    }
    // Chosen before the panel subscribes, so this first selection does not come back to
    // OnSlotSelected.
    if (!selectionSlotUis.empty()) selectionSlotUis.front()->SetSelected(true);
    UnitSelectionSlotUI::OnSelected(GetWorld()).Subscribe(this, &UnitSelectionPanelUI::OnSlotSelected);
    // Switched off once the resting heights are remembered, so that the layout does not pull back
    // a slot that moves away from its own.
    if (horizontalLayoutGroup) horizontalLayoutGroup->SetEnabled(false);
}

void UnitSelectionPanelUI::OnDestroyed() {
    if (Engine::World::HasCurrent()) UnitSelectionSlotUI::OnSelected(GetWorld()).UnsubscribeOwner(this);
}

void UnitSelectionPanelUI::OnSlotSelected(UnitSelectionSlotUI& slot) {
    for (const auto& other : selectionSlotUis) {
        if (other && other.Get() != &slot) other->Deselect();
    }
}

}  // namespace UI::Core
