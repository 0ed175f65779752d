/*
 * Puts a field's limits into words, leaving out a bound that still has its default, the largest
 * finite double of either sign.
 */
#include "engine/scene/Limits.h"

#include <fmt/format.h>

namespace Engine {

std::string Limits::Describe() const {
    const bool hasMin = min > -std::numeric_limits<double>::max();
    const bool hasMax = max < std::numeric_limits<double>::max();
    if (hasMin && hasMax) {
        return aboveMin ? fmt::format("above {} and at most {}", min, max) : fmt::format("from {} to {}", min, max);
    }
    // Positive() has only a minimum, so it reads "above 0".
    if (hasMin) return fmt::format("{} {}", aboveMin ? "above" : "at least", min);
    if (hasMax) return fmt::format("at most {}", max);
    return "a finite number";
}

}  // namespace Engine
