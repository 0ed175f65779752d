#include "game/UI/Icons/PictureIsland.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace UI::Icons {

namespace {

using Engine::MeshInstance;
using Engine::PrimitiveKind;

constexpr glm::vec4 kGrass{0.34f, 0.52f, 0.24f, 1.0f};
constexpr glm::vec4 kGrassEdge{0.29f, 0.45f, 0.21f, 1.0f};
constexpr glm::vec4 kEarth{0.55f, 0.40f, 0.26f, 1.0f};
constexpr glm::vec4 kDeepEarth{0.44f, 0.31f, 0.21f, 1.0f};
// Opaque, so the picture needs no blending pass: the grass darkened under the model.
constexpr glm::vec4 kShadow{0.29f, 0.45f, 0.20f, 1.0f};
constexpr glm::vec4 kBush{0.25f, 0.47f, 0.20f, 1.0f};
constexpr glm::vec4 kLightBush{0.34f, 0.56f, 0.24f, 1.0f};
constexpr glm::vec4 kStone{0.66f, 0.65f, 0.62f, 1.0f};

// The cylinder primitive is 1 m across and 2 m tall, centred on its middle.
MeshInstance Disc(float radius, float top, float thickness, const glm::vec4& color) {
    glm::mat4 world = glm::translate(glm::mat4(1.0f), {0.0f, top - thickness * 0.5f, 0.0f});
    world = glm::scale(world, {radius * 2.0f, thickness * 0.5f, radius * 2.0f});
    return {PrimitiveKind::Cylinder, world, color};
}

MeshInstance Blob(PrimitiveKind kind, glm::vec3 at, glm::vec3 size, const glm::vec4& color) {
    return {kind, glm::scale(glm::translate(glm::mat4(1.0f), at), size), color};
}

// A point on the ground at `radius` and `degrees` round from the model's front (+Z).
glm::vec3 OnRing(float radius, float degrees, float height) {
    const float a = glm::radians(degrees);
    return {std::sin(a) * radius, height, std::cos(a) * radius};
}

}  // namespace

float PictureIsland::FootprintRadius(std::span<const MeshInstance> model) {
    float radius = 0.5f;
    for (const MeshInstance& mesh : model) {
        // The corners of the box round every primitive (cylinders and capsules are 2 m tall).
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 local(corner & 1 ? 0.5f : -0.5f, corner & 2 ? 1.0f : -1.0f, corner & 4 ? 0.5f : -0.5f);
            const glm::vec3 p(mesh.world * glm::vec4(local, 1.0f));
            radius = std::max(radius, std::sqrt(p.x * p.x + p.z * p.z));
        }
    }
    return radius;
}

std::vector<MeshInstance> PictureIsland::Around(std::span<const MeshInstance> model, float viewYawDegrees) {
    const float footprint = FootprintRadius(model);
    const float island = footprint * 1.22f + 0.35f;
    const float depth = std::max(0.6f, island * 0.18f);
    std::vector<MeshInstance> ground{
        Disc(island, 0.0f, 0.12f, kGrass),
        Disc(island * 1.015f, -0.1f, 0.2f, kGrassEdge),
        Disc(island * 0.97f, -0.28f, depth * 0.55f, kEarth),
        Disc(island * 0.82f, -0.28f - depth * 0.5f, depth * 0.6f, kDeepEarth),
        Disc(footprint * 0.92f, 0.015f, 0.02f, kShadow),
    };
    // Bushes and stones between the model and the shore, at angles from the side the picture
    // is taken from: the bushes stand at the sides and behind, so they never hide the model.
    const float ring = 0.5f * (footprint + island) + 0.1f;
    const float bush = std::clamp(island * 0.15f, 0.3f, 1.4f);
    struct Decoration {
        float degrees;
        float size;
        PrimitiveKind kind;
        glm::vec4 color;
    };
    const Decoration decorations[] = {
        {-95.0f, 1.0f, PrimitiveKind::Sphere, kBush},       {-77.0f, 0.7f, PrimitiveKind::Sphere, kLightBush},
        {90.0f, 0.9f, PrimitiveKind::Sphere, kBush},        {115.0f, 0.6f, PrimitiveKind::Sphere, kLightBush},
        {-145.0f, 0.8f, PrimitiveKind::Sphere, kLightBush}, {60.0f, 0.45f, PrimitiveKind::Box, kStone},
        {-50.0f, 0.4f, PrimitiveKind::Box, kStone},         {165.0f, 0.5f, PrimitiveKind::Box, kStone},
    };
    for (Decoration d : decorations) {
        d.degrees += viewYawDegrees;
        const float s = bush * d.size;
        if (d.kind == PrimitiveKind::Sphere) {
            // A bush of three balls, the smaller two leaning on the first.
            const glm::vec3 at = OnRing(ring, d.degrees, s * 0.35f);
            ground.push_back(Blob(d.kind, at, {s * 1.2f, s, s * 1.2f}, d.color));
            ground.push_back(
                Blob(d.kind, at + OnRing(s * 0.55f, d.degrees + 70.0f, -s * 0.12f), glm::vec3(s * 0.7f), d.color));
            ground.push_back(
                Blob(d.kind, at + OnRing(s * 0.5f, d.degrees - 80.0f, -s * 0.18f), glm::vec3(s * 0.6f), kLightBush));
        } else {
            glm::mat4 world = glm::translate(glm::mat4(1.0f), OnRing(ring, d.degrees, s * 0.2f));
            world = glm::rotate(world, glm::radians(d.degrees * 1.7f), {0.0f, 1.0f, 0.0f});
            ground.push_back({d.kind, glm::scale(world, {s, s * 0.6f, s * 0.8f}), d.color});
        }
    }
    return ground;
}

}  // namespace UI::Icons
