/*
 * Turns SDL performance counter ticks into seconds: 3,000,000 ticks at 10 MHz are 0.3 s, which the
 * cap cuts to 0.1 s.
 */
#include "app/WallClockFrames.h"

#include <SDL.h>

#include <algorithm>

namespace App {

WallClockFrames::WallClockFrames() : last_(SDL_GetPerformanceCounter()) {}

float WallClockFrames::StepOf(std::uint64_t) {
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const float step = static_cast<float>(now - last_) / static_cast<float>(SDL_GetPerformanceFrequency());
    last_ = now;
    return std::min(step, LongestStep);
}

}  // namespace App
