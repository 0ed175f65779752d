/*
 * Has images write their triangles into a draw list and checks the shapes by covered area and by
 * single points, without drawing anything. Populate gets the rectangle and scale directly, so no
 * canvas or layout is needed. Partly filled, sliced and turned images are covered, and the sprite
 * library is checked for the shapes the images use.
 */
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "UiTestScene.h"
#include "engine/ui/SpriteLibrary.h"
#include "support/SpriteChecks.h"

using namespace Engine;

namespace {

const UiRect kBox{{100, 100}, {300, 300}};  // 200 × 200 pixels

// Builds a fresh world for each call, so cases cannot affect one another. The list is returned by
// value and outlives that world.
UiDrawList Fill(FillMethod method, int origin, bool clockwise, float amount) {
    World world;
    SceneObject& object = world.CreateObject("Bar");
    Image& image = object.AddComponent<Image>();
    image.type = ImageType::Filled;
    image.fillMethod = method;
    image.fillOrigin = origin;
    image.fillClockwise = clockwise;
    image.fillAmount = amount;
    UiDrawList list;
    image.Populate(list, kBox, 1.0f);
    return list;
}

struct FillCase {
    const char* name;
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    // The expected covered area as a share of the whole box; the two points below then tell which
    // side is filled, which the area alone cannot show.
    double areaFraction;
    glm::vec2 inside;   // 0..1 of the box, covered
    glm::vec2 outside;  // 0..1 of the box, not covered
};

TEST(Image, FilledGeometryCoversTheFilledPartOnly) {
    // Fractions run from the top-left corner with y downwards. For the first case 0.3 of the width
    // covers x from 100 to 160, so 0.25 (x = 150) is covered and 0.35 (x = 170) is not. In the
    // eighth from the right, the sweep stops at the 45° line to the bottom-right corner: {0.95,
    // 0.8} lies about 34° below the horizontal through the centre and is covered, {0.8, 0.95} lies
    // about 56° below it and is not.
    const FillCase cases[] = {
        {"horizontal from left", FillMethod::Horizontal, 0, true, 0.3f, 0.3, {0.25f, 0.5f}, {0.35f, 0.5f}},
        {"horizontal from right", FillMethod::Horizontal, 1, true, 0.3f, 0.3, {0.75f, 0.5f}, {0.65f, 0.5f}},
        {"vertical from bottom", FillMethod::Vertical, 0, true, 0.25f, 0.25, {0.5f, 0.9f}, {0.5f, 0.7f}},
        {"vertical from top", FillMethod::Vertical, 1, true, 0.25f, 0.25, {0.5f, 0.1f}, {0.5f, 0.3f}},
        // Radial: the sweep starts at the origin's edge and turns the given way.
        {"radial from top clockwise, quarter",
         FillMethod::Radial360,
         2,
         true,
         0.25f,
         0.25,
         {0.75f, 0.25f},
         {0.25f, 0.25f}},
        {"radial from top anticlockwise, quarter",
         FillMethod::Radial360,
         2,
         false,
         0.25f,
         0.25,
         {0.25f, 0.25f},
         {0.75f, 0.25f}},
        {"radial from bottom clockwise, half", FillMethod::Radial360, 0, true, 0.5f, 0.5, {0.25f, 0.5f}, {0.75f, 0.5f}},
        {"radial from right clockwise, eighth",
         FillMethod::Radial360,
         1,
         true,
         0.125f,
         0.125,
         {0.95f, 0.8f},
         {0.8f, 0.95f}},
        {"radial from left, three quarters",
         FillMethod::Radial360,
         3,
         true,
         0.75f,
         0.75,
         {0.75f, 0.75f},
         {0.25f, 0.75f}},
    };
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.name);
        const UiDrawList list = Fill(c.method, c.origin, c.clockwise, c.amount);
        // The box has 40000 square pixels, so a fill of 0.3 must cover 12000, to within one.
        EXPECT_NEAR(list.CoveredArea(), c.areaFraction * 200 * 200, 1.0);
        EXPECT_TRUE(UiTest::Covers(list, kBox.PointAt(c.inside)));
        EXPECT_FALSE(UiTest::Covers(list, kBox.PointAt(c.outside)));
    }
    // At zero no vertices are written at all, not even triangles without area.
    EXPECT_TRUE(Fill(FillMethod::Radial360, 2, true, 0.0f).vertices.empty());
    EXPECT_NEAR(Fill(FillMethod::Radial360, 2, true, 1.0f).CoveredArea(), 200.0 * 200.0, 1.0);
}

TEST(Image, RadialFillGrowsSmoothlyWithTheAmount) {
    double previous = 0.0;
    // Only growth is asked for, because the area of a square does not follow the angle evenly: an
    // 18° wedge beside the top centre covers about 1625 of the 40000 square pixels, not a
    // twentieth of them.
    for (int i = 1; i <= 20; ++i) {
        const double area = Fill(FillMethod::Radial360, 2, true, float(i) / 20).CoveredArea();
        EXPECT_GT(area, previous);
        previous = area;
    }
}

