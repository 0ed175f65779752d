#pragma once

#include <cstdint>
#include <glm/glm.hpp>

#include "app/ReplayFile.h"

namespace Engine {
class World;
}

namespace App {

// Plays a recorded run back: feeds each recorded input event in its frame, through the same
// input path, and gives each frame its recorded time step and screen size.
class ReplayPlayer {
public:
    explicit ReplayPlayer(ReplayFile file) : file_(std::move(file)) {}
    ReplayPlayer(const ReplayPlayer&) = delete;
    ReplayPlayer& operator=(const ReplayPlayer&) = delete;

    const ReplayFile& File() const { return file_; }
    // Feeds the events from the world's input, at the start of each frame.
    void Attach(Engine::World& world);
    bool Finished(std::uint64_t framesDone) const { return framesDone >= file_.FrameCount(); }

    // The time step and screen of the frame about to run (frames count from 1).
    float StepOf(std::uint64_t frame);
    glm::vec2 ScreenOf(std::uint64_t frame);

private:
    ReplayFile file_;
    std::size_t nextEvent_ = 0;
    std::size_t step_ = 0;
    std::uint64_t stepStart_ = 1;  // first frame of steps[step_]
    std::size_t screen_ = 0;
};

}  // namespace App
