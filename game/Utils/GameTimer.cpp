#include "game/Utils/GameTimer.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/World.h"
#include "game/Audio/GameAudio.h"
#include "game/Core/GameManager.h"

namespace Utils {

SIEGEDROP_REGISTER_COMPONENT(GameTimer);

void GameTimer::OnCreated() {
    // A negative speed would run time backwards; an empty range cannot hold any speed.
    if (minTimeScale < 0 || maxTimeScale < minTimeScale) {
        Engine::Log::Warning("GameTimer: speed range [{}, {}] is not valid; using [{}, {}]", minTimeScale, maxTimeScale,
                             std::max(0, minTimeScale), std::max({0, minTimeScale, maxTimeScale}));
        minTimeScale = std::max(0, minTimeScale);
        maxTimeScale = std::max(minTimeScale, maxTimeScale);
    }
    currentTimeScale = std::clamp(StoredSpeed(), minTimeScale, maxTimeScale);
    if (auto* game = GetWorld().FindObjectOfType<::Core::GameManager>())
        game->OnStateChanged.Subscribe(this, &GameTimer::OnStateChanged);
}

void GameTimer::OnDestroyed() {
    if (auto* game = GetWorld().FindObjectOfType<::Core::GameManager>()) game->OnStateChanged.UnsubscribeOwner(this);
}

// A level left paused or fast would load, and start the next one, frozen or hurried: loads
// and start screens run at normal speed, and the chosen speed returns with the battle.
void GameTimer::OnStateChanged(::Core::GameState state) {
    if (state == ::Core::GameState::Loading) {
        paused = false;
        SetWorldTimeScale(DefaultTimeScale);
    } else if ((state == ::Core::GameState::Playing || state == ::Core::GameState::FirstTutorialGame) && !paused) {
        SetWorldTimeScale(currentTimeScale);
    }
}

void GameTimer::SwitchPaused(bool pause) {
    SetWorldTimeScale(pause ? 0 : currentTimeScale);
    paused = pause;
}

void GameTimer::ChangeTimeScale(int change) {
    const long long wanted = static_cast<long long>(currentTimeScale) + change;
    currentTimeScale = static_cast<int>(std::clamp<long long>(wanted, minTimeScale, maxTimeScale));
    StoreSpeed();
    // Setting the scale now would resume a paused game that still reads as paused.
    if (!paused) SetWorldTimeScale(currentTimeScale);
}

int GameTimer::StoredSpeed() {
    Engine::SettingsStore* settings = Audio::GameAudio::Of(GetWorld()).Settings();
    return settings ? settings->GetInt(SpeedKey, DefaultTimeScale) : DefaultTimeScale;
}

void GameTimer::StoreSpeed() {
    Engine::SettingsStore* settings = Audio::GameAudio::Of(GetWorld()).Settings();
    if (!settings || settings->GetInt(SpeedKey, DefaultTimeScale) == currentTimeScale) return;
    settings->SetInt(SpeedKey, currentTimeScale);
    settings->Save();
}

void GameTimer::SetWorldTimeScale(int scale) {
    GetWorld().GetTime().timeScale = static_cast<float>(scale);
}

}  // namespace Utils
