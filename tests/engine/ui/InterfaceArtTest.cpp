/*
 * Measures the baked interface sprites by counting alpha values inside each one's atlas cell, and
 * writes the whole atlas out as a picture. StatsOf tallies the pixels a sprite's uv rectangle
 * covers, and the first test compares those tallies with what a crisp or a soft shape must show.
 * Both tests read the one atlas held by the process-wide SpriteLibrary and change nothing in it.
 * The second test checks just that the PNG could be saved.
 */
#include "engine/ui/InterfaceArt.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/render/PixelImage.h"

using namespace Engine;

namespace {

// Alpha 255, 0 and anything between go to opaque, clear and partial, so the three add up to the
// cell's area. edge counts the border pixels and clearEdge those of them with alpha 0.
struct CellStats {
    int opaque = 0, partial = 0, clear = 0, clearEdge = 0, edge = 0;
    std::set<int> alphas;
};

CellStats StatsOf(const Sprite& sprite) {
    const UiBitmap& atlas = SpriteLibrary::Instance().Atlas();
    const glm::ivec2 min(sprite.uv.min * float(atlas.width) + 0.5f), max(sprite.uv.max * float(atlas.height) + 0.5f);
    CellStats s;
    for (int y = min.y; y < max.y; ++y) {
        for (int x = min.x; x < max.x; ++x) {
            const int a = atlas.At(x, y)[3];
            s.alphas.insert(a);
            (a == 255 ? s.opaque : a == 0 ? s.clear : s.partial) += 1;
            // One condition for all four sides counts a corner once: a 10 × 10 cell has 36 edge
            // pixels, not 40.
            if (x == min.x || y == min.y || x == max.x - 1 || y == max.y - 1) {
                ++s.edge;
                s.clearEdge += a == 0 ? 1 : 0;
            }
        }
    }
    return s;
}

// Glyphs are crisp: solid inside, clear outside, smoothed over a thin rim only. Soft pieces
// fade through many steps. Every piece keeps its square's edge clear.
TEST(InterfaceArt, EveryPieceIsDrawnCrispOrSoftAsMeant) {
    struct Case {
        const char* name;
        bool soft;
    };
    const Case cases[] = {{"ui/Energy", false}, {"ui/Button", false}, {"ui/PanelOutline", false}, {"ui/Glow", true},
                          {"ui/Ray", true},     {"ui/Trail", true},   {"ui/Spark", true},         {"ui/Lock", false},
                          {"ui/Back", false},   {"ui/Pause", false},  {"ui/Settings", false},     {"ui/Shop", false},
                          {"ui/Check", false},  {"ui/Plus", false}};
    // A piece added to the art without a row in this table fails here, so none goes unmeasured.
    ASSERT_EQ(InterfaceArt::Entries().size(), std::size(cases));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Sprite* sprite = SpriteLibrary::Instance().Find(c.name);
        ASSERT_NE(sprite, nullptr);
        const CellStats s = StatsOf(*sprite);
        const int area = s.opaque + s.partial + s.clear;
        EXPECT_EQ(s.clearEdge, s.edge);
        if (c.soft) {
            EXPECT_GT(s.alphas.size(), 100u) << "a soft piece fades smoothly";
            EXPECT_GT(s.partial, area / 10);
        } else {
            EXPECT_GT(s.opaque, area / 10);
            EXPECT_GT(s.clear, area / 20);
            // Integer division: 1000 opaque pixels allow at most 249 partial ones.
            EXPECT_LT(s.partial, s.opaque / 4) << "edges are smoothed over a pixel or so";
        }
    }
    EXPECT_EQ(SpriteLibrary::Instance().Find("ui/Glow")->pixelSize, glm::vec2(2 * SpriteLibrary::kCellSize - 2));
    EXPECT_EQ(SpriteLibrary::Instance().Find("ui/Button")->border, glm::vec4(34, 34, 34, 42));
}

// The whole atlas, saved to the build folder for a look by eye.
TEST(InterfaceArt, AtlasForReview) {
    const UiBitmap& atlas = SpriteLibrary::Instance().Atlas();
    PixelImage image;
    image.width = atlas.width;
    image.height = atlas.height;
    // Rows are appended from the atlas's last to its first, so the image starts with the atlas's
    // last row.
    for (int y = atlas.height - 1; y >= 0; --y) {
        for (int x = 0; x < atlas.width; ++x) {
            const std::uint8_t* p = atlas.At(x, y);
            const float a = p[3] / 255.0f;
            const std::uint8_t back = ((x / 16 + y / 16) % 2) ? 70 : 100;  // a checker shows the clear parts
            // The colour is blended by its alpha and then truncated: white at alpha 128 over 100
            // gives 128 + 49.8, stored as 177.
            for (int i = 0; i < 3; ++i) image.rgba.push_back(std::uint8_t(float(p[i]) * a + float(back) * (1 - a)));
            image.rgba.push_back(255);
        }
    }
    std::string error;
    EXPECT_TRUE(image.SavePng(std::string(SIEGEDROP_BINARY_DIR) + "/sprite_atlas.png", error)) << error;
}

}  // namespace
