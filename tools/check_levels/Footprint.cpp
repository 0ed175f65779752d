/*
 * Turns a box collider into its outline on the ground plane and tests two outlines for overlap by
 * separating axes. Overlaps projects both shapes on the normal of each edge and stops at the first
 * axis that parts them. The method holds for convex outlines only.
 */
#include "tools/check_levels/Footprint.h"

#include <algorithm>
#include <limits>

#include "engine/navigation/NavObstacle.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Transform.h"

namespace Tools {

namespace {

// Starts inverted, so the first projected corner sets both ends.
struct Interval {
    float low = std::numeric_limits<float>::max();
    float high = std::numeric_limits<float>::lowest();
};

Interval Project(const std::vector<glm::vec2>& corners, const glm::vec2& axis) {
    Interval interval;
    for (const glm::vec2& c : corners) {
        const float d = glm::dot(c, axis);
        interval.low = std::min(interval.low, d);
        interval.high = std::max(interval.high, d);
    }
    return interval;
}

}  // namespace

Footprint::Footprint(const Engine::BoxCollider& box) {
    // The same box the navigation mesh is built from.
    const Engine::Transform& transform = box.GetTransform();
    Engine::NavObstacle obstacle;
    obstacle.center = transform.TransformPoint(box.Center());
    obstacle.halfExtents = glm::abs(box.size * transform.LossyScale()) * 0.5f;
    obstacle.rotation = transform.Rotation();
    corners_ = obstacle.Footprint();
}

bool Footprint::Overlaps(const Footprint& other, float tolerance) const {
    if (corners_.size() < 3 || other.corners_.size() < 3) return false;
    for (const auto* shape : {&corners_, &other.corners_}) {
        for (std::size_t i = 0; i < shape->size(); ++i) {
            const glm::vec2 edge = (*shape)[(i + 1) % shape->size()] - (*shape)[i];
            // An edge of no length has no direction, and normalising it would give NaN.
            if (glm::length(edge) < 1e-6f) continue;
            const glm::vec2 axis = glm::normalize(glm::vec2(-edge.y, edge.x));
            const Interval a = Project(corners_, axis), b = Project(other.corners_, axis);
            // Intervals 0 to 2 and 1.97 to 4 share 0.03, within the default tolerance of 0.05, so
            // the shapes count as apart.
            if (std::min(a.high, b.high) - std::max(a.low, b.low) <= tolerance) return false;
        }
    }
    return true;
}

}  // namespace Tools
