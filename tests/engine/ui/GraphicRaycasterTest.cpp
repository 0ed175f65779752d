/*
 * Casts points into a small tree of overlapping graphics and checks which are hit and in what
 * order. One raycaster answers for its own canvas, and the event system's RaycastAll joins the
 * answers of all canvases by sort order. The draw list is built from the same tree, because what
 * is drawn last has to be hit first.
 */
#include "engine/ui/GraphicRaycaster.h"

#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawListBuilder.h"
#include "engine/ui/UiEventSystem.h"

using namespace Engine;

namespace {

std::vector<std::string> Names(const std::vector<Graphic*>& hits) {
    std::vector<std::string> names;
    for (Graphic* g : hits) names.push_back(g->Object().Name());
    return names;
}

struct GraphicRaycasterTest : ::testing::Test {
    World world;
    Canvas& canvas = UiTest::MakeCanvas(world, {1080, 1920});
    GraphicRaycaster& raycaster = *canvas.Object().GetComponent<GraphicRaycaster>();
    // A panel with two overlapping cards; the second card is the later sibling and has a
    // label child.
    Image& panel = UiTest::MakeImage(world, canvas.Object(), "Panel", {500, 500}, {600, 600});
    // Positions count from the parent's top-left corner: the panel starts at 200, so a centre at
    // 250 with a width of 200 gives 350..550.
    Image& first = UiTest::MakeImage(world, panel.Object(), "First", {250, 300}, {200, 200});
    Image& second = UiTest::MakeImage(world, panel.Object(), "Second", {350, 300}, {200, 200});
    // Anchors from (0, 0) to (1, 1) with no extra size make the label cover exactly the area of
    // Second.
    Text& label =
        UiTest::MakeRect(world, second.Object(), "Label", {0, 0}, {1, 1}, {0, 0}, {0, 0}).Object().AddComponent<Text>();
    // Panel spans 200..800; First 350..550 × 400..600 and Second 450..650 × 400..600 in canvas units.
};

TEST_F(GraphicRaycasterTest, ReturnsTheTopmostGraphicFirst) {
    EXPECT_EQ(Names(raycaster.Raycast({500, 500})), (std::vector<std::string>{"Label", "Second", "First", "Panel"}));
    // x = 400 lies in First only, since Second begins at 450; (250, 250) lies in neither card.
    EXPECT_EQ(Names(raycaster.Raycast({400, 500})), (std::vector<std::string>{"First", "Panel"}));
    EXPECT_EQ(Names(raycaster.Raycast({250, 250})), (std::vector<std::string>{"Panel"}));
    EXPECT_TRUE(raycaster.Raycast({100, 100}).empty());
}

TEST_F(GraphicRaycasterTest, SkipsGraphicsThatAreNotTargetsOrNotShown) {
    label.raycastTarget = false;
    EXPECT_EQ(Names(raycaster.Raycast({500, 500})), (std::vector<std::string>{"Second", "First", "Panel"}));
    second.SetEnabled(false);
    EXPECT_EQ(Names(raycaster.Raycast({500, 500})), (std::vector<std::string>{"First", "Panel"}));
    second.SetEnabled(true);
    second.Object().SetActive(false);  // its children go with it
    // The label is a target again, so its absence from the next result is due to its inactive
    // parent alone.
    label.raycastTarget = true;
    EXPECT_EQ(Names(raycaster.Raycast({500, 500})), (std::vector<std::string>{"First", "Panel"}));
    panel.Object().SetActive(false);
    EXPECT_TRUE(raycaster.Raycast({500, 500}).empty());
}

TEST_F(GraphicRaycasterTest, HitOrderIsTheReverseOfDrawingOrder) {
    // The label needs text here, or it would have no glyphs to draw.
    label.SetText("Tank");
    UiDrawList list;
    UiDrawListBuilder::Build(world, list);
    ASSERT_GE(list.batches.size(), 2u);
    // Panel, First, Second (white quads) come before the label's glyphs.
    EXPECT_EQ(list.batches.front().texture, UiTextureKey::White);
    // Three quads of six vertices each share one batch, so First starts at vertex 6 and Second at
    // vertex 12. The x values below are the cards' left edges.
    EXPECT_EQ(list.batches.front().vertexCount, 18u);
    EXPECT_EQ(list.batches.back().texture, UiTextureKey::Font);
    EXPECT_NEAR(list.vertices[6].position.x, 350.0f, 1e-3);   // First
    EXPECT_NEAR(list.vertices[12].position.x, 450.0f, 1e-3);  // Second
}

TEST_F(GraphicRaycasterTest, CanvasesOfHigherSortOrderAreHitFirst) {
    // The last argument is the sort order. The popup covers 450..550 on both axes, so the point
    // hits it and the four graphics of the lower canvas, five in all.
    Canvas& popup = UiTest::MakeCanvas(world, {1080, 1920}, 5);
    UiTest::MakeImage(world, popup.Object(), "Popup", {500, 500}, {100, 100});
    const auto hits = UiEventSystem::RaycastAll(world, {500, 500});
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front()->Object().Name(), "Popup");
    EXPECT_EQ(hits.size(), 5u);
    // Without its raycaster the whole popup canvas drops out of the result, though it is still
    // shown.
    popup.Object().GetComponent<GraphicRaycaster>()->SetEnabled(false);
    EXPECT_EQ(UiEventSystem::RaycastAll(world, {500, 500}).front()->Object().Name(), "Label");
}

}  // namespace
