/*
 * Subscribes the retry button, when one is set, to RestartLevel, which hands the restart over to
 * GameManager after CustomPopup's setup.
 */
#include "game/UI/Popups/LosePopup.h"

#include "game/Core/GameManager.h"

namespace UI::Popups {

SIEGEDROP_REGISTER_COMPONENT(LosePopup);

void LosePopup::OnCreated() {
    CustomPopup::OnCreated();
    if (Engine::Button* retry = retryButton.Get()) retry->onClick.Subscribe(this, [this] { RestartLevel(); });
}

void LosePopup::RestartLevel() { ::Core::GameManager::Instance().Restart(); }

}  // namespace UI::Popups
