#pragma once

#include "app/StopCondition.h"
#include "engine/scene/World.h"

namespace App {

// --seconds S: the run ends after S seconds of game time (scaled: a paused game waits).
class GameTimeStop : public StopCondition {
public:
    GameTimeStop(const Engine::World& world, double seconds) : world_(world), seconds_(seconds) {}
    // Within a rounding of the summed steps, so that 120 steps of 1/60 make two seconds.
    bool Reached() const override { return world_.GetTime().time + 1e-9 >= seconds_; }

private:
    const Engine::World& world_;
    double seconds_;
};

}  // namespace App
