#pragma once

#include <glm/glm.hpp>
#include <vector>

namespace Engine {
class BoxCollider;
}

namespace Tools {

// The outline of a box collider seen from above, as the navigation mesh cuts it out.
class Footprint {
public:
    explicit Footprint(const Engine::BoxCollider& box);

    // True when the two outlines share more than `tolerance` metres across every direction
    // that could separate them: touching, or a sliver of overlap, does not count.
    bool Overlaps(const Footprint& other, float tolerance = 0.05f) const;

private:
    std::vector<glm::vec2> corners_;  // convex, in (x, z)
};

}  // namespace Tools
