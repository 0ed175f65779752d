/*
 * Leads from the first level's start screen into the tutorial battle: a press on the play button
 * sets the game manager's state, while the back key asks about quitting instead.
 */
#include "game/UI/Popups/FirstTutorialStartPopup.h"

#include "game/Core/GameManager.h"
#include "game/UI/BackKeyUI.h"

namespace UI::Popups {

SIEGEDROP_REGISTER_COMPONENT(FirstTutorialStartPopup);

void FirstTutorialStartPopup::OnCreated() {
    CustomPopup::OnCreated();
    if (Engine::Button* play = playButton.Get()) play->onClick.Subscribe(this, [this] { StartPlaying(); });
}

void FirstTutorialStartPopup::OnBackKey() {
    BackKeyUI::AskToQuit();
}

void FirstTutorialStartPopup::StartPlaying() {
    ::Core::GameManager::Instance().SetState(::Core::GameState::FirstTutorialGame);
}

}  // namespace UI::Popups
