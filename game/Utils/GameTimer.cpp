#include "game/Utils/GameTimer.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/scene/World.h"

namespace Utils {

SIEGEDROP_REGISTER_COMPONENT(GameTimer);

void GameTimer::OnCreated() {
    // A negative speed would run time backwards; an empty range cannot hold any speed.
    if (minTimeScale < 0 || maxTimeScale < minTimeScale) {
        Engine::Log::Warning("GameTimer: speed range [{}, {}] is not valid; using [{}, {}]", minTimeScale,
                             maxTimeScale, std::max(0, minTimeScale), std::max({0, minTimeScale, maxTimeScale}));
        minTimeScale = std::max(0, minTimeScale);
        maxTimeScale = std::max(minTimeScale, maxTimeScale);
    }
    currentTimeScale = DefaultTimeScale;
}

void GameTimer::SwitchPaused(bool pause) {
    SetWorldTimeScale(pause ? 0 : currentTimeScale);
    paused = pause;
}

void GameTimer::ChangeTimeScale(int change) {
    const long long wanted = static_cast<long long>(currentTimeScale) + change;
    currentTimeScale = static_cast<int>(std::clamp<long long>(wanted, minTimeScale, maxTimeScale));
    SetWorldTimeScale(currentTimeScale);
}

void GameTimer::SetWorldTimeScale(int scale) { GetWorld().GetTime().timeScale = static_cast<float>(scale); }

}  // namespace Utils
