/*
 * Listens to the game manager's state changes and activates the screen that belongs to the new
 * state. It hides no other screen in doing so. The popup opened last is kept apart from these
 * screens, and CloseAllUI closes just that one.
 */
#include "game/UI/GameUI.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/Core/GameManager.h"

namespace UI {

SIEGEDROP_REGISTER_COMPONENT(GameUI);

using ::Core::GameState;

void GameUI::OnCreated() {
    ::Core::GameManager::Instance().OnStateChanged.Subscribe(this, &GameUI::OnStateChanged);
    listening = true;
}

void GameUI::OnDisabled() {
    // The flag lets only the first disable unsubscribe, and without a current world the step is
    // skipped.
    if (!listening || !Engine::World::HasCurrent()) return;
    listening = false;
    ::Core::GameManager::Instance().OnStateChanged.UnsubscribeOwner(this);
}

Popups::CustomPopup* GameUI::ScreenFor(GameState state) const {
    switch (state) {
    case GameState::Start: return screens.startPopup.Get();
    case GameState::Playing: return screens.gamePopup.Get();
    case GameState::Win: return screens.winPopup.Get();
    case GameState::Lose: return screens.losePopup.Get();
    case GameState::FirstTutorialStart: return screens.firstTutorialStartPopup.Get();
    case GameState::FirstTutorialGame: return screens.firstTutorialGamePopup.Get();
    case GameState::SecondTutorialStart: return screens.secondTutorialStartPopup.Get();
    default: return nullptr;
    }
}

void GameUI::OnStateChanged(GameState state) {
    // A state without a screen, or one whose reference is empty, leaves the display as it is.
    if (Popups::CustomPopup* screen = ScreenFor(state)) screen->Object().SetActive(true);
}

void GameUI::CloseAllUI() {
    if (PopupSystem::BasePopup* popup = lastOpened.Get()) popup->Close();
}

}  // namespace UI
