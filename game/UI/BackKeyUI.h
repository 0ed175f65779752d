#pragma once

#include "engine/scene/ComponentRegistry.h"

namespace UI {

// The Back key (Escape; a phone's back button), on the canvas of the level's screens: the
// top popup opened over the screens answers it as its close button would; with none, the
// screen of the game state does (the battle pauses, a start screen asks whether to quit).
class BackKeyUI : public Engine::Component {
    SIEGEDROP_COMPONENT("UI.BackKeyUI")

public:
    void OnBack();
    // Asks whether to quit; yes quits as closing the window does, saving on the way out.
    static void AskToQuit();

protected:
    void OnUpdate() override;
};

}  // namespace UI
