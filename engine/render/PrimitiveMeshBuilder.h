#pragma once

#include "engine/render/RenderItems.h"

#include <glm/glm.hpp>
#include <vector>

namespace Engine {

// Flat-shaded triangles: every three vertices form one face and carry its normal.
struct MeshData {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::size_t TriangleCount() const { return positions.size() / 3; }
};

// Builds the low-poly primitive meshes in code. Round shapes use a multiple of four segments
// so that they reach their full size along both X and Z. Faces are wound so that the cross product
// of their first two edges points out of the shape.
class PrimitiveMeshBuilder {
public:
    static MeshData Build(PrimitiveKind kind);
    static MeshData Box();
    static MeshData Sphere(int segments = 12, int rings = 6);
    static MeshData Cylinder(int segments = 12);
    static MeshData Capsule(int segments = 12, int capRings = 2);
    static MeshData Cone(int segments = 12);
    static MeshData Plane();

private:
    struct ProfilePoint {
        float radius;
        float y;
    };
    // Turns a bottom-to-top profile around the Y axis, closing either end that is not a point.
    static MeshData Lathe(const std::vector<ProfilePoint>& profile, int segments);
    static void AddTriangle(MeshData& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, const glm::vec3& outward);
};

}  // namespace Engine
