#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/navigation/NavObstacle.h"

namespace Engine {

// What the navigation mesh is built from: the walkable ground as triangles and the
// standing buildings as box obstacles. A plain value, so a copy can be handed to a worker.
class NavMeshSource {
public:
    // A flat rectangle of ground centred on `center`, `size` metres along x and z.
    void AddGroundPlane(const glm::vec3& center, const glm::vec2& size);
    // Indexed triangles; false (and nothing added) if an index is out of range or the
    // index count is not a multiple of three. Triangles facing down are turned up: all
    // ground is meant to be walked on from above.
    bool AddGroundTriangles(const std::vector<glm::vec3>& vertices, const std::vector<int>& indices);

    // False if the id is already used or the box has a non-positive extent.
    bool AddObstacle(const NavObstacle& obstacle);
    bool RemoveObstacle(int id);
    bool HasObstacle(int id) const;
    const NavObstacle* FindObstacle(int id) const;
    const std::vector<NavObstacle>& Obstacles() const { return obstacles_; }

    const std::vector<glm::vec3>& Vertices() const { return vertices_; }
    const std::vector<int>& Indices() const { return indices_; }
    bool HasGround() const { return !indices_.empty(); }
    glm::vec3 GroundMin() const;
    glm::vec3 GroundMax() const;

    bool SameGroundAs(const NavMeshSource& other) const;

private:
    std::vector<glm::vec3> vertices_;
    std::vector<int> indices_;
    std::vector<NavObstacle> obstacles_;
};

}  // namespace Engine
