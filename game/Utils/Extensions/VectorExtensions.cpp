/*
 * Stateless vector helpers that round, replace or offset components and measure distance and
 * direction between points.
 */
#include "game/Utils/Extensions/VectorExtensions.h"

#include "game/Utils/Util.h"

namespace Utils::Extensions {

glm::ivec3 VectorExtensions::ToIntVector(const glm::vec3& v) {
    return {Util::RoundToInt(v.x), Util::RoundToInt(v.y), Util::RoundToInt(v.z)};
}

glm::ivec2 VectorExtensions::ToIntVector(const glm::vec2& v) {
    return {Util::RoundToInt(v.x), Util::RoundToInt(v.y)};
}

glm::vec3 VectorExtensions::With(const glm::vec3& v, std::optional<float> x, std::optional<float> y,
                                 std::optional<float> z) {
    // Presence decides, not value, so a given 0 still replaces: (1, 2, 3) with only y = 0 becomes
    // (1, 0, 3).
    return {x.value_or(v.x), y.value_or(v.y), z.value_or(v.z)};
}

glm::vec3 VectorExtensions::WithAdd(const glm::vec3& v, std::optional<float> x, std::optional<float> y,
                                    std::optional<float> z) {
    // A component left out adds 0 and so stays as it was.
    return {v.x + x.value_or(0.0f), v.y + y.value_or(0.0f), v.z + z.value_or(0.0f)};
}

float VectorExtensions::DistanceFlat(const glm::vec3& a, const glm::vec3& b) {
    // Height is dropped from both points first: (0, 5, 0) and (3, 9, 4) are 5 apart.
    return glm::length(Flat(a) - Flat(b));
}

glm::vec3 VectorExtensions::DirectionTo(const glm::vec3& source, const glm::vec3& destination) {
    const glm::vec3 d = destination - source;
    const float length = glm::length(d);
    // A vanishing vector has no direction: zero rather than NaN.
    if (length < 1e-5f) return glm::vec3(0.0f);
    return d / length;
}

}  // namespace Utils::Extensions
