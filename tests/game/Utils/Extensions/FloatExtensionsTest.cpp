/*
 * Checks a linear range mapping and two float comparisons, one coarse and one fine.
 */
#include "game/Utils/Extensions/FloatExtensions.h"

#include <gtest/gtest.h>

using Utils::Extensions::FloatExtensions;

namespace {

TEST(FloatExtensions, LinearRemapMapsRangesWithoutClamping) {
    EXPECT_FLOAT_EQ(FloatExtensions::LinearRemap(5, 0, 10, 100, 200), 150.0f);
    // 15 lies 1.5 ranges above 0, giving 100 + 1.5 * 100 = 250, beyond the target's end.
    EXPECT_FLOAT_EQ(FloatExtensions::LinearRemap(15, 0, 10, 100, 200), 250.0f);
    EXPECT_FLOAT_EQ(FloatExtensions::LinearRemap(0.25f, 0, 1, 1, 0), 0.75f);
}

TEST(FloatExtensions, ComparisonsUseTheirOwnTolerances) {
    EXPECT_TRUE(FloatExtensions::IsEqual(2.0f, 2.009f));
    EXPECT_FALSE(FloatExtensions::IsEqual(2.0f, 2.011f));
    // The fine comparison accepts a 0.000005 difference but rejects 0.0001.
    EXPECT_TRUE(FloatExtensions::IsEqualPrecise(2.0f, 2.000005f));
    EXPECT_FALSE(FloatExtensions::IsEqualPrecise(2.0f, 2.0001f));
}

}  // namespace
