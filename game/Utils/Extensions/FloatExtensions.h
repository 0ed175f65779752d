#pragma once

namespace Utils::Extensions {

class FloatExtensions {
public:
    static constexpr float FloatComparisonTolerance = 0.01f;
    static constexpr float PreciseFloatComparisonTolerance = 0.00001f;

    static bool IsEqual(float a, float b);
    static bool IsEqualPrecise(float a, float b);
    // Maps value from [valueRangeMin, valueRangeMax] onto [newRangeMin, newRangeMax], not clamped.
    static float LinearRemap(float value, float valueRangeMin, float valueRangeMax, float newRangeMin,
                             float newRangeMax);
};

}  // namespace Utils::Extensions
