#pragma once

#include "app/FrameSource.h"
#include "app/ReplayPlayer.h"

namespace App {

// The recorded run's own time steps and screen sizes, frame for frame.
class ReplayFrames : public FrameSource {
public:
    explicit ReplayFrames(ReplayPlayer& replay) : replay_(replay) {}
    float StepOf(std::uint64_t frame) override { return replay_.StepOf(frame); }
    glm::vec2 ScreenOf(std::uint64_t frame, glm::vec2) override { return replay_.ScreenOf(frame); }

private:
    ReplayPlayer& replay_;
};

}  // namespace App
