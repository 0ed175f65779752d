#pragma once

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Utils {
class GameTimer;
}

namespace UI::Core {

// The battle screen's pause and speed buttons. Pause stops the battle and opens the pause
// popup over a darkened field; speed switches between normal and double speed. Going to the
// background pauses the battle the same way, and it stays paused until the player resumes.
class TimeControlsUI : public Engine::Component {
    SIEGEDROP_COMPONENT("UI.Core.TimeControlsUI")

public:
    static constexpr int FastTimeScale = 2;

    void Pause();
    // 1x -> 2x -> 1x.
    void ToggleSpeed();

    void VisitFields(Engine::FieldVisitor& v) override {
        v("pauseButton", pauseButton);
        v("speedButton", speedButton);
        v("speedText", speedText);
    }

protected:
    void OnCreated() override;
    void OnUpdate() override;
    void OnDestroyed() override;

private:
    Utils::GameTimer* Timer() const;
    void ShowSpeed();

    Engine::Ref<Engine::Button> pauseButton;
    Engine::Ref<Engine::Button> speedButton;
    Engine::Ref<Engine::Text> speedText;
    int shownSpeed = 0;
    bool popupRequested = false;
};

}  // namespace UI::Core
