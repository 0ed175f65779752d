#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "engine/ui/UiTexture.h"

namespace Engine {

// Paints anti-aliased vector shapes into one cell of a bitmap, blending each over what is
// there. Shape coordinates are 0..1 of the cell (y downwards), so drawings do not depend
// on the cell's size.
class ShapeRasterizer {
public:
    ShapeRasterizer(UiBitmap& target, glm::ivec2 cellOrigin, int cellSize)
        : target_(target), origin_(cellOrigin), size_(cellSize) {}

    void Circle(glm::vec2 center, float radius, const glm::vec4& color);
    void Ring(glm::vec2 center, float radius, float width, const glm::vec4& color);
    void RoundRect(glm::vec2 min, glm::vec2 max, float radius, const glm::vec4& color);
    // A line with round ends.
    void Line(glm::vec2 a, glm::vec2 b, float width, const glm::vec4& color);
    void Polygon(const std::vector<glm::vec2>& points, const glm::vec4& color);
    // Any shape, given by its signed distance (cell units, negative inside) within min..max.
    void Shape(glm::vec2 min, glm::vec2 max, const glm::vec4& color, const std::function<float(glm::vec2)>& distance);
    // A soft shape: the colour blended with the share (0..1) the function gives at each
    // pixel's centre (glows, rays, trails).
    void Soft(glm::vec2 min, glm::vec2 max, const glm::vec4& color, const std::function<float(glm::vec2)>& share);

    // The signed distance from p to a closed polygon's outline (negative inside).
    static float PolygonDistance(const std::vector<glm::vec2>& points, glm::vec2 p);

private:
    // distance(p) is a signed distance in cell units (negative inside).
    template <class Distance>
    void Fill(glm::vec2 min, glm::vec2 max, const glm::vec4& color, Distance distance);
    void Blend(int x, int y, const glm::vec4& color, float coverage);

    UiBitmap& target_;
    glm::ivec2 origin_;
    int size_;
};

}  // namespace Engine
