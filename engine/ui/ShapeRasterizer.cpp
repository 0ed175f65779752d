/*
 * Turns shapes into pixels by asking, at each pixel's centre, how far away the shape's edge is.
 * Circle, Ring, RoundRect, Line, Polygon and Shape supply a box and a signed distance to Fill,
 * which converts the distance to coverage and passes it to Blend. Soft takes the coverage straight
 * from its function instead. Later shapes go over earlier ones, so the order of calls decides what
 * shows on top.
 */
#include "engine/ui/ShapeRasterizer.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 pa = p - a, ba = b - a;
    const float len2 = glm::dot(ba, ba);
    // A segment of no length would divide by zero; h = 0 then measures to point a, so such a line
    // becomes a round dot.
    const float h = len2 > 0 ? std::clamp(glm::dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(pa - ba * h);
}

}  // namespace

template <class Distance>
void ShapeRasterizer::Fill(glm::vec2 min, glm::vec2 max, const glm::vec4& color, Distance distance) {
    const float pixel = 1.0f / float(size_);
    // One pixel more on each side takes in the soft edge just outside the box; the limits 0 and
    // size_ cut shapes off at the cell's border.
    const int x0 = std::max(0, int(std::floor(min.x * size_)) - 1);
    const int y0 = std::max(0, int(std::floor(min.y * size_)) - 1);
    const int x1 = std::min(size_, int(std::ceil(max.x * size_)) + 1);
    const int y1 = std::min(size_, int(std::ceil(max.y * size_)) + 1);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const glm::vec2 p((float(x) + 0.5f) * pixel, (float(y) + 0.5f) * pixel);
            // Full from half a pixel inside the edge, none from half a pixel outside. In a
            // 100-pixel cell, a centre 0.0025 inside gives 0.5 + 0.25 = 0.75.
            const float coverage = std::clamp(0.5f - distance(p) / pixel, 0.0f, 1.0f);
            if (coverage > 0) Blend(origin_.x + x, origin_.y + y, color, coverage);
        }
    }
}

void ShapeRasterizer::Blend(int x, int y, const glm::vec4& color, float coverage) {
    if (x < 0 || y < 0 || x >= target_.width || y >= target_.height) return;
    std::uint8_t* d = target_.At(x, y);
    const float srcA = color.w * coverage;
    const float dstA = d[3] / 255.0f;
    const float outA = srcA + dstA * (1.0f - srcA);
    if (outA <= 0) return;
    for (int i = 0; i < 3; ++i) {
        const float dst = d[i] / 255.0f;
        // Colours are stored without alpha multiplied in, hence the division by outA. Half-covered
        // white over opaque black gives 0.5, stored as 128; over a clear pixel the colour stays
        // full white and only alpha is half.
        const float out = (color[i] * srcA + dst * dstA * (1.0f - srcA)) / outA;
        d[i] = static_cast<std::uint8_t>(std::clamp(out, 0.0f, 1.0f) * 255.0f + 0.5f);
    }
    d[3] = static_cast<std::uint8_t>(std::clamp(outA, 0.0f, 1.0f) * 255.0f + 0.5f);
}

void ShapeRasterizer::Circle(glm::vec2 center, float radius, const glm::vec4& color) {
    Fill(center - radius, center + radius, color, [=](glm::vec2 p) { return glm::length(p - center) - radius; });
}

void ShapeRasterizer::Ring(glm::vec2 center, float radius, float width, const glm::vec4& color) {
    // The band is measured from its middle line, so radius is the outer edge: radius 0.5 and width
    // 0.1 paint from 0.4 to 0.5.
    const float mid = radius - width * 0.5f;
    Fill(center - radius, center + radius, color,
         [=](glm::vec2 p) { return std::abs(glm::length(p - center) - mid) - width * 0.5f; });
}

void ShapeRasterizer::RoundRect(glm::vec2 min, glm::vec2 max, float radius, const glm::vec4& color) {
    const glm::vec2 center = (min + max) * 0.5f;
    const glm::vec2 half = (max - min) * 0.5f;
    radius = std::min({radius, half.x, half.y});
    Fill(min, max, color, [=](glm::vec2 p) {
        // Where both parts of q are positive, their length gives the round corner; elsewhere the
        // larger part gives the distance to a straight side.
        const glm::vec2 q = glm::abs(p - center) - half + radius;
        return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - radius;
    });
}

void ShapeRasterizer::Line(glm::vec2 a, glm::vec2 b, float width, const glm::vec4& color) {
    const float r = width * 0.5f;
    Fill(glm::min(a, b) - r, glm::max(a, b) + r, color, [=](glm::vec2 p) { return SegmentDistance(p, a, b) - r; });
}

void ShapeRasterizer::Polygon(const std::vector<glm::vec2>& points, const glm::vec4& color) {
    if (points.size() < 3) return;
    glm::vec2 min = points[0], max = points[0];
    for (glm::vec2 p : points) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    Fill(min, max, color, [&points](glm::vec2 p) { return PolygonDistance(points, p); });
}

float ShapeRasterizer::PolygonDistance(const std::vector<glm::vec2>& points, glm::vec2 p) {
    if (points.empty()) return 1e9f;
    float best = 1e9f;
    bool inside = false;
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const glm::vec2 a = points[i], b = points[j];
        best = std::min(best, SegmentDistance(p, a, b));
        // Each edge crossed to the right of p flips inside. Testing > on both ends counts a shared
        // corner once and skips level edges, which would divide by zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside ? -best : best;
}

void ShapeRasterizer::Shape(glm::vec2 min, glm::vec2 max, const glm::vec4& color,
                            const std::function<float(glm::vec2)>& distance) {
    Fill(min, max, color, distance);
}

void ShapeRasterizer::Soft(glm::vec2 min, glm::vec2 max, const glm::vec4& color,
                           const std::function<float(glm::vec2)>& share) {
    // No extra pixel here, unlike Fill: the function alone fades the shape.
    const float pixel = 1.0f / float(size_);
    const int x0 = std::max(0, int(std::floor(min.x * size_)));
    const int y0 = std::max(0, int(std::floor(min.y * size_)));
    const int x1 = std::min(size_, int(std::ceil(max.x * size_)));
    const int y1 = std::min(size_, int(std::ceil(max.y * size_)));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const float coverage =
                std::clamp(share({(float(x) + 0.5f) * pixel, (float(y) + 0.5f) * pixel}), 0.0f, 1.0f);
            if (coverage > 0) Blend(origin_.x + x, origin_.y + y, color, coverage);
        }
    }
}

}  // namespace Engine
