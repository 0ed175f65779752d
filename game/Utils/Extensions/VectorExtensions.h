#pragma once

#include <glm/glm.hpp>
#include <optional>

namespace Utils::Extensions {

class VectorExtensions {
public:
    // Each component rounded to the nearest integer, halves to even.
    static glm::ivec3 ToIntVector(const glm::vec3& v);
    static glm::ivec2 ToIntVector(const glm::vec2& v);

    // Replaces the components that are given.
    static glm::vec3 With(const glm::vec3& v, std::optional<float> x = {}, std::optional<float> y = {},
                          std::optional<float> z = {});
    // Adds the components that are given.
    static glm::vec3 WithAdd(const glm::vec3& v, std::optional<float> x = {}, std::optional<float> y = {},
                             std::optional<float> z = {});
    static glm::vec3 Flat(const glm::vec3& v) { return {v.x, 0.0f, v.z}; }
    static float DistanceFlat(const glm::vec3& a, const glm::vec3& b);
    // Normalised (destination - source); zero when the two points coincide.
    static glm::vec3 DirectionTo(const glm::vec3& source, const glm::vec3& destination);
};

}  // namespace Utils::Extensions
