/*
 * Closes the popup through its close button, when one is assigned.
 */
#include "game/UI/Popups/SettingsPopup.h"

namespace UI::Popups {

SIEGEDROP_REGISTER_COMPONENT(SettingsPopup);

void SettingsPopup::OnCreated() {
    if (closeButton) closeButton->onClick.Subscribe(this, [this] { Close(); });
}

}  // namespace UI::Popups
