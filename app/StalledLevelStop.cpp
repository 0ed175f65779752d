/*
 * Measures unscaled time since the last state change; exactly Limit seconds already counts as
 * reached.
 */
#include "app/StalledLevelStop.h"

#include "engine/scene/World.h"

namespace App {

bool StalledLevelStop::Reached() const {
    return world_.GetTime().unscaledTime - lastChange_ >= Limit;
}

void StalledLevelStop::OnStateChanged(Core::GameState) {
    lastChange_ = world_.GetTime().unscaledTime;
}

}  // namespace App
