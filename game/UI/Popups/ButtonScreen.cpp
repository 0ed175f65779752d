/*
 * Turns a click on either of two optional buttons into one GameManager call. OnCreated binds each
 * button to Press with its own action; the lambdas read the action field when the click comes, so
 * a value changed after creation still counts.
 */
#include "game/UI/Popups/ButtonScreen.h"

#include "game/Core/GameManager.h"

namespace UI::Popups {

SIEGEDROP_REGISTER_COMPONENT(ButtonScreen);

void ButtonScreen::OnCreated() {
    CustomPopup::OnCreated();
    if (button) button->onClick.Subscribe(this, [this] { Press(action); });
    if (secondButton) secondButton->onClick.Subscribe(this, [this] { Press(secondAction); });
}

void ButtonScreen::Press(ScreenAction what) {
    auto& game = ::Core::GameManager::Instance();
    switch (what) {
        case ScreenAction::Play: game.SetState(::Core::GameState::Playing); break;
        case ScreenAction::PlayFirstTutorial: game.SetState(::Core::GameState::FirstTutorialGame); break;
        case ScreenAction::NextLevel: game.NextLevel(); break;
        case ScreenAction::RestartAfterWin: game.RestartAfterWin(); break;
        case ScreenAction::Restart: game.Restart(); break;
    }
}

}  // namespace UI::Popups
