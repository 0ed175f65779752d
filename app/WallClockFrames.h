#pragma once

#include <cstdint>

#include "app/FrameSource.h"

namespace App {

// Each frame as long as the last one really took, as a player's window runs; a frame held up
// (a window dragged, a machine asleep) counts as a tenth of a second at most.
class WallClockFrames : public FrameSource {
public:
    static constexpr float LongestStep = 0.1f;
    WallClockFrames();
    float StepOf(std::uint64_t frame) override;

private:
    std::uint64_t last_;
};

}  // namespace App
