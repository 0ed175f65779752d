#pragma once

#include "engine/scene/Fields.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/UI/Popups/CustomPopup.h"

namespace UI::Popups {

// The screen of a lost level: the destruction reached, how much more the next star needed,
// a tip that fits the fight, and the button that plays the level again.
class LosePopup : public CustomPopup {
    SIEGEDROP_COMPONENT("UI.Popups.LosePopup")

public:
    // The retry button.
    void RestartLevel();
    Engine::Button* RetryButton() const { return retryButton.Get(); }
    Engine::Text* DestructionText() const { return destructionText.Get(); }
    Engine::Text* NextStarText() const { return nextStarText.Get(); }
    Engine::Text* TipText() const { return tipText.Get(); }

    void VisitFields(Engine::FieldVisitor& v) override {
        v("retryButton", retryButton);
        v("destructionText", destructionText);
        v("nextStarText", nextStarText);
        v("tipText", tipText);
    }

protected:
    void OnCreated() override;
    void OnStart() override;

private:
    Engine::Ref<Engine::Button> retryButton;
    Engine::Ref<Engine::Text> destructionText;
    Engine::Ref<Engine::Text> nextStarText;
    Engine::Ref<Engine::Text> tipText;
};

}  // namespace UI::Popups
