#pragma once

#include "engine/scene/ComponentRegistry.h"
#include "game/UI/Tutorial/GlideToPoint.h"

namespace UI::Tutorial {

// Glides its element once to (endX, endY) and leaves it there.
class MoveNoLoop : public GlideToPoint {
    SIEGEDROP_COMPONENT("UI.Tutorial.MoveNoLoop")

protected:
    void OnCreated() override;
};

}  // namespace UI::Tutorial
