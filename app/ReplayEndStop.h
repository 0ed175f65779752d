#pragma once

#include "app/ReplayPlayer.h"
#include "app/StopCondition.h"
#include "engine/scene/World.h"

namespace App {

// A replay ends where the recorded run ended, whatever it was that ended it.
class ReplayEndStop : public StopCondition {
public:
    ReplayEndStop(const ReplayPlayer& replay, const Engine::World& world) : replay_(replay), world_(world) {}
    bool Reached() const override { return replay_.Finished(world_.GetTime().frameCount); }

private:
    const ReplayPlayer& replay_;
    const Engine::World& world_;
};

}  // namespace App
