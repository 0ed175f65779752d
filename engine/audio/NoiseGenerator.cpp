/*
 * Turns a seed into a stream of white samples and, for the other colours, smooths that stream
 * through running state, so each call depends on those before it.
 */
#include "engine/audio/NoiseGenerator.h"

namespace Engine {

NoiseGenerator::NoiseGenerator(Color color, std::uint32_t seed)
    : color_(color), state_(0x9E3779B97F4A7C15ull ^ (static_cast<std::uint64_t>(seed) * 0xBF58476D1CE4E5B9ull)) {}

float NoiseGenerator::White() {
    // splitmix64: fast, well mixed, same numbers on every platform.
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 24 bits fit a float exactly: 0 gives -1, and the largest value gives just under 1.
    return static_cast<float>(z >> 40) / static_cast<float>(1ull << 23) - 1.0f;
}

float NoiseGenerator::Next() {
    const float white = White();
    switch (color_) {
    case Color::White: return white;
    case Color::Pink:
        // Three leaky integrators at spread corners approximate the pink slope.
        pink0_ = 0.99765f * pink0_ + white * 0.0990460f;
        pink1_ = 0.96300f * pink1_ + white * 0.2965164f;
        pink2_ = 0.57000f * pink2_ + white * 1.0526913f;
        return (pink0_ + pink1_ + pink2_ + white * 0.1848f) * 0.2f;
    // Dividing by 1.02 leaks the sum, so brown_ cannot drift beyond -1..1.
    case Color::Brown: brown_ = (brown_ + 0.02f * white) / 1.02f; return brown_ * 3.5f;
    }
    return white;
}

}  // namespace Engine
