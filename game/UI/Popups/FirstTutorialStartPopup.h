#pragma once

#include "engine/scene/Fields.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "game/UI/IBackKeyHandler.h"
#include "game/UI/Popups/CustomPopup.h"

namespace UI::Popups {

// The first level's start screen: no shop and no money, only the button that starts the
// tutorial battle.
class FirstTutorialStartPopup : public CustomPopup, public IBackKeyHandler {
    SIEGEDROP_COMPONENT("UI.Popups.FirstTutorialStartPopup")

public:
    // The play button.
    void StartPlaying();

    Engine::Button* PlayButton() const { return playButton.Get(); }

    void VisitFields(Engine::FieldVisitor& v) override { v("playButton", playButton); }
    // Back asks whether to quit.
    void OnBackKey() override;

protected:
    void OnCreated() override;

private:
    Engine::Ref<Engine::Button> playButton;
};

}  // namespace UI::Popups
