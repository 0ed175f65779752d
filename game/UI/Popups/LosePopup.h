#pragma once

#include "engine/scene/Fields.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "game/UI/Popups/CustomPopup.h"

namespace UI::Popups {

// The screen of a lost level; its one button plays the level again.
class LosePopup : public CustomPopup {
    SIEGEDROP_COMPONENT("UI.Popups.LosePopup")

public:
    // The retry button.
    void RestartLevel();
    Engine::Button* RetryButton() const { return retryButton.Get(); }

    void VisitFields(Engine::FieldVisitor& v) override { v("retryButton", retryButton); }

protected:
    void OnCreated() override;

private:
    Engine::Ref<Engine::Button> retryButton;
};

}  // namespace UI::Popups
