#pragma once

#include <gtest/gtest.h>

#include "engine/ui/SpriteLibrary.h"

namespace Testing {

// A baked sprite is a real drawing inside its own cell of the atlas: neither nearly empty nor
// filling the cell, with a clear edge so that filtering never blends in a neighbour.
inline void ExpectDrawnIntoItsCell(const char* name) {
    SCOPED_TRACE(name);
    const Engine::SpriteLibrary& library = Engine::SpriteLibrary::Instance();
    const Engine::Sprite* sprite = library.Find(name);
    ASSERT_NE(sprite, nullptr);
    const Engine::UiBitmap& atlas = library.Atlas();
    const glm::ivec2 min(sprite->uv.min * float(atlas.width)), max(sprite->uv.max * float(atlas.height));
    int opaque = 0, clearEdge = 0, edge = 0;
    for (int y = min.y; y < max.y; ++y) {
        for (int x = min.x; x < max.x; ++x) {
            const std::uint8_t a = atlas.At(x, y)[3];
            if (a > 200) ++opaque;
            if (x == min.x || y == min.y) {
                ++edge;
                if (a == 0) ++clearEdge;
            }
        }
    }
    const int area = (max.x - min.x) * (max.y - min.y);
    EXPECT_GT(opaque, area / 10) << "the drawing is nearly empty";
    EXPECT_LT(opaque, area) << "the drawing fills its whole cell";
    EXPECT_EQ(clearEdge, edge) << "the cell's edge must stay clear so neighbours do not bleed";
}

}  // namespace Testing
