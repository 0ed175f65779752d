/*
 * Handles the choices made while the battle is paused: resuming switches the timer back on and
 * closes the popup, and restarting first asks, then closes and reloads. The opening motion and the
 * pulse of the resume button are started once, in OnCreated.
 */
#include "game/UI/Popups/PausePopup.h"

#include "engine/scene/World.h"
#include "engine/tween/TransformTweens.h"
#include "game/Core/GameManager.h"
#include "game/UI/Popups/ConfirmPopup.h"
#include "game/Utils/GameTimer.h"

namespace UI::Popups {

SIEGEDROP_REGISTER_COMPONENT(PausePopup);

void PausePopup::OnCreated() {
    if (resumeButton) resumeButton->onClick.Subscribe(this, [this] { Resume(); });
    if (restartButton) restartButton->onClick.Subscribe(this, [this] { AskRestart(); });
    if (Engine::RectTransform* rect = panel.Get()) {
        // The panel must be shrunk before the tween starts, since the tween grows it from its
        // current scale to 1.
        rect->GetTransform().SetLocalScale(glm::vec3(PopInScale));
        Engine::Tweens::DoScale(rect->GetTransform(), 1.0f, PopInDuration).SetUnscaled().SetLink(*rect);
    }
    if (Engine::Button* resume = resumeButton.Get()) {
        // Endless loops that run back and forth make the button swell and shrink for as long as it
        // exists.
        Engine::Tweens::DoScale(resume->GetTransform(), PulseScale, PulseDuration)
            .SetUnscaled()
            .SetLoops(-1, Engine::LoopType::Yoyo)
            .SetLink(*resume);
    }
}

void PausePopup::Resume() {
    if (auto* timer = GetWorld().FindObjectOfType<Utils::GameTimer>()) timer->SwitchPaused(false);
    Close();
}

void PausePopup::AskRestart() {
    // The popup may be gone by the time the question is answered, so the callback checks the
    // reference before restarting.
    Engine::Ref<PausePopup> self(this);
    ConfirmPopup::Ask({"Restart the battle?", "RESTART"}, [self] {
        if (PausePopup* pause = self.Get()) pause->Restart();
    });
}

void PausePopup::Restart() {
    Close();
    // The level load that this begins also unpauses the game at normal speed.
    ::Core::GameManager::Instance().Restart();
}

}  // namespace UI::Popups
