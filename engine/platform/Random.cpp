#include "engine/platform/Random.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

constexpr double MaxOutput = 4294967295.0;  // the largest value of mt19937

std::uint32_t EntropySeed() {
    std::random_device device;
    return device();
}

}  // namespace

Random::Random() : Random(EntropySeed()) {}

Random::Random(std::uint32_t seed) {
    Seed(seed);
}

void Random::Seed(std::uint32_t seed) {
    seed_ = seed;
    engine_.seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Draws at or above `limit` would favour the low values: draw again.
    const std::uint64_t outputs = std::uint64_t{1} << 32;
    const std::uint64_t limit = outputs - outputs % span;
    std::uint64_t draw = Next();
    while (draw >= limit) draw = Next();
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(draw % span));
}

float Random::Range(float min, float max) {
    const double t = Next() / MaxOutput;
    const float value = static_cast<float>(min + (static_cast<double>(max) - min) * t);
    return std::clamp(value, std::min(min, max), std::max(min, max));
}

float Random::Value() {
    return static_cast<float>(Next() / MaxOutput);
}

double Random::SignedUnit() {
    return Next() / MaxOutput * 2.0 - 1.0;
}

glm::vec3 Random::InsideUnitSphere() {
    // Points of the cube kept only inside the ball are uniform in the ball.
    for (;;) {
        double x = SignedUnit(), y = SignedUnit(), z = SignedUnit();
        if (x * x + y * y + z * z <= 1.0) return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    }
}

glm::vec2 Random::OnUnitCircle() {
    // Project a uniform point of the disc onto the circle; this avoids sin and cos,
    // whose last bits differ between maths libraries. Points very near the centre
    // are dropped because their direction is imprecise.
    for (;;) {
        double x = SignedUnit(), y = SignedUnit();
        double lengthSquared = x * x + y * y;
        if (lengthSquared <= 1.0 && lengthSquared > 1e-6) {
            double length = std::sqrt(lengthSquared);
            return {static_cast<float>(x / length), static_cast<float>(y / length)};
        }
    }
}

}  // namespace Engine
