#pragma once

#include "engine/scene/Fields.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/UI/IBackKeyHandler.h"
#include "game/UI/PopupSystem/BasePopup.h"

namespace UI::Popups {

// Shown while the battle is paused: resume, restart the level, and the music and effects
// switches. Its own motions run on real time, since the game's time stands still under it.
class PausePopup : public PopupSystem::BasePopup, public IBackKeyHandler {
    SIEGEDROP_COMPONENT("UI.Popups.PausePopup")

public:
    static constexpr float PopInDuration = 0.25f;
    static constexpr float PopInScale = 0.85f;
    static constexpr float PulseDuration = 0.8f;
    static constexpr float PulseScale = 1.06f;

    // Closes the popup and lets the battle run at the speed it had.
    void Resume();
    // Closes the popup and reloads the level.
    void Restart();
    // The restart button: asks first.
    void AskRestart();
    // Back resumes, as the resume button does.
    void OnBackKey() override { Resume(); }

    void VisitFields(Engine::FieldVisitor& v) override {
        v("panel", panel);
        v("resumeButton", resumeButton);
        v("restartButton", restartButton);
    }

protected:
    void OnCreated() override;

private:
    Engine::Ref<Engine::RectTransform> panel;
    Engine::Ref<Engine::Button> resumeButton;
    Engine::Ref<Engine::Button> restartButton;
};

}  // namespace UI::Popups
