/*
 * Checks vector helpers for rounding to integers, replacing or adding single components, distances
 * without height, and directions.
 */
#include "game/Utils/Extensions/VectorExtensions.h"

#include <gtest/gtest.h>

using Utils::Extensions::VectorExtensions;

namespace {

TEST(VectorExtensions, ToIntVectorRoundsHalvesToEven) {
    // Halves go to the even neighbour: 0.5 to 0, 1.5 to 2 and -2.5 to -2.
    EXPECT_EQ(VectorExtensions::ToIntVector(glm::vec3(0.5f, 1.5f, -2.5f)), glm::ivec3(0, 2, -2));
    EXPECT_EQ(VectorExtensions::ToIntVector(glm::vec3(2.49f, 2.51f, -0.51f)), glm::ivec3(2, 3, -1));
    EXPECT_EQ(VectorExtensions::ToIntVector(glm::vec2(3.5f, 4.5f)), glm::ivec2(4, 4));
}

TEST(VectorExtensions, WithReplacesAndWithAddAddsOnlyTheGivenComponents) {
    const glm::vec3 v{1, 2, 3};
    // An empty or omitted argument leaves its component alone, so here y alone changes.
    EXPECT_EQ(VectorExtensions::With(v, {}, 9.0f), glm::vec3(1, 9, 3));
    EXPECT_EQ(VectorExtensions::With(v, 7.0f, {}, 8.0f), glm::vec3(7, 2, 8));
    EXPECT_EQ(VectorExtensions::WithAdd(v, {}, {}, 1.0f), glm::vec3(1, 2, 4));
    EXPECT_EQ(VectorExtensions::WithAdd(v, -1.0f, 1.0f), glm::vec3(0, 3, 3));
}

TEST(VectorExtensions, FlatDistanceIgnoresHeight) {
    EXPECT_EQ(VectorExtensions::Flat({1, 5, 2}), glm::vec3(1, 0, 2));
    // Without the heights of 100 and -50, the offsets 3 and 4 give a distance of 5.
    EXPECT_FLOAT_EQ(VectorExtensions::DistanceFlat({0, 100, 0}, {3, -50, 4}), 5.0f);
}

TEST(VectorExtensions, DirectionToIsNormalisedAndZeroForOnePoint) {
    const glm::vec3 d = VectorExtensions::DirectionTo({1, 1, 1}, {1, 1, 4});
    EXPECT_NEAR(glm::distance(d, glm::vec3(0, 0, 1)), 0.0f, 1e-6f);
    // Equal points have no direction, so the result is zero instead of a division by zero length.
    EXPECT_EQ(VectorExtensions::DirectionTo({2, 2, 2}, {2, 2, 2}), glm::vec3(0.0f));
}

}  // namespace
