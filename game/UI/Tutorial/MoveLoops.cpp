/*
 * Repeats the inherited glide without end, reversing direction on each loop.
 */
#include "game/UI/Tutorial/MoveLoops.h"

#include "engine/tween/TweenManager.h"

namespace UI::Tutorial {

SIEGEDROP_REGISTER_COMPONENT(MoveLoops);

void MoveLoops::OnCreated() {
    StartGlide().SetLoops(-1, Engine::LoopType::Yoyo);
}

}  // namespace UI::Tutorial
