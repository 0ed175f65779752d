#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "support/TestWorld.h"

using namespace Engine;

namespace {

struct LayoutGroupTest : ::testing::Test {
    World world;
    Canvas& canvas = UiTest::MakeCanvas(world, {1080, 1920});
    // A 350 × 600 area whose top-left corner is at (100, 200).
    RectTransform& area =
        UiTest::MakeRect(world, canvas.Object(), "Area", {0, 0}, {0, 0}, {100, 200}, {350, 600}, {0, 0});

    std::vector<RectTransform*> AddChildren(int count, glm::vec2 size = {50, 50}) {
        std::vector<RectTransform*> children;
        for (int i = 0; i < count; ++i) {
            children.push_back(&UiTest::MakeRect(world, area.Object(), "Child" + std::to_string(i), {0.5f, 0.5f},
                                                 {0.5f, 0.5f}, {0, 0}, size));
        }
        return children;
    }
    static glm::vec2 TopLeft(const RectTransform* r) { return r->WorldRect().min; }
};

TEST_F(LayoutGroupTest, GridFillsRowsOfAsManyCellsAsTheWidthHolds) {
    auto& grid = area.Object().AddComponent<GridLayoutGroup>();
    grid.cellSize = {100, 120};
    grid.spacing = {10, 20};
    grid.padding = {20, 20, 30, 0};
    auto children = AddChildren(5);
    grid.ForceRebuild();
    // Inner width 310: two columns of 100 with 10 between (a third would need 320).
    const glm::vec2 expected[] = {{120, 230}, {230, 230}, {120, 370}, {230, 370}, {120, 510}};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(TopLeft(children[i]).x, expected[i].x, 1e-3);
        EXPECT_NEAR(TopLeft(children[i]).y, expected[i].y, 1e-3);
        EXPECT_NEAR(children[i]->Size().x, 100, 1e-3);
        EXPECT_NEAR(children[i]->Size().y, 120, 1e-3);
    }

    // Centred, with a fixed count of three columns; inactive children take no cell.
    grid.childAlignment = TextAnchor::UpperCenter;
    grid.constraint = GridConstraint::FixedColumnCount;
    grid.constraintCount = 3;
    children[1]->Object().SetActive(false);
    grid.ForceRebuild();
    // Block 320 wide in 310: starts 5 to the left of the padding.
    EXPECT_NEAR(TopLeft(children[0]).x, 115, 1e-3);
    EXPECT_NEAR(TopLeft(children[2]).x, 225, 1e-3);
    EXPECT_NEAR(TopLeft(children[3]).x, 335, 1e-3);
    EXPECT_NEAR(TopLeft(children[4]).y, 370, 1e-3);
}

TEST_F(LayoutGroupTest, RowKeepsChildSizesAndIsRebuiltAtOnceOnRequest) {
    auto& row = area.Object().AddComponent<HorizontalLayoutGroup>();
    row.spacing = 10;
    row.childAlignment = TextAnchor::MiddleCenter;
    auto children = AddChildren(2, {100, 80});
    row.ForceRebuild();
    // 210 wide in 350: starts at 70; centred vertically in 600.
    EXPECT_NEAR(TopLeft(children[0]).x, 170, 1e-3);
    EXPECT_NEAR(TopLeft(children[1]).x, 280, 1e-3);
    EXPECT_NEAR(TopLeft(children[0]).y, 460, 1e-3);

    RectTransform& third = UiTest::MakeRect(world, area.Object(), "Third", {0, 0}, {0, 0}, {0, 0}, {30, 80});
    row.ForceRebuild();
    EXPECT_NEAR(TopLeft(children[0]).x, 150, 1e-3);
    EXPECT_NEAR(TopLeft(&third).x, 370, 1e-3);

    // The frame's own pass also lays out a child that arrived later.
    RectTransform& fourth = UiTest::MakeRect(world, area.Object(), "Fourth", {0, 0}, {0, 0}, {0, 0}, {10, 80});
    world.Step(1.0f / 60);
    EXPECT_NEAR(TopLeft(&fourth).x, 400, 1e-3);
}

}  // namespace
