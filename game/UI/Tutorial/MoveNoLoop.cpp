/*
 * Starts the inherited glide once, with no loops added.
 */
#include "game/UI/Tutorial/MoveNoLoop.h"

#include "engine/tween/TweenManager.h"

namespace UI::Tutorial {

SIEGEDROP_REGISTER_COMPONENT(MoveNoLoop);

void MoveNoLoop::OnCreated() {
    StartGlide();
}

}  // namespace UI::Tutorial
