/*
 * Collects the interface's triangles in one vertex array, with batches that mark runs of it by
 * texture. A rectangle becomes a quad and a quad becomes two triangles, so AddTriangle is the one
 * place where vertices and batches grow together.
 */
#include "engine/ui/UiDrawList.h"

#include <cmath>

namespace Engine {

void UiDrawList::AddTriangle(UiTextureKey texture, const UiVertex& a, const UiVertex& b, const UiVertex& c) {
    // Only the last batch can grow: textures A, B, A give three batches, since joining the two A
    // runs would change what lies on top.
    if (batches.empty() || batches.back().texture != texture) {
        batches.push_back({texture, static_cast<std::uint32_t>(vertices.size()), 0});
    }
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
    batches.back().vertexCount += 3;
}

void UiDrawList::AddQuad(UiTextureKey texture, const UiVertex& tl, const UiVertex& tr, const UiVertex& br,
                         const UiVertex& bl) {
    AddTriangle(texture, tl, tr, br);
    AddTriangle(texture, tl, br, bl);
}

void UiDrawList::AddRect(UiTextureKey texture, const UiRect& rect, const UiRect& uv, glm::u8vec4 color) {
    AddQuad(texture, {rect.min, uv.min, color}, {{rect.max.x, rect.min.y}, {uv.max.x, uv.min.y}, color},
            {rect.max, uv.max, color}, {{rect.min.x, rect.max.y}, {uv.min.x, uv.max.y}, color});
}

double UiDrawList::CoveredArea() const {
    double area = 0.0;
    for (std::size_t i = 0; i + 2 < vertices.size(); i += 3) {
        const glm::vec2 a = vertices[i].position, b = vertices[i + 1].position, c = vertices[i + 2].position;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5;
    }
    return area;
}

glm::u8vec4 ToColor8(const glm::vec4& color) {
    // Adding 0.5 makes the truncating conversion round to nearest: 0.5 gives 127.5 + 0.5 = 128,
    // and 1.0 gives 255.5, cut to 255.
    const glm::vec4 c = glm::clamp(color, 0.0f, 1.0f) * 255.0f + 0.5f;
    return glm::u8vec4(c);
}

}  // namespace Engine
