/*
 * Builds the basic shapes as plain triangle lists with flat normals: each triangle has three
 * vertices of its own and there are no indices. Box and Plane place their faces directly, while
 * the round shapes describe an outline of radius and height, listed from bottom to top, that Lathe
 * turns about the Y axis. Every face goes through AddTriangle, which settles winding and normal
 * from a rough outward direction, so callers need not order corners with care.
 */
#include "engine/render/PrimitiveMeshBuilder.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

namespace Engine {

MeshData PrimitiveMeshBuilder::Build(PrimitiveKind kind) {
    switch (kind) {
    case PrimitiveKind::Box: return Box();
    case PrimitiveKind::Sphere: return Sphere();
    case PrimitiveKind::Cylinder: return Cylinder();
    case PrimitiveKind::Capsule: return Capsule();
    case PrimitiveKind::Cone: return Cone();
    case PrimitiveKind::Plane: return Plane();
    }
    // Reached only by a value outside the enumerators, and gives an empty mesh.
    return {};
}

void PrimitiveMeshBuilder::AddTriangle(MeshData& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c,
                                       const glm::vec3& outward) {
    glm::vec3 normal = glm::cross(b - a, c - a);
    const float length = glm::length(normal);
    if (length < 1e-9f) return;  // collapsed face at a pole
    normal /= length;
    // Swapping two corners turns the face round, so every triangle ends up counter-clockwise seen
    // from outside. Only the sign of the dot product counts, so outward need not be exact or of
    // unit length.
    if (glm::dot(normal, outward) < 0.0f) {
        std::swap(b, c);
        normal = -normal;
    }
    for (const glm::vec3& p : {a, b, c}) {
        mesh.positions.push_back(p);
        mesh.normals.push_back(normal);
    }
}

MeshData PrimitiveMeshBuilder::Box() {
    MeshData mesh;
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.0f, 1.0f}) {
            glm::vec3 n(0.0f);
            n[axis] = sign;
            glm::vec3 u(0.0f), v(0.0f);
            // u and v span the face along the other two axes. For +X, c is (0.5, 0, 0), u runs
            // along Y and v along Z, so the corners lie at plus and minus 0.5.
            u[(axis + 1) % 3] = 0.5f;
            v[(axis + 2) % 3] = 0.5f;
            const glm::vec3 c = n * 0.5f;
            AddTriangle(mesh, c - u - v, c + u - v, c + u + v, n);
            AddTriangle(mesh, c - u - v, c + u + v, c - u + v, n);
        }
    }
    return mesh;
}

MeshData PrimitiveMeshBuilder::Plane() {
    MeshData mesh;
    // Both triangles face up; there is no underside.
    const glm::vec3 up(0, 1, 0);
    AddTriangle(mesh, {-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, up);
    AddTriangle(mesh, {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}, up);
    return mesh;
}

MeshData PrimitiveMeshBuilder::Sphere(int segments, int rings) {
    std::vector<ProfilePoint> profile;
    for (int i = 0; i <= rings; ++i) {
        const float theta = glm::pi<float>() * float(i) / float(rings);
        // The poles get a radius of exactly zero, because the sine of pi in floats is not quite
        // zero. Lathe then sees a true point there and adds no cap.
        profile.push_back({i == 0 || i == rings ? 0.0f : 0.5f * std::sin(theta), -0.5f * std::cos(theta)});
    }
    return Lathe(profile, segments);
}

MeshData PrimitiveMeshBuilder::Cylinder(int segments) {
    // Two units tall and one across, unlike the cone, which is one unit tall.
    return Lathe({{0.5f, -1.0f}, {0.5f, 1.0f}}, segments);
}

MeshData PrimitiveMeshBuilder::Capsule(int segments, int capRings) {
    std::vector<ProfilePoint> profile;
    for (int i = 0; i <= capRings; ++i) {  // bottom half-sphere, pole first
        const float theta = glm::half_pi<float>() * float(i) / float(capRings);
        profile.push_back({i == 0 ? 0.0f : 0.5f * std::sin(theta), -0.5f - 0.5f * std::cos(theta)});
    }
    // The halves end at radius 0.5, at heights -0.5 and 0.5, and the step between those two points
    // becomes the straight side. capRings must be at least 1, as it is a divisor.
    for (int i = capRings; i >= 0; --i) {  // top half-sphere, pole last
        const float theta = glm::half_pi<float>() * float(i) / float(capRings);
        profile.push_back({i == 0 ? 0.0f : 0.5f * std::sin(theta), 0.5f + 0.5f * std::cos(theta)});
    }
    return Lathe(profile, segments);
}

MeshData PrimitiveMeshBuilder::Cone(int segments) {
    return Lathe({{0.5f, -0.5f}, {0.0f, 0.5f}}, segments);
}

MeshData PrimitiveMeshBuilder::Lathe(const std::vector<ProfilePoint>& profile, int segments) {
    MeshData mesh;
    std::vector<glm::vec2> around(segments + 1);
    for (int s = 0; s <= segments; ++s) {
        // The remainder makes the last column reuse angle 0, so the seam closes on identical
        // coordinates without a crack. segments must not be zero.
        const float angle = glm::two_pi<float>() * float(s % segments) / float(segments);
        around[s] = {std::cos(angle), std::sin(angle)};
    }
    auto point = [&](const ProfilePoint& p, int s) {
        return glm::vec3(p.radius * around[s].x, p.y, p.radius * around[s].y);
    };
    const float midY = 0.5f * (profile.front().y + profile.back().y);

    for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
        for (int s = 0; s < segments; ++s) {
            // Where one end of the strip is a pole, two of the four corners coincide. One triangle
            // then collapses and AddTriangle drops it, leaving the other to close the tip.
            const glm::vec3 a = point(profile[i], s), b = point(profile[i], s + 1);
            const glm::vec3 c = point(profile[i + 1], s + 1), d = point(profile[i + 1], s);
            const glm::vec3 centre = (a + b + c + d) * 0.25f;
            // Points from the middle of the axis to the face's centre. This tells outside from
            // inside because the outlines used here bulge outwards; a hollowed one could get faces
            // turned the wrong way.
            const glm::vec3 outward = centre - glm::vec3(0.0f, midY, 0.0f);
            AddTriangle(mesh, a, b, c, outward);
            AddTriangle(mesh, a, c, d, outward);
        }
    }
    auto cap = [&](const ProfilePoint& p, float sign) {
        // An outline ending on the axis is closed already. The cone gets a disc at its base,
        // radius 0.5, and none at its tip.
        if (p.radius <= 0.0f) return;
        const glm::vec3 centre(0.0f, p.y, 0.0f);
        for (int s = 0; s < segments; ++s) AddTriangle(mesh, centre, point(p, s), point(p, s + 1), {0, sign, 0});
    };
    cap(profile.front(), -1.0f);
    cap(profile.back(), 1.0f);
    return mesh;
}

}  // namespace Engine
