#pragma once

#include <cstdint>
#include <glm/glm.hpp>

namespace App {

// Where each frame's time step, and the screen it is played on, come from.
class FrameSource {
public:
    virtual ~FrameSource() = default;
    // The time step of the frame about to run (frames count from 1).
    virtual float StepOf(std::uint64_t frame) = 0;
    // Its screen, given the size of the window (or of the headless screen).
    virtual glm::vec2 ScreenOf(std::uint64_t /*frame*/, glm::vec2 screen) { return screen; }
};

}  // namespace App
