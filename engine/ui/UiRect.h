#pragma once

#include <glm/glm.hpp>

namespace Engine {

// An axis-aligned rectangle of the user interface. The interface measures like the screen:
// origin at the top left, x to the right, y downwards.
struct UiRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    glm::vec2 Size() const { return max - min; }
    glm::vec2 Center() const { return (min + max) * 0.5f; }
    float Width() const { return max.x - min.x; }
    float Height() const { return max.y - min.y; }
    bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    // The point at (0..1, 0..1) of the rectangle, (0, 0) being the top left.
    glm::vec2 PointAt(glm::vec2 normalized) const { return min + Size() * normalized; }
};

// Scale then offset: how a rect transform's own coordinates map into its canvas's.
struct UiFrame {
    glm::vec2 scale{1.0f};
    glm::vec2 offset{0.0f};

    glm::vec2 Apply(glm::vec2 p) const { return offset + scale * p; }
    UiRect Apply(const UiRect& r) const {
        const glm::vec2 a = Apply(r.min), b = Apply(r.max);
        return {glm::min(a, b), glm::max(a, b)};
    }
};

}  // namespace Engine
