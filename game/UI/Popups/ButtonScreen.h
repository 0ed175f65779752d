#pragma once

#include "engine/scene/Fields.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "game/UI/Popups/CustomPopup.h"

namespace UI::Popups {

// What a one-button state screen does when its button is pressed.
enum class ScreenAction { Play, PlayFirstTutorial, NextLevel, RestartAfterWin, Restart };

// A state screen with one main button (and optionally a second one).
class ButtonScreen : public CustomPopup {
    SIEGEDROP_COMPONENT("UI.Popups.ButtonScreen")

public:
    void Press(ScreenAction what);
    Engine::Button* MainButton() const { return button.Get(); }

    void VisitFields(Engine::FieldVisitor& v) override {
        v("button", button);
        v("action", action);
        v("secondButton", secondButton);
        v("secondAction", secondAction);
    }

protected:
    void OnCreated() override;

private:
    Engine::Ref<Engine::Button> button;
    ScreenAction action = ScreenAction::Play;
    Engine::Ref<Engine::Button> secondButton;
    ScreenAction secondAction = ScreenAction::Restart;
};

}  // namespace UI::Popups

SIEGEDROP_ENUM_NAMES(UI::Popups::ScreenAction, "Play", "PlayFirstTutorial", "NextLevel", "RestartAfterWin", "Restart");
