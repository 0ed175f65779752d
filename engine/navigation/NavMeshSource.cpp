/*
 * Gathers the triangles and boxes a navigation mesh is built from and checks them on the way in.
 * Ground from several calls is merged into one vertex and index list, with each triangle turned to
 * face up, and obstacles are kept apart under unique ids. The bounds and the ground comparison
 * read the merged ground alone, so obstacles do not affect them.
 */
#include "engine/navigation/NavMeshSource.h"

#include <algorithm>

namespace Engine {

void NavMeshSource::AddGroundPlane(const glm::vec3& center, const glm::vec2& size) {
    const glm::vec3 half{size.x * 0.5f, 0.0f, size.y * 0.5f};
    const std::vector<glm::vec3> corners{center + glm::vec3{-half.x, 0, -half.z},
                                         center + glm::vec3{half.x, 0, -half.z}, center + glm::vec3{half.x, 0, half.z},
                                         center + glm::vec3{-half.x, 0, half.z}};
    AddGroundTriangles(corners, {0, 2, 1, 0, 3, 2});
}

// Everything is checked before the first insert, so a refused call leaves the source as it was.
bool NavMeshSource::AddGroundTriangles(const std::vector<glm::vec3>& vertices, const std::vector<int>& indices) {
    if (indices.size() % 3 != 0) return false;
    const int count = static_cast<int>(vertices.size());
    if (std::any_of(indices.begin(), indices.end(), [count](int i) { return i < 0 || i >= count; })) return false;

    // Incoming indices count from the caller's first vertex. With 4 vertices already stored, index
    // 0 becomes 4.
    const int base = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    for (std::size_t t = 0; t < indices.size(); t += 3) {
        int a = indices[t], b = indices[t + 1], c = indices[t + 2];
        // Recast calls a triangle walkable when (b - a) x (c - a) points up.
        const glm::vec3 normal = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        if (normal.y < 0.0f) std::swap(b, c);
        indices_.insert(indices_.end(), {base + a, base + b, base + c});
    }
    return true;
}

// The negated test also refuses NaN extents. The rotation is normalised because a quaternion of
// another length would distort the box's corners.
bool NavMeshSource::AddObstacle(const NavObstacle& obstacle) {
    if (HasObstacle(obstacle.id)) return false;
    const glm::vec3& e = obstacle.halfExtents;
    if (!(e.x > 0.0f && e.y > 0.0f && e.z > 0.0f)) return false;
    obstacles_.push_back(obstacle);
    obstacles_.back().rotation = glm::normalize(obstacle.rotation);
    return true;
}

bool NavMeshSource::RemoveObstacle(int id) {
    const auto it =
        std::find_if(obstacles_.begin(), obstacles_.end(), [id](const NavObstacle& o) { return o.id == id; });
    if (it == obstacles_.end()) return false;
    obstacles_.erase(it);
    return true;
}

bool NavMeshSource::HasObstacle(int id) const {
    return FindObstacle(id) != nullptr;
}

// The pointer refers into obstacles_, so adding or removing an obstacle can invalidate it.
const NavObstacle* NavMeshSource::FindObstacle(int id) const {
    const auto it =
        std::find_if(obstacles_.begin(), obstacles_.end(), [id](const NavObstacle& o) { return o.id == id; });
    return it == obstacles_.end() ? nullptr : &*it;
}

// Only vertices used by a triangle count. The first one seeds the result, so ground from x = 10 to
// 70 gives 10 and not 0; without ground the result is zero.
glm::vec3 NavMeshSource::GroundMin() const {
    glm::vec3 low{0.0f};
    for (std::size_t i = 0; i < indices_.size(); ++i) {
        low = i == 0 ? vertices_[indices_[i]] : glm::min(low, vertices_[indices_[i]]);
    }
    return low;
}

glm::vec3 NavMeshSource::GroundMax() const {
    glm::vec3 high{0.0f};
    for (std::size_t i = 0; i < indices_.size(); ++i) {
        high = i == 0 ? vertices_[indices_[i]] : glm::max(high, vertices_[indices_[i]]);
    }
    return high;
}

// Compares exactly and in order: the same triangles added in another order count as different
// ground.
bool NavMeshSource::SameGroundAs(const NavMeshSource& other) const {
    return vertices_ == other.vertices_ && indices_ == other.indices_;
}

}  // namespace Engine
