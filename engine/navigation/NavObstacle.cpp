/*
 * Derives the outline and height range of a rotated box from its eight corners. The footprint is
 * the convex hull of the corners dropped onto the x-z plane, so a tilted box may have more than
 * four outline points.
 */
#include "engine/navigation/NavObstacle.h"

#include <algorithm>
#include <array>

namespace Engine {

namespace {

// Each bit of i picks the side on one axis: i = 5 is +x, -y, +z.
std::array<glm::vec3, 8> Corners(const NavObstacle& box) {
    std::array<glm::vec3, 8> corners{};
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 sign{(i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f};
        corners[i] = box.center + box.rotation * (sign * box.halfExtents);
    }
    return corners;
}

// Positive when o, a, b turn left, zero when they lie on one line.
float Cross(const glm::vec2& o, const glm::vec2& a, const glm::vec2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

}  // namespace

std::vector<glm::vec2> NavObstacle::Footprint() const {
    std::vector<glm::vec2> points;
    for (const glm::vec3& corner : Corners(*this)) points.emplace_back(corner.x, corner.z);
    // The hull pass needs points ordered by x, then by z.
    std::sort(points.begin(), points.end(),
              [](const glm::vec2& a, const glm::vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });

    // Monotone chain: lower hull then upper hull.
    std::vector<glm::vec2> hull(points.size() * 2);
    std::size_t k = 0;
    for (const glm::vec2& p : points) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p) <= 0.0f) --k;
        hull[k++] = p;
    }
    // Walks back from the second-last point; `lower` keeps the finished lower hull from being
    // popped.
    for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) --k;
        hull[k++] = points[i];
    }
    // The chain ends on the point it began with, so the last entry is dropped. An upright box
    // projects its corners in pairs; the duplicates give a zero Cross and are popped, leaving 4
    // points.
    hull.resize(k > 1 ? k - 1 : k);
    return hull;
}

float NavObstacle::Bottom() const {
    float bottom = center.y;
    for (const glm::vec3& corner : Corners(*this)) bottom = std::min(bottom, corner.y);
    return bottom;
}

float NavObstacle::Top() const {
    float top = center.y;
    for (const glm::vec3& corner : Corners(*this)) top = std::max(top, corner.y);
    return top;
}

}  // namespace Engine
