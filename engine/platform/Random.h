#pragma once

#include <cstdint>
#include <random>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Engine {

// The game's random source. Every number is derived from std::mt19937 by our own
// arithmetic (no std distributions, whose output differs between standard libraries),
// so one seed gives the same game on every machine: --seed S makes a run repeatable.
class Random {
public:
    // Seeded from the system's entropy; CurrentSeed() tells which seed to pass to repeat it.
    Random();
    explicit Random(std::uint32_t seed);

    void Seed(std::uint32_t seed);
    std::uint32_t CurrentSeed() const { return seed_; }

    // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Uniform in [min, max], both ends included.
    float Range(float min, float max);
    // Uniform in [0, 1], both ends included.
    float Value();

    glm::vec3 InsideUnitSphere();
    // A point on the circle of radius 1, uniform in angle.
    glm::vec2 OnUnitCircle();

private:
    std::uint32_t Next() { return static_cast<std::uint32_t>(engine_()); }
    // Uniform in [-1, 1], the same arithmetic as Value().
    double SignedUnit();

    std::mt19937 engine_;
    std::uint32_t seed_ = 0;
};

}  // namespace Engine
