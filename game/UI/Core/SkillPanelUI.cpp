/*
 * Finds the player once at start and passes its selected skill to the skill button, if both exist.
 */
#include "game/UI/Core/SkillPanelUI.h"

#include "engine/scene/World.h"
#include "game/Core/Player.h"

namespace UI::Core {

SIEGEDROP_REGISTER_COMPONENT(SkillPanelUI);

void SkillPanelUI::OnStart() {
    const ::Core::Player* player = GetWorld().FindObjectOfType<::Core::Player>();
    if (player && skillUi) skillUi->Initialize(player->SelectedSkill());
}

}  // namespace UI::Core
