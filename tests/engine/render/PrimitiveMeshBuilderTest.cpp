/*
 * Builds each primitive shape and checks its geometry against a table of expected bounds. The
 * first test compares size, normals and winding triangle by triangle; the second proves that the
 * solid shapes have no holes by pairing up their edges. Both read the mesh as a plain triangle
 * list, where corners 3t to 3t + 2 form triangle t and no index buffer is involved.
 */
#include "engine/render/PrimitiveMeshBuilder.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>

namespace {

using Engine::PrimitiveKind;

// A shape with closed set must face away from its centre and pass the edge test. An open one is
// expected to face straight up instead.
struct Expected {
    PrimitiveKind kind;
    const char* name;
    glm::vec3 min;
    glm::vec3 max;
    bool closed;
};

// The cylinder and capsule are two units tall and the other solids one, so code that scales them
// to a wanted height has to halve it.
const Expected kShapes[] = {
    {PrimitiveKind::Box, "box", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
    {PrimitiveKind::Sphere, "sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
    {PrimitiveKind::Cylinder, "cylinder", {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}, true},
    {PrimitiveKind::Capsule, "capsule", {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}, true},
    {PrimitiveKind::Cone, "cone", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
    {PrimitiveKind::Plane, "plane", {-0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, 0.5f}, false},
};

using Point = std::tuple<long, long, long>;
// Rounds to steps of 1e-4 so that corners which differ by float error share one map key: 0.5 and
// 0.500001 both give 5000.
Point Key(const glm::vec3& p) {
    return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

TEST(PrimitiveMeshBuilder, ShapesHaveTheirSizeAndFaceOutwards) {
    for (const Expected& e : kShapes) {
        SCOPED_TRACE(e.name);
        const Engine::MeshData mesh = Engine::PrimitiveMeshBuilder::Build(e.kind);
        ASSERT_GT(mesh.TriangleCount(), 0u);
        ASSERT_EQ(mesh.positions.size(), mesh.normals.size());
        ASSERT_EQ(mesh.positions.size() % 3, 0u);
        glm::vec3 low(1e9f), high(-1e9f);
        for (const glm::vec3& p : mesh.positions) low = glm::min(low, p), high = glm::max(high, p);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(low[axis], e.min[axis], 1e-4f);
            EXPECT_NEAR(high[axis], e.max[axis], 1e-4f);
        }
        const glm::vec3 centre = (e.min + e.max) * 0.5f;
        for (std::size_t t = 0; t < mesh.TriangleCount(); ++t) {
            const glm::vec3 &a = mesh.positions[3 * t], &b = mesh.positions[3 * t + 1], &c = mesh.positions[3 * t + 2];
            // The cross product points to the side from which the corners run counterclockwise, so
            // this ties the winding to the stored normal.
            const glm::vec3 wound = glm::normalize(glm::cross(b - a, c - a));
            EXPECT_NEAR(glm::length(mesh.normals[3 * t]), 1.0f, 1e-4f);
            EXPECT_GT(glm::dot(wound, mesh.normals[3 * t]), 0.999f) << "winding and normal disagree, face " << t;
            // Comparing with the direction from the centre to the middle of the face is enough
            // because these solids are convex.
            if (e.closed)
                EXPECT_GT(glm::dot(wound, (a + b + c) / 3.0f - centre), 0.0f) << "face " << t << " faces in";
            else
                EXPECT_GT(wound.y, 0.999f);
        }
    }
}

TEST(PrimitiveMeshBuilder, SolidShapesAreClosedWithoutHoles) {
    // Every edge of a closed, consistently wound surface is walked once each way.
    for (const Expected& e : kShapes) {
        if (!e.closed) continue;
        SCOPED_TRACE(e.name);
        const Engine::MeshData mesh = Engine::PrimitiveMeshBuilder::Build(e.kind);
        std::map<std::pair<Point, Point>, int> edges;
        for (std::size_t t = 0; t < mesh.TriangleCount(); ++t) {
            for (int i = 0; i < 3; ++i) {
                // Edges keep their direction, and the modulo closes the loop: 0 to 1, 1 to 2, 2 to
                // 0.
                edges[{Key(mesh.positions[3 * t + i]), Key(mesh.positions[3 * t + (i + 1) % 3])}] += 1;
            }
        }
        int unmatched = 0;
        for (const auto& [edge, count] : edges) {
            const auto reverse = edges.find({edge.second, edge.first});
            // A hole leaves an edge without its reverse, while a flipped triangle walks an edge
            // the same way as its neighbour and gives a count of 2.
            if (count != 1 || reverse == edges.end() || reverse->second != 1) ++unmatched;
        }
        EXPECT_EQ(unmatched, 0);
    }
}

}  // namespace
