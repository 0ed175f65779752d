/*
 * Opens the campaign map when its button is clicked, ignoring clicks while one is open or opening.
 */
#include "game/UI/Map/CampaignMapButtonUI.h"

#include "engine/scene/World.h"
#include "game/UI/GameUI.h"

namespace UI::Map {

SIEGEDROP_REGISTER_COMPONENT(CampaignMapButtonUI);

void CampaignMapButtonUI::OnCreated() {
    if (button) button->onClick.Subscribe(this, [this] { OpenMap(); });
}

void CampaignMapButtonUI::OpenMap() {
    if (opening || opened) return;
    auto* ui = GetWorld().FindObjectOfType<GameUI>();
    if (!ui) return;
    opening = true;
    // The popup may arrive after this button is destroyed, so the callback holds a checked Ref
    // rather than this.
    Engine::Ref<CampaignMapButtonUI> self(this);
    ui->OpenPopup<CampaignMapPopup>(true, [self](CampaignMapPopup& popup) {
        if (CampaignMapButtonUI* owner = self.Get()) {
            owner->opening = false;
            owner->opened.Reset(&popup);
        }
    });
}

}  // namespace UI::Map
