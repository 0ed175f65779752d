#pragma once

#include "app/StopCondition.h"
#include "engine/scene/World.h"

namespace App {

// --frames N: the run ends after N frames.
class FrameLimitStop : public StopCondition {
public:
    FrameLimitStop(const Engine::World& world, long frames) : world_(world), frames_(frames) {}
    bool Reached() const override { return static_cast<long>(world_.GetTime().frameCount) >= frames_; }

private:
    const Engine::World& world_;
    long frames_;
};

}  // namespace App
