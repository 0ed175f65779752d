#pragma once

#include <cstdint>

namespace Engine {

// Repeatable noise from a seed: white (flat), pink (-3 dB/octave, softer hiss) or
// brown (-6 dB/octave, rumble). Output stays roughly within -1..1.
class NoiseGenerator {
public:
    enum class Color { White, Pink, Brown };

    NoiseGenerator(Color color, std::uint32_t seed);
    float Next();

private:
    float White();

    Color color_;
    std::uint64_t state_;
    float pink0_ = 0, pink1_ = 0, pink2_ = 0;
    float brown_ = 0;
};

}  // namespace Engine