TEST(Image, SlicedPanelKeepsItsCornersWhenStretched) {
    World world;
    Canvas::SetScreenSize(world, {1080, 1920});
    Image& image = world.CreateObject("Panel").AddComponent<Image>();
    image.SetSprite("ui/Panel");
    image.type = ImageType::Sliced;
    UiDrawList list;
    image.Populate(list, {{0, 0}, {600, 200}}, 0.5f);  // border 36 sprite pixels → 18 screen pixels
    // Three by three pieces of two triangles each give 54 vertices. This has to be an ASSERT,
    // since the next lines index into the list.
    ASSERT_EQ(list.vertices.size(), 9u * 6u);
    const Sprite& panel = *SpriteLibrary::Instance().Find("ui/Panel");
    const UiVertex& cornerBottomRight = list.vertices[2];  // first quad: top-left corner piece
    EXPECT_NEAR(cornerBottomRight.position.x, 18.0f, 1e-4);
    EXPECT_NEAR(cornerBottomRight.position.y, 18.0f, 1e-4);
    // The scale shrinks the border on screen only: in the texture the corner piece still takes the
    // full 36 sprite pixels, turned into uv by the sprite's uv width per pixel.
    EXPECT_NEAR(cornerBottomRight.uv.x, panel.uv.min.x + 36.0f * panel.uv.Width() / panel.pixelSize.x, 1e-6);
    EXPECT_NEAR(list.CoveredArea(), 600.0 * 200.0, 1.0);
}

TEST(SpriteLibrary, EveryPlainShapeIsDrawnIntoItsCell) {
    const SpriteLibrary& library = SpriteLibrary::Instance();
    for (const char* name : {"ui/Circle", "ui/Ring", "ui/Panel", "ui/Arrow", "ui/Cross"})
        Testing::ExpectDrawnIntoItsCell(name);
    EXPECT_EQ(library.Find("ui/Dragon"), nullptr);
    // Circle: opaque in the middle, clear in the corners.
    const Sprite& circle = *library.Find("ui/Circle");
    // uv runs from 0 to 1 over the atlas, so multiplying by its size gives the pixel to read.
    const glm::ivec2 centre(circle.uv.Center() * float(SpriteLibrary::kAtlasSize));
    // Six pixels in from the cell's corner is inside the cell but still outside the round shape.
    // Index 3 is the alpha channel.
    const glm::ivec2 corner(circle.uv.min * float(SpriteLibrary::kAtlasSize) + 6.0f);
    EXPECT_EQ(library.Atlas().At(centre.x, centre.y)[3], 255);
    EXPECT_EQ(library.Atlas().At(corner.x, corner.y)[3], 0);
}

// A turn about the screen's normal spins the image; a turn about its vertical axis flips it
// like a card: narrower as it turns, mirrored (never upside down) past a quarter turn.
TEST(Image, TurnsAsSeenFromTheFront) {
    World world;
    SceneObject& object = world.CreateObject("Icon");
    Image& image = object.AddComponent<Image>();
    // The same object is used for every turn. Each call sets the full rotation, so the turns do
    // not add up.
    auto drawn = [&](glm::vec3 euler) {
        object.GetTransform().SetLocalEulerAngles(euler);
        UiDrawList list;
        image.Populate(list, kBox, 1.0f);
        return list;
    };
    const UiDrawList spun = drawn({0, 0, 45});
    EXPECT_NEAR(spun.CoveredArea(), 200.0 * 200.0, 1.0);
    // The half diagonal of the box is about 141, so the turned corner reaches up to y = 59 and
    // covers (200, 70).
    EXPECT_TRUE(UiTest::Covers(spun, {200, 100 - 30}));  // a corner turned up past the box's top edge
    const UiDrawList edgeOn = drawn({0, 90, 0});
    EXPECT_NEAR(edgeOn.CoveredArea(), 0.0, 1.0);
    const UiDrawList sixty = drawn({0, 60, 0});
    // The cosine of 60° is 0.5, so the image is 100 wide and spans x from 150 to 250 at full
    // height. That is why (200, 120) is covered and (120, 200) is not.
    EXPECT_NEAR(sixty.CoveredArea(), 0.5 * 200 * 200, 1.0);
    EXPECT_TRUE(UiTest::Covers(sixty, {200, 120}));
    EXPECT_FALSE(UiTest::Covers(sixty, {120, 200}));
    const UiDrawList mirrored = drawn({0, 180, 0});
    // With an empty list min_element would return the end iterator, which must not be dereferenced
    // below.
    ASSERT_FALSE(mirrored.vertices.empty());
    // The top-left corner of the picture (uv at its top) stays at the top, now on the right.
    const auto topLeft = std::min_element(mirrored.vertices.begin(), mirrored.vertices.end(),
                                          [](auto& a, auto& b) { return a.uv.x + a.uv.y < b.uv.x + b.uv.y; });
    EXPECT_NEAR(topLeft->position.x, 300.0f, 0.01f);
    EXPECT_NEAR(topLeft->position.y, 100.0f, 0.01f);
}

}  // namespace
