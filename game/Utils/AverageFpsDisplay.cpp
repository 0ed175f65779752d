/*
 * Counts two independent timers down in real time and rewrites a label when its timer runs out.
 * Both rates pass through Show, which sets a label's colour and text together. OnStart loads the
 * timers with their full periods, so neither label is written before its first period has passed.
 */
#include "game/Utils/AverageFpsDisplay.h"

#include <fmt/format.h>

#include "engine/scene/World.h"
#include "game/Core/GameManager.h"

namespace Utils {

SIEGEDROP_REGISTER_COMPONENT(AverageFpsDisplay);

glm::vec4 AverageFpsDisplay::ColorFor(float fps) const {
    // A rate equal to a threshold falls in the higher band: with the defaults, 10 is average and
    // 20 is good.
    if (fps < lowFpsValue) return lowFpsColor;
    if (fps < averageFpsValue) return averageFpsColor;
    return goodFpsColor;
}

std::string AverageFpsDisplay::AverageLabel(float fps) {
    return fmt::format("Avg: {:.1f}", fps);
}

std::string AverageFpsDisplay::CurrentLabel(float fps) {
    return fmt::format("Cur: {:.1f}", fps);
}

void AverageFpsDisplay::OnStart() {
    if (levelName) levelName->SetText(Core::GameManager::Instance().CurrentSceneName());
    currentTimeToUpdateAverage = timeBeforeUpdateAverage;
    currentTimeToUpdateCurrent = timeBeforeUpdateCurrent;
}

void AverageFpsDisplay::OnUpdate() {
    // Real time: a paused game (time scale 0) keeps its readout going.
    const float delta = GetWorld().GetTime().unscaledDeltaTime;
    currentTimeToUpdateAverage -= delta;
    currentTimeToUpdateCurrent -= delta;
    if (currentTimeToUpdateAverage <= 0.0f) {
        ShowAverage();
        // The timer restarts from a full period and drops any overshoot, so one long frame causes
        // a single refresh, not several.
        currentTimeToUpdateAverage = timeBeforeUpdateAverage;
    }
    if (currentTimeToUpdateCurrent <= 0.0f) {
        ShowCurrent();
        currentTimeToUpdateCurrent = timeBeforeUpdateCurrent;
    }
}

void AverageFpsDisplay::ShowAverage() {
    const Engine::Time& time = GetWorld().GetTime();
    if (time.unscaledTime <= 0.0) return;  // no time has passed yet: no rate to show
    // For example, 600 frames over 20 seconds give 30.
    const auto fps = static_cast<float>(static_cast<double>(time.frameCount) / time.unscaledTime);
    Show(averageFpsText.Get(), AverageLabel(fps), fps);
}

void AverageFpsDisplay::ShowCurrent() {
    const float delta = GetWorld().GetTime().unscaledDeltaTime;
    if (delta <= 0.0f) return;
    // This is the rate of one frame, unsmoothed: 0.02 seconds gives 50.
    const float fps = 1.0f / delta;
    Show(currentFpsText.Get(), CurrentLabel(fps), fps);
}

void AverageFpsDisplay::Show(Engine::Text* label, const std::string& text, float fps) const {
    if (!label) return;
    label->color = ColorFor(fps);
    label->SetText(text);
}

}  // namespace Utils
