#pragma once

#include "app/FrameSource.h"

namespace App {

// Every frame a sixtieth of a second, however long it took: a run repeats exactly.
class FixedStepFrames : public FrameSource {
public:
    static constexpr float Step = 1.0f / 60.0f;
    float StepOf(std::uint64_t) override { return Step; }
};

}  // namespace App
