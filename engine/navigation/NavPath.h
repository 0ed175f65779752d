#pragma once

#include <glm/glm.hpp>
#include <vector>

namespace Engine {

enum class NavPathStatus {
    Complete,  // reaches the requested point
    Partial,   // ends at the reachable point closest to it
    Invalid,   // no path: the start or the end is not near the mesh
};

// A path over the navigation mesh as its corner points, start and end included.
struct NavPath {
    NavPathStatus status = NavPathStatus::Invalid;
    std::vector<glm::vec3> corners;

    bool IsPartial() const { return status == NavPathStatus::Partial; }
    bool IsValid() const { return status != NavPathStatus::Invalid; }
    float Length() const {
        float length = 0.0f;
        for (std::size_t i = 1; i < corners.size(); ++i) length += glm::distance(corners[i - 1], corners[i]);
        return length;
    }
};

}  // namespace Engine
