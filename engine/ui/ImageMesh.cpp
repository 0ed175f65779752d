/*
 * Turns a rectangle, its texture window and the fill settings into geometry appended to a draw
 * list. Image::Populate picks Sliced for bordered sprites and Filled for partial images, and
 * Filled passes the circular case on to Radial. Fills cut positions and texture coordinates by the
 * same share, so the picture is uncovered rather than squeezed; Sliced cuts them separately to
 * hold its borders at a steady size.
 */
#include "engine/ui/ImageMesh.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Engine {

namespace {
constexpr float kPi = 3.14159265358979f;
}

// Only one side shrinks: 200 × 100 at aspect 1 becomes 100 × 100. An empty rect or a ratio of zero
// or less gives rect back unchanged.
UiRect ImageMesh::FitAspect(const UiRect& rect, float aspect) {
    glm::vec2 size = rect.Size();
    if (size.x <= 0 || size.y <= 0 || aspect <= 0) return rect;
    if (size.x / size.y > aspect) {
        size.x = size.y * aspect;
    } else {
        size.y = size.x / aspect;
    }
    const glm::vec2 center = rect.Center();
    return {center - size * 0.5f, center + size * 0.5f};
}

void ImageMesh::Sliced(UiDrawList& list, UiTextureKey texture, const UiRect& rect, const UiRect& uv,
                       const Sprite& sprite, float pixelsPerUnit, glm::u8vec4 color) {
    // Borders are in sprite pixels and uv may cover just part of a texture, so this converts one
    // to the other; pixelSize must be non-zero on both axes.
    const glm::vec2 uvPerPixel = uv.Size() / sprite.pixelSize;
    glm::vec2 lead(sprite.border.x, sprite.border.y);   // left, top
    glm::vec2 trail(sprite.border.z, sprite.border.w);  // right, bottom
    glm::vec2 screenLead = lead * pixelsPerUnit, screenTrail = trail * pixelsPerUnit;
    // A rect smaller than its borders shrinks them evenly instead of folding over.
    for (int axis = 0; axis < 2; ++axis) {
        const float total = screenLead[axis] + screenTrail[axis];
        // Borders of 30 and 10 in a width of 20 are halved to 15 and 5. The texture cuts below
        // keep the full border, so the corner art is squashed, not cropped.
        if (total > rect.Size()[axis] && total > 0) {
            const float k = rect.Size()[axis] / total;
            screenLead[axis] *= k;
            screenTrail[axis] *= k;
        }
    }
    const float xs[4] = {rect.min.x, rect.min.x + screenLead.x, rect.max.x - screenTrail.x, rect.max.x};
    const float ys[4] = {rect.min.y, rect.min.y + screenLead.y, rect.max.y - screenTrail.y, rect.max.y};
    const float us[4] = {uv.min.x, uv.min.x + lead.x * uvPerPixel.x, uv.max.x - trail.x * uvPerPixel.x, uv.max.x};
    const float vs[4] = {uv.min.y, uv.min.y + lead.y * uvPerPixel.y, uv.max.y - trail.y * uvPerPixel.y, uv.max.y};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // Shrunken borders leave no middle, and a side without a border has no strip; such
            // empty pieces are skipped.
            if (xs[col + 1] <= xs[col] || ys[row + 1] <= ys[row]) continue;
            list.AddRect(texture, {{xs[col], ys[row]}, {xs[col + 1], ys[row + 1]}},
                         {{us[col], vs[row]}, {us[col + 1], vs[row + 1]}}, color);
        }
    }
}

void ImageMesh::Filled(UiDrawList& list, UiTextureKey texture, const UiRect& rect, const UiRect& uv, FillMethod method,
                       int origin, bool clockwise, float amount, glm::u8vec4 color) {
    if (amount <= 0.0f) return;
    if (amount >= 1.0f) {
        list.AddRect(texture, rect, uv, color);
        return;
    }
    UiRect r = rect, u = uv;
    switch (method) {
    case FillMethod::Horizontal:
        // For x from 0 to 200 and amount 0.25, the right origin keeps 150 to 200, the left one 0
        // to 50.
        if (origin == 1) {  // from the right
            r.min.x = rect.max.x - rect.Width() * amount;
            u.min.x = uv.max.x - uv.Width() * amount;
        } else {
            r.max.x = rect.min.x + rect.Width() * amount;
            u.max.x = uv.min.x + uv.Width() * amount;
        }
        list.AddRect(texture, r, u, color);
        return;
    case FillMethod::Vertical:
        if (origin == 1) {  // from the top
            // Screen y grows downwards, so the top is min.y and filling from it moves max.y.
            r.max.y = rect.min.y + rect.Height() * amount;
            u.max.y = uv.min.y + uv.Height() * amount;
        } else {
            r.min.y = rect.max.y - rect.Height() * amount;
            u.min.y = uv.max.y - uv.Height() * amount;
        }
        list.AddRect(texture, r, u, color);
        return;
    case FillMethod::Radial360: Radial(list, texture, rect, uv, origin, clockwise, amount, color); return;
    }
}

// Draws a fan of triangles from the centre to points on the rect's edge. Corners inside the sweep
// become points of the fan, since a straight edge between its two ends would cut them off.
void ImageMesh::Radial(UiDrawList& list, UiTextureKey texture, const UiRect& rect, const UiRect& uv, int origin,
                       bool clockwise, float amount, glm::u8vec4 color) {
    // Angles on screen (y downwards): 0 points right, growing angles turn clockwise.
    const float originAngles[4] = {kPi / 2, 0.0f, -kPi / 2, kPi};  // bottom, right, top, left
    const float start = originAngles[std::clamp(origin, 0, 3)];
    const float direction = clockwise ? 1.0f : -1.0f;
    const float sweep = amount * 2 * kPi;

    // The sweep follows the rect's edge, so it passes the corners that lie inside it.
    std::vector<float> offsets{0.0f};
    for (int k = 0; k < 4; ++k) {
        const float corner = kPi / 4 + float(k) * kPi / 2;
        // How far the sweep turns before it meets this corner; adding 4π keeps fmod's input
        // positive. Clockwise from the top, the top right corner comes at π/4, so amount 0.25
        // (sweep π/2) gives offsets 0, π/4, π/2 and two triangles.
        const float offset = std::fmod(direction * (corner - start) + 4 * kPi, 2 * kPi);
        if (offset > 0 && offset < sweep) offsets.push_back(offset);
    }
    std::sort(offsets.begin(), offsets.end());
    // Kept offsets are all below sweep, so appending it after the sort keeps the order.
    offsets.push_back(sweep);

    const glm::vec2 center = rect.Center(), half = rect.Size() * 0.5f;
    auto vertexAt = [&](float angle) {
        const glm::vec2 d(std::cos(angle), std::sin(angle));
        // Dividing by the larger component pushes the direction out to a square: (0.71, 0.71)
        // becomes (1, 1). Scaling by half afterwards puts 45 degrees on the corner at any aspect
        // ratio.
        const glm::vec2 onSquare = d / std::max(std::abs(d.x), std::abs(d.y));
        const glm::vec2 normalized = onSquare * 0.5f + 0.5f;
        return UiVertex{center + onSquare * half, uv.min + uv.Size() * normalized, color};
    };
    const UiVertex middle{center, uv.Center(), color};
    for (std::size_t i = 0; i + 1 < offsets.size(); ++i) {
        list.AddTriangle(texture, middle, vertexAt(start + direction * offsets[i]),
                         vertexAt(start + direction * offsets[i + 1]));
    }
}

}  // namespace Engine
