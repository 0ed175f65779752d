/*
 * Checks how text becomes lines and glyph quads, first through TextLayout::Build alone and then
 * through a Text label filling a draw list. Build takes the string, a rect and settings for size,
 * wrapping and alignment; the label adds its font size and the canvas scale. Glyph measures come
 * from the shared FontAtlas, so the fixture skips each test when that is not loaded.
 */
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include "support/MachineSkip.h"

#include "UiTestScene.h"
#include "engine/ui/FontAtlas.h"
#include "engine/ui/TextLayout.h"

using namespace Engine;

namespace {

struct TextTest : ::testing::Test {
    void SetUp() override {
        if (!FontAtlas::Instance().Loaded()) SKIP_UNLESS_CI() << FontAtlas::Instance().Error();
    }
};

TEST_F(TextTest, WrapsAtSpacesToTheRectWidth) {
    TextLayout::Settings settings;
    settings.pixelSize = 40;
    const UiRect narrow{{0, 0}, {260, 400}};
    const auto result = TextLayout::Build("Not enough money to buy", narrow, settings);
    ASSERT_GE(result.lines.size(), 2u);
    for (const auto& line : result.lines) {
        EXPECT_FALSE(line.empty());
        EXPECT_NE(line.front(), U' ');
        EXPECT_NE(line.back(), U' ');
    }
    // The rect ends at 260; two units of slack allow for a glyph's quad reaching slightly past its
    // advance.
    for (const auto& quad : result.quads) EXPECT_LE(quad.position.max.x, 262.0f);
    // Without wrapping, a line too long for the rect stays whole, but a newline in the text still
    // starts another.
    settings.wrap = false;
    EXPECT_EQ(TextLayout::Build("Not enough money to buy", narrow, settings).lines.size(), 1u);
    EXPECT_EQ(TextLayout::Build("Lv. 3\nMAX", narrow, settings).lines.size(), 2u);
}

TEST_F(TextTest, AlignsTheBlockInsideTheRect) {
    TextLayout::Settings settings;
    settings.pixelSize = 50;
    const UiRect rect{{100, 100}, {700, 400}};
    settings.alignment = TextAnchor::MiddleCenter;
    const auto centred = TextLayout::Build("150", rect, settings);
    ASSERT_EQ(centred.quads.size(), 3u);
    const float left = centred.quads.front().position.min.x, right = centred.quads.back().position.max.x;
    // The rect spans 100 to 700 across and 100 to 400 down, so its centre is (400, 250). The
    // tolerances are there because quads follow the glyph shapes, not the line box.
    EXPECT_NEAR((left + right) / 2, 400, 4);
    const float top = centred.quads.front().position.min.y, bottom = centred.quads.front().position.max.y;
    EXPECT_NEAR((top + bottom) / 2, 250, 6);

    settings.alignment = TextAnchor::LowerRight;
    const auto corner = TextLayout::Build("150", rect, settings);
    EXPECT_NEAR(corner.quads.back().position.max.x, 700, 4);
    EXPECT_LT(corner.quads.back().position.max.y, 400.5f);
    EXPECT_GT(corner.quads.back().position.max.y, 380);
}

TEST_F(TextTest, LabelsDrawGlyphsFromTheFontAtlasAtTheCanvasScale) {
    World world;
    Canvas& canvas = UiTest::MakeCanvas(world, {540, 960});
    Text& label =
        UiTest::MakeRect(world, canvas.Object(), "Money", {0, 0}, {1, 1}, {0, 0}, {0, 0}).Object().AddComponent<Text>();
    label.SetText("Lv. 12 ÿ");  // Latin-1 is in the atlas; the rest becomes '?'
    label.fontSize = 80;
    UiDrawList half, full;
    // Both lists use the same rect and font size, so only the scale can change the glyphs: 80
    // becomes 40 at half scale.
    label.Populate(half, {{0, 0}, {540, 960}}, 0.5f);
    label.Populate(full, {{0, 0}, {540, 960}}, 1.0f);
    ASSERT_EQ(half.batches.size(), 1u);
    EXPECT_EQ(half.batches[0].texture, UiTextureKey::Font);
    EXPECT_EQ(half.vertices.size(), 6u * 6u);  // "Lv.12ÿ": spaces draw nothing
    const float halfHeight = half.vertices[2].position.y - half.vertices[0].position.y;
    const float fullHeight = full.vertices[2].position.y - full.vertices[0].position.y;
    EXPECT_NEAR(fullHeight, 2 * halfHeight, 0.01f);
    // The byte ff can never begin a UTF-8 character and turns into '?', while the last three bytes
    // form one code point. The literal is split because "\xffb" would be read as a single, longer
    // hex escape.
    EXPECT_EQ(TextLayout::DecodeUtf8("a\xff"
                                     "b\xe2\x82\xac"),
              U"a?b\u20ac");
}

}  // namespace
