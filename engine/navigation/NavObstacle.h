#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

namespace Engine {

// A standing building as the navigation mesh sees it: a box, possibly rotated, that no
// agent may walk into. The id lets the level remove it when the building falls.
struct NavObstacle {
    int id = 0;
    glm::vec3 center{0.0f};
    glm::vec3 halfExtents{0.5f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

    // The box's outline seen from above: a convex polygon in (x, z), counter-clockwise.
    std::vector<glm::vec2> Footprint() const;
    float Bottom() const;
    float Top() const;

    bool operator==(const NavObstacle&) const = default;
};

}  // namespace Engine
