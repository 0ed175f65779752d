/*
 * Replays a recording through three cursors, for events, time steps and screens, that only move
 * forward, so frames must be asked for in rising order. StepOf and ScreenOf index without a check
 * and need at least one step and one screen.
 */
#include "app/ReplayPlayer.h"

#include "engine/input/Input.h"
#include "engine/scene/World.h"

namespace App {

void ReplayPlayer::Attach(Engine::World& world) {
    Engine::World* w = &world;
    // The source keeps this player and the world by address, so both must stay alive while it can
    // run.
    Engine::Input::Of(world).AddSource([this, w](Engine::Input& input, double) {
        const std::uint64_t frame = w->GetTime().frameCount;
        while (nextEvent_ < file_.events.size() && file_.events[nextEvent_].frame <= frame) {
            input.Feed(file_.events[nextEvent_++].event);
        }
    });
}

float ReplayPlayer::StepOf(std::uint64_t frame) {
    // With counts 3 and 2, frame 4 reaches 1 + 3, so the second step takes over and stepStart_
    // becomes 4.
    const auto& steps = file_.steps;
    while (step_ + 1 < steps.size() && frame >= stepStart_ + steps[step_].count) stepStart_ += steps[step_++].count;
    return steps[step_].deltaTime;
}

glm::vec2 ReplayPlayer::ScreenOf(std::uint64_t frame) {
    const auto& screens = file_.screens;
    while (screen_ + 1 < screens.size() && screens[screen_ + 1].frame <= frame) ++screen_;
    return {static_cast<float>(screens[screen_].width), static_cast<float>(screens[screen_].height)};
}

}  // namespace App
