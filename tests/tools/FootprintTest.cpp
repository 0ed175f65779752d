/*
 * Checks when the ground outlines of two box colliders count as overlapping. Box places a collider
 * in the fixture's world with a position, size and turn about the vertical axis, and the tests
 * compare the Footprint made from it with a square reaching from -1 to 1.
 */
#include "tools/check_levels/Footprint.h"

#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/scene/World.h"

namespace {

struct FootprintTest : ::testing::Test {
    Engine::World world;

    Tools::Footprint Box(glm::vec3 position, glm::vec3 size, float turnDegrees = 0.0f) {
        Engine::SceneObject& object = world.CreateObject("Box");
        object.GetTransform().SetLocalPosition(position);
        object.GetTransform().SetLocalEulerAngles({0.0f, turnDegrees, 0.0f});
        auto& box = object.AddComponent<Engine::BoxCollider>();
        box.size = size;
        return Tools::Footprint(box);
    }
};

TEST_F(FootprintTest, TurnedBoxesOverlapOnlyWhereTheirOutlinesDo) {
    const Tools::Footprint square = Box({0, 0, 0}, {2, 2, 2});
    // A diamond whose bounding box covers the square's corner while its edge passes it by.
    EXPECT_FALSE(square.Overlaps(Box({2.2f, 0, 2.2f}, {2, 2, 2}, 45.0f)));
    // The turned box's edge lies 1 from its centre along the diagonal. The square's corner is 0.85
    // from that centre here, but 1.70 in the case before.
    EXPECT_TRUE(square.Overlaps(Box({1.6f, 0, 1.6f}, {2, 2, 2}, 45.0f)));
}

TEST_F(FootprintTest, TouchingOrSliverOverlapDoesNotCount) {
    const Tools::Footprint square = Box({0, 0, 0}, {2, 2, 2});
    EXPECT_FALSE(square.Overlaps(Box({2.0f, 0, 0}, {2, 2, 2})));
    EXPECT_FALSE(square.Overlaps(Box({1.97f, 0, 0}, {2, 2, 2})));
    // An overlap of 0.1 counts, while the 0.03 above is within the tolerance.
    EXPECT_TRUE(square.Overlaps(Box({1.9f, 0, 0}, {2, 2, 2})));
    // The object's scale stretches its box, as it does the navigation mesh's cut.
    Engine::SceneObject& wide = world.CreateObject("Wide");
    wide.GetTransform().SetLocalPosition({3.5f, 0, 0});
    wide.GetTransform().SetLocalScale({3, 1, 1});
    wide.AddComponent<Engine::BoxCollider>().size = {2, 2, 2};
    // Scaled by 3 the box starts at x 0.5 and reaches into the square; unscaled it would start at
    // 2.5 and miss.
    EXPECT_TRUE(square.Overlaps(Tools::Footprint(*wide.GetComponent<Engine::BoxCollider>())));
}

}  // namespace
