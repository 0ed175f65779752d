/*
 * Float helpers that compare within a fixed absolute tolerance and map values linearly between
 * ranges.
 */
#include "game/Utils/Extensions/FloatExtensions.h"

#include <cmath>

namespace Utils::Extensions {

bool FloatExtensions::IsEqual(float a, float b) {
    return std::abs(a - b) < FloatComparisonTolerance;
}

bool FloatExtensions::IsEqualPrecise(float a, float b) {
    return std::abs(a - b) < PreciseFloatComparisonTolerance;
}

float FloatExtensions::LinearRemap(float value, float valueRangeMin, float valueRangeMax, float newRangeMin,
                                   float newRangeMax) {
    // The source ends must differ, since their distance is the divisor; 5 from [0, 10] onto [20,
    // 40] gives 30.
    return newRangeMin + (value - valueRangeMin) / (valueRangeMax - valueRangeMin) * (newRangeMax - newRangeMin);
}

}  // namespace Utils::Extensions
