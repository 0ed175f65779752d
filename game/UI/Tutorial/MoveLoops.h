#pragma once

#include "engine/scene/ComponentRegistry.h"
#include "game/UI/Tutorial/GlideToPoint.h"

namespace UI::Tutorial {

// Glides its element to (endX, endY) and back, for ever.
class MoveLoops : public GlideToPoint {
    SIEGEDROP_COMPONENT("UI.Tutorial.MoveLoops")

protected:
    void OnCreated() override;
};

}  // namespace UI::Tutorial
