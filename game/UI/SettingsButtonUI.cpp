/*
 * Opens the settings popup on a click and ignores further clicks, first through opening until the
 * popup is delivered, then through opened.
 */
#include "game/UI/SettingsButtonUI.h"

#include "engine/scene/World.h"
#include "game/UI/GameUI.h"

namespace UI {

SIEGEDROP_REGISTER_COMPONENT(SettingsButtonUI);

void SettingsButtonUI::OnCreated() {
    if (button) button->onClick.Subscribe(this, [this] { OpenSettings(); });
}

void SettingsButtonUI::OpenSettings() {
    if (opening || opened) return;
    auto* ui = GetWorld().FindObjectOfType<GameUI>();
    if (!ui) return;
    opening = true;
    // The callback may outlive this button, so it checks a Ref instead of capturing this.
    Engine::Ref<SettingsButtonUI> self(this);
    ui->OpenPopup<Popups::SettingsPopup>(true, [self](Popups::SettingsPopup& popup) {
        if (SettingsButtonUI* owner = self.Get()) {
            owner->opening = false;
            owner->opened.Reset(&popup);
        }
    });
}

}  // namespace UI
