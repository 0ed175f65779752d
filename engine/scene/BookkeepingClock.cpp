/*
 * Estimates the cost of one clock read, then takes that and the hooks' time off each walk.
 */
#include "engine/scene/BookkeepingClock.h"

#include <algorithm>

namespace Engine {

BookkeepingClock::BookkeepingClock() {
    constexpr int reads = 1000;
    const auto start = Clock::now();
    for (int i = 0; i < reads; ++i) (void)Clock::now();
    readCost_ = (Clock::now() - start) / reads;
}

void BookkeepingClock::AddWalk(Clock::duration total, Clock::duration inHooks, std::size_t hooks) {
    const Clock::duration measuring = readCost_ * static_cast<long>(hooks);
    // The estimate can overshoot: 100 - 95 - 10 adds 0, not -5.
    spent_ += std::max(Clock::duration{}, total - inHooks - measuring);
}

}  // namespace Engine
