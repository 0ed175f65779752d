#pragma once

#include "engine/scene/Fields.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/UI/IBackKeyHandler.h"
#include "game/UI/PopupSystem/BasePopup.h"

namespace UI::Popups {

// The start screen's settings: the music, effects and vibration switches, a reset of the
// progress behind a confirmation, the credits, and a close button.
class SettingsPopup : public PopupSystem::BasePopup, public IBackKeyHandler {
    SIEGEDROP_COMPONENT("UI.Popups.SettingsPopup")

public:
    // The reset button: asks first.
    void AskToResetProgress();
    // The confirmation's yes: a new game from the first tutorial, the old save kept aside.
    void ResetProgress();
    void ShowCredits();
    // Back closes what is open over the settings first: the credits or the reset question.
    void OnBackKey() override;

    Engine::SceneObject* ConfirmResetPanel() const { return confirmResetPanel.Get(); }
    Engine::SceneObject* CreditsPanel() const { return creditsPanel.Get(); }
    Engine::Text* CreditsText() const { return creditsText.Get(); }

    void VisitFields(Engine::FieldVisitor& v) override {
        v("closeButton", closeButton);
        v("resetButton", resetButton);
        v("confirmResetPanel", confirmResetPanel);
        v("confirmResetButton", confirmResetButton);
        v("cancelResetButton", cancelResetButton);
        v("creditsButton", creditsButton);
        v("creditsPanel", creditsPanel);
        v("creditsText", creditsText);
        v("creditsCloseButton", creditsCloseButton);
    }

protected:
    void OnCreated() override;

private:
    Engine::Ref<Engine::Button> closeButton;
    Engine::Ref<Engine::Button> resetButton;
    Engine::Ref<Engine::SceneObject> confirmResetPanel;
    Engine::Ref<Engine::Button> confirmResetButton;
    Engine::Ref<Engine::Button> cancelResetButton;
    Engine::Ref<Engine::Button> creditsButton;
    Engine::Ref<Engine::SceneObject> creditsPanel;
    Engine::Ref<Engine::Text> creditsText;
    Engine::Ref<Engine::Button> creditsCloseButton;
};

}  // namespace UI::Popups
