#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace Engine {

// The unit-sized meshes the low-poly art is built from. Box: 1 m cube; sphere: 1 m across;
// cylinder and capsule: 1 m across and 2 m tall (as the editor's primitives); cone: 1 m
// across the base and 1 m tall, tip up; plane: 1 m square in XZ facing +Y. All are centred
// on the origin.
enum class PrimitiveKind : std::uint8_t { Box, Sphere, Cylinder, Capsule, Cone, Plane };
inline constexpr int kPrimitiveKindCount = 6;

// One primitive drawn this frame. An alpha below 1 puts it in the transparent pass; an alpha
// of 0 draws nothing.
struct MeshInstance {
    PrimitiveKind kind = PrimitiveKind::Box;
    glm::mat4 world{1.0f};
    glm::vec4 color{1.0f};
};

// A polyline of two or more points drawn as a ribbon that faces the camera (laser beams).
struct LineStrip {
    std::vector<glm::vec3> points;
    float width = 0.1f;
    glm::vec4 color{1.0f};
};

// A flat bar standing in the world and facing the camera (building health bars). The fill
// grows from the bar's left edge as seen on screen.
struct WorldBar {
    glm::vec3 center{0.0f};
    glm::vec2 size{1.5f, 0.2f};
    float fill = 1.0f;  // 0..1; values outside are clamped
    glm::vec4 backgroundColor{0.1f, 0.1f, 0.1f, 0.8f};
    glm::vec4 fillColor{0.2f, 0.9f, 0.2f, 1.0f};
};

// A vertex of the 2D overlay, in framebuffer pixels with the origin at the top left.
struct OverlayVertex {
    glm::vec2 position{0.0f};
    glm::vec2 uv{0.0f};
    glm::u8vec4 color{255};
};

// A run of overlay triangles sharing one texture; texture 0 is plain white.
struct OverlayBatch {
    std::uint32_t texture = 0;
    std::uint32_t firstVertex = 0;
    std::uint32_t vertexCount = 0;  // a multiple of 3
};

// A directional light plus a sky/ground hemisphere ambient and distance fog.
struct SceneLighting {
    glm::vec3 lightDirection = glm::normalize(glm::vec3(-0.35f, -1.0f, 0.45f));  // the way light travels
    glm::vec3 lightColor{0.85f, 0.82f, 0.75f};
    glm::vec3 skyAmbient{0.50f, 0.56f, 0.66f};
    glm::vec3 groundAmbient{0.30f, 0.27f, 0.22f};
    glm::vec3 fogColor{0.62f, 0.78f, 0.92f};
    float fogStart = 80.0f;
    float fogEnd = 250.0f;
};

struct RenderStats {
    int drawCalls = 0;
    int meshInstances = 0;
    int particles = 0;
    long long triangles = 0;
};

}  // namespace Engine
