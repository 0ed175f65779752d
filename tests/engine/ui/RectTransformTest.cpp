/*
 * Checks the path from anchors, pivot and size to a rectangle in canvas units, and from there
 * through the canvas scale to screen pixels. Y grows downwards, with the origin at the top-left
 * corner. Rectangles are read straight after the screen size, a scale or a canvas setting changes,
 * without stepping the world, so they have to reflect the present values. The last case builds the
 * same kind of tree from JSON and checks that bad data leaves nothing behind.
 */
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/scene/SceneBuilder.h"

using namespace Engine;

namespace {

void ExpectRect(const UiRect& r, glm::vec2 min, glm::vec2 max) {
    EXPECT_NEAR(r.min.x, min.x, 1e-3);
    EXPECT_NEAR(r.min.y, min.y, 1e-3);
    EXPECT_NEAR(r.max.x, max.x, 1e-3);
    EXPECT_NEAR(r.max.y, max.y, 1e-3);
}

TEST(Canvas, ScalesTheReferenceResolutionByMatchingWidthAndHeightHalfway) {
    World world;
    Canvas& canvas = UiTest::MakeCanvas(world, {540, 960});
    EXPECT_NEAR(canvas.ScaleFactor(), 0.5f, 1e-6);
    // The canvas size is the screen size divided by the scale: 540 / 0.5 = 1080 and 960 / 0.5 =
    // 1920.
    ExpectRect(canvas.CanvasRect(), {0, 0}, {1080, 1920});

    Canvas::SetScreenSize(world, {1080, 1080});  // square: between fitting width (1) and height (0.5625)
    // Half way is meant on a logarithmic scale: the square root of 1 × 0.5625 is 0.75, where a
    // plain average would give 0.78125.
    EXPECT_NEAR(canvas.ScaleFactor(), 0.75f, 1e-6);
    canvas.matchWidthOrHeight = 0.0f;
    EXPECT_NEAR(canvas.ScaleFactor(), 1.0f, 1e-6);
    canvas.matchWidthOrHeight = 1.0f;
    EXPECT_NEAR(canvas.ScaleFactor(), 0.5625f, 1e-6);
}

TEST(RectTransform, AnchoredRectsFollowTheWindowAtTwoSizes) {
    World world;
    Canvas& canvas = UiTest::MakeCanvas(world, {540, 960});
    // A 200 × 100 badge pinned 20 units in from the top-right corner.
    RectTransform& badge =
        UiTest::MakeRect(world, canvas.Object(), "Badge", {1, 0}, {1, 0}, {-20, 20}, {200, 100}, {1, 0});
    // A bar stretched across the bottom with 40 units of margin on each side, 150 tall.
    RectTransform& bar =
        UiTest::MakeRect(world, canvas.Object(), "Bar", {0, 1}, {1, 1}, {0, -40}, {-80, 150}, {0.5f, 1});

    // The anchor is the corner (1080, 0), so the pivot, the badge's own top-right corner, lies at
    // (1060, 20). From there it reaches 200 to the left and 100 down.
    ExpectRect(badge.WorldRect(), {860, 20}, {1060, 120});
    ExpectRect(badge.ScreenRect(), {430, 10}, {530, 60});
    // Stretched anchors add the size to the parent's width: 1080 - 80 = 1000. The bottom edge is
    // at 1920 - 40 = 1880, so the bar is 40..1040 × 1730..1880 in canvas units and half of that on
    // screen.
    ExpectRect(bar.ScreenRect(), {20, 865}, {520, 940});

    Canvas::SetScreenSize(world, {1080, 1080});  // scale 0.75, canvas 1440 × 1440
    // The pivot is now at (1420, 20) in canvas units, so the left edge is (1420 - 200) × 0.75 =
    // 915.
    ExpectRect(badge.ScreenRect(), {915, 15}, {1065, 90});
    ExpectRect(bar.WorldRect(), {40, 1250}, {1400, 1400});
    ExpectRect(bar.ScreenRect(), {30, 937.5f}, {1050, 1050});
}

TEST(RectTransform, ChildrenLieInTheirParentsRectAndFollowItsScale) {
    World world;
    Canvas& canvas = UiTest::MakeCanvas(world, {1080, 1920});
    RectTransform& panel =
        UiTest::MakeRect(world, canvas.Object(), "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});
    RectTransform& inner = UiTest::MakeRect(world, panel.Object(), "Inner", {0, 0}, {1, 1}, {0, 0}, {-20, -20});
    // The panel is 340..740 × 860..1060, and a size of -20 between stretched anchors leaves 10
    // units free on each side.
    ExpectRect(inner.WorldRect(), {350, 870}, {730, 1050});

    panel.GetTransform().SetLocalScale({2, 2, 1});  // about the panel's pivot, its centre
    ExpectRect(panel.WorldRect(), {140, 760}, {940, 1160});
    // The margin doubles with the panel: 10 units become 20, so the left edge is 140 + 20 = 160.
    ExpectRect(inner.WorldRect(), {160, 780}, {920, 1140});
    EXPECT_TRUE(inner.ContainsScreenPoint({165, 785}));
    // x = 150 is inside the scaled panel but left of the inner rectangle, which starts at 160.
    EXPECT_FALSE(inner.ContainsScreenPoint({150, 785}));
}

TEST(RectTransform, SetScreenPositionPutsThePivotUnderThePoint) {
    World world;
    Canvas& canvas = UiTest::MakeCanvas(world, {540, 960});
    RectTransform& area = UiTest::MakeRect(world, canvas.Object(), "Area", {0, 0.5f}, {1, 1}, {0, 0}, {0, 0});
    RectTransform& card =
        UiTest::MakeRect(world, area.Object(), "Card", {0.2f, 0.3f}, {0.2f, 0.3f}, {5, 5}, {100, 150});
    // With the canvas scale of 0.5 the card is drawn at 0.75 of its size. SetScreenPosition has to
    // undo both scales and the card's anchors, or reading the position back would not give the
    // same point.
    area.GetTransform().SetLocalScale({1.5f, 1.5f, 1});
    card.SetScreenPosition({300, 700});
    const glm::vec2 p = card.ScreenPosition();
    EXPECT_NEAR(p.x, 300, 1e-3);
    EXPECT_NEAR(p.y, 700, 1e-3);
    EXPECT_TRUE(card.ContainsScreenPoint({300, 700}));
}

TEST(RectTransform, ScreensAreBuiltFromDataFiles) {
    World world;
    Canvas::SetScreenSize(world, {540, 960});
    const Json scene = Json::parse(R"({ "objects": [
      { "name": "MainCanvas", "tag": "MainCanvas",
        "components": [ { "type": "Engine.UI.Canvas" }, { "type": "Engine.UI.GraphicRaycaster" } ],
        "children": [
          { "name": "TankIcon", "components": [
              { "type": "Engine.UI.RectTransform",
                "fields": { "anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [100, 100], "sizeDelta": [120, 120] } },
              { "type": "Engine.UI.Image", "fields": { "sprite": "ui/Arrow", "color": "#ffffff" } } ] } ] } ] })");
    // The second argument names the source in error messages, as the check for broken.json below
    // relies on.
    SceneBuilder(world).BuildScene(scene, "screen.json");
    SceneObject* icon = world.FindByName("TankIcon");
    ASSERT_NE(icon, nullptr);
    // The icon is centred on (100, 100) and 120 wide, so it spans 40..160 in canvas units and
    // 20..80 at a scale of 0.5.
    ExpectRect(icon->GetComponent<RectTransform>()->ScreenRect(), {20, 20}, {80, 80});
    ASSERT_NE(icon->GetComponent<Image>()->sprite.Get(), nullptr);
    EXPECT_EQ(icon->GetComponent<Image>()->sprite.Get()->name, "ui/Arrow");

    const Json bad = Json::parse(R"({ "objects": [ { "name": "Broken", "components": [
        { "type": "Engine.UI.Image", "fields": { "sprite": "icon/Dragon" } } ] } ] })");
    try {
        SceneBuilder(world).BuildScene(bad, "broken.json");
        FAIL() << "an unknown sprite must fail";
    } catch (const DataError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("broken.json"), std::string::npos) << message;
        EXPECT_NE(message.find("icon/Dragon"), std::string::npos) << message;
    }
    // The object was listed before its faulty component, yet it must not stay in the world after
    // the failed build.
    EXPECT_EQ(world.FindByName("Broken"), nullptr);
}

}  // namespace
