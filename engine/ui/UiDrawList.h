#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/ui/UiRect.h"
#include "engine/ui/UiTexture.h"

namespace Engine {

// A vertex of the interface in framebuffer pixels (origin top left).
struct UiVertex {
    glm::vec2 position{0.0f};
    glm::vec2 uv{0.0f};
    glm::u8vec4 color{255};
};

// A run of triangles sharing one texture.
struct UiBatch {
    UiTextureKey texture = UiTextureKey::White;
    std::uint32_t firstVertex = 0;
    std::uint32_t vertexCount = 0;  // a multiple of 3
};

// The triangles of every canvas of a frame, in drawing order: what is drawn later lies on top.
struct UiDrawList {
    std::vector<UiVertex> vertices;
    std::vector<UiBatch> batches;

    void Clear() {
        vertices.clear();
        batches.clear();
    }
    void AddTriangle(UiTextureKey texture, const UiVertex& a, const UiVertex& b, const UiVertex& c);
    // Corners in order top left, top right, bottom right, bottom left.
    void AddQuad(UiTextureKey texture, const UiVertex& tl, const UiVertex& tr, const UiVertex& br, const UiVertex& bl);
    void AddRect(UiTextureKey texture, const UiRect& rect, const UiRect& uv, glm::u8vec4 color);
    // The area the triangles cover, counting overlaps once per triangle (for tests).
    double CoveredArea() const;
};

glm::u8vec4 ToColor8(const glm::vec4& color);

}  // namespace Engine
