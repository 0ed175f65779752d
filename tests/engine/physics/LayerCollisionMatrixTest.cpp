/*
 * Writes one layer pair in one order and reads it in the other, so a matrix that stored only one
 * half would fail.
 */
#include <gtest/gtest.h>

#include "engine/physics/LayerCollisionMatrix.h"

using namespace Engine;

TEST(LayerCollisionMatrix, StaysSymmetric) {
    LayerCollisionMatrix matrix;
    EXPECT_TRUE(matrix.Collides(3, 9));
    matrix.SetCollides(3, 9, false);
    EXPECT_FALSE(matrix.Collides(3, 9));
    EXPECT_FALSE(matrix.Collides(9, 3));
    EXPECT_TRUE(matrix.Collides(3, 3));
    // Row 9 loses just bit 3.
    EXPECT_EQ(matrix.Row(9), ~(1u << 3));
    matrix.SetCollides(9, 3, true);
    EXPECT_TRUE(matrix.Collides(3, 9));
    EXPECT_THROW(matrix.SetCollides(0, 40, true), std::out_of_range);
}
