/*
 * Runs the pause and speed buttons through the world's GameTimer, which holds the real state; this
 * component keeps just the speed it last showed and whether a pause popup is on its way or open. A
 * pause stops the timer first and then asks GameUI for the popup. If the popup fails to open, the
 * timer is started again.
 */
#include "game/UI/Core/TimeControlsUI.h"

#include <fmt/format.h>

#include "engine/platform/ApplicationEvents.h"
#include "engine/scene/World.h"
#include "game/Core/GameManager.h"
#include "game/UI/GameUI.h"
#include "game/UI/Popups/PausePopup.h"
#include "game/Utils/GameTimer.h"

namespace UI::Core {

SIEGEDROP_REGISTER_COMPONENT(TimeControlsUI);

void TimeControlsUI::OnCreated() {
    if (pauseButton) pauseButton->onClick.Subscribe(this, [this] { Pause(); });
    if (speedButton) speedButton->onClick.Subscribe(this, [this] { ToggleSpeed(); });
    Engine::ApplicationEvents::Of(GetWorld()).OnBackground.Subscribe(this, [this] {
        // The event can come while this screen is hidden or no battle runs, when there is nothing
        // to pause.
        if (Object().ActiveInHierarchy() && ::Core::GameManager::Instance().IsPlaying()) Pause();
    });
    ShowSpeed();
}

void TimeControlsUI::OnDestroyed() {
    Engine::ApplicationEvents::Of(GetWorld()).OnBackground.UnsubscribeOwner(this);
}

void TimeControlsUI::OnUpdate() {
    // The timer goes back to normal speed by itself when a level load begins.
    if (const Utils::GameTimer* timer = Timer(); timer && timer->CurrentTimeScale() != shownSpeed) ShowSpeed();
}

Utils::GameTimer* TimeControlsUI::Timer() const {
    return GetWorld().FindObjectOfType<Utils::GameTimer>();
}

void TimeControlsUI::Pause() {
    Utils::GameTimer* timer = Timer();
    // popupRequested is set from the request until the popup closes or fails, so a second press
    // meanwhile opens no second popup.
    if (!timer || timer->Paused() || popupRequested) return;
    timer->SwitchPaused(true);
    auto* ui = GetWorld().FindObjectOfType<GameUI>();
    if (!ui) return;
    popupRequested = true;
    // The callbacks may run after this component is gone, so they hold a Ref and test it instead
    // of using this.
    Engine::Ref<TimeControlsUI> self(this);
    ui->OpenPopup<Popups::PausePopup>(
        true,
        [self](Popups::PausePopup& popup) {
            TimeControlsUI* controls = self.Get();
            if (!controls) return;
            popup.OnClose.Subscribe(controls, [self] {
                if (TimeControlsUI* c = self.Get()) c->popupRequested = false;
            });
        },
        [self] {
            // No pause screen to leave the pause by: the game runs on as it was.
            TimeControlsUI* controls = self.Get();
            if (!controls) return;
            controls->popupRequested = false;
            if (Utils::GameTimer* paused = controls->Timer()) paused->SwitchPaused(false);
        });
}

void TimeControlsUI::ToggleSpeed() {
    Utils::GameTimer* timer = Timer();
    if (!timer) return;
    const int current = timer->CurrentTimeScale();
    const int next = current >= FastTimeScale ? Utils::GameTimer::DefaultTimeScale : current + 1;
    // The timer takes a difference, not a speed: going from 2 back to 1 passes -1.
    timer->ChangeTimeScale(next - current);
    ShowSpeed();
}

void TimeControlsUI::ShowSpeed() {
    const Utils::GameTimer* timer = Timer();
    // OnUpdate compares the timer with this value, so it is stored even when there is no text to
    // set.
    shownSpeed = timer ? timer->CurrentTimeScale() : Utils::GameTimer::DefaultTimeScale;
    if (speedText) speedText->SetText(fmt::format("{}x", shownSpeed));
}

}  // namespace UI::Core
