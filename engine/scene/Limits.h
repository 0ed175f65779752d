#pragma once

#include <glm/glm.hpp>
#include <limits>
#include <string>

namespace Engine {

// The values a number field accepts; for vectors and lists, each of their numbers. Whatever
// the limits, a number must be finite and fit the field's type.
struct Limits {
    double min = -std::numeric_limits<double>::max();
    double max = std::numeric_limits<double>::max();
    bool aboveMin = false;  // min itself is refused

    bool Accepts(double v) const { return (aboveMin ? v > min : v >= min) && v <= max; }
    std::string Describe() const;
};
inline constexpr Limits AtLeast(double min) {
    return {min};
}
inline constexpr Limits Between(double min, double max) {
    return {min, max};
}
inline constexpr Limits Positive(double max = std::numeric_limits<double>::max()) {
    return {0.0, max, true};
}

// Far beyond anything a level spans: coordinates and sizes past these are faults in the data.
inline constexpr double MaxCoordinate = 100000.0;
inline constexpr double MaxSize = 10000.0;
// No part of a level lies farther than this from its centre along any axis: a battle is a few
// dozen metres across, and the searches of its units cover all of it.
inline constexpr double BattlefieldExtent = 1000.0;
inline bool OnBattlefield(const glm::vec3& point) {
    // Written so that a point that is not a number is off it too.
    return glm::all(glm::lessThanEqual(glm::abs(point), glm::vec3(static_cast<float>(BattlefieldExtent))));
}
// Durations, cooldowns and delays: an hour is already far more than any battle needs.
inline constexpr Limits Seconds = Between(0.0, 3600.0);
inline constexpr Limits Share = Between(0.0, 1.0);
// Says that a number field takes any finite value on purpose.
inline constexpr Limits Unbounded{};

}  // namespace Engine
