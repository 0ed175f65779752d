/*
 * Checks the table that maps layer names to numbers and mask bits, and the matrix that says which
 * pairs of layers collide. Every test builds its own object, so names or pairs changed in one
 * cannot leak into another. Valid layers run from 0 to 31, one bit each in a 32-bit mask.
 */
#include <gtest/gtest.h>

#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/LayerTable.h"

using namespace Engine;

TEST(LayerTable, KnowsTheBuiltInLayersAndTheGamesOwn) {
    LayerTable layers;
    EXPECT_EQ(layers.NameToLayer("Default"), 0);
    EXPECT_EQ(layers.NameToLayer("TransparentFX"), 1);
    EXPECT_EQ(layers.NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(layers.NameToLayer("Water"), 4);
    EXPECT_EQ(layers.NameToLayer("UI"), 5);
    EXPECT_EQ(layers.NameToLayer("Ground"), -1);
    // Layer 3 is in range but has no name, so it reads as an empty string; a number outside 0 to
    // 31 throws instead.
    EXPECT_EQ(layers.LayerToName(3), "");

    layers.SetName(8, "Ground");
    layers.SetName(31, "Buildings");
    EXPECT_EQ(layers.NameToLayer("Ground"), 8);
    EXPECT_EQ(layers.LayerToName(31), "Buildings");
    EXPECT_EQ(layers.GetMask({"Ground", "Buildings", "Default"}), (1u << 8) | (1u << 31) | 1u);
    layers.SetName(8, "Ground"); // naming a layer again with its own name is fine
}

TEST(LayerTable, RejectsBadNamesAndLayers) {
    LayerTable layers;
    EXPECT_THROW(layers.SetName(32, "Far"), std::invalid_argument);
    EXPECT_THROW(layers.SetName(-1, "Below"), std::invalid_argument);
    EXPECT_THROW(layers.SetName(9, ""), std::invalid_argument);
    // "Water" already names layer 4, and a name may belong to one layer at a time, or looking it
    // up would be ambiguous.
    EXPECT_THROW(layers.SetName(9, "Water"), std::invalid_argument);
    EXPECT_THROW(layers.GetMask({"Default", "Nowhere"}), std::invalid_argument);
    EXPECT_THROW(layers.LayerToName(32), std::out_of_range);
}

TEST(LayerTable, DefaultRaycastMaskLeavesOutIgnoreRaycastOnly) {
    // All 32 bits except bit 2: 0xFFFFFFFF - 4 = 0xFFFFFFFB.
    EXPECT_EQ(LayerTable::DefaultRaycastMask, 0xFFFFFFFBu);
    EXPECT_EQ(LayerTable::MaskOf(31), 0x80000000u);
}

TEST(LayerCollisionMatrix, StaysSymmetric) {
    LayerCollisionMatrix matrix;
    EXPECT_TRUE(matrix.Collides(3, 9));
    matrix.SetCollides(3, 9, false);
    EXPECT_FALSE(matrix.Collides(3, 9));
    EXPECT_FALSE(matrix.Collides(9, 3));
    EXPECT_TRUE(matrix.Collides(3, 3));
    // A row holds one bit per layer, so turning off the pair (3, 9) clears bit 3 in row 9 as well.
    EXPECT_EQ(matrix.Row(9), ~(1u << 3));
    matrix.SetCollides(9, 3, true);
    EXPECT_TRUE(matrix.Collides(3, 9));
    EXPECT_THROW(matrix.SetCollides(0, 40, true), std::out_of_range);
}
