/*
 * Checks whether a layer's bit is set in a mask, with layer numbers wrapping at 32.
 */
#include "game/Utils/Extensions/LayerExtensions.h"

#include <gtest/gtest.h>

using Utils::Extensions::LayerExtensions;

namespace {

TEST(LayerExtensions, MaskContainsTestsTheLayerBitModulo32) {
    const Engine::LayerMask bitOne{1u << 1};
    EXPECT_TRUE(LayerExtensions::MaskContains(bitOne, 1));
    // 33 modulo 32 is 1, the set bit; 32 wraps to bit 0, which is clear.
    EXPECT_TRUE(LayerExtensions::MaskContains(bitOne, 33));
    EXPECT_FALSE(LayerExtensions::MaskContains(bitOne, 32));
    EXPECT_FALSE(LayerExtensions::MaskContains(bitOne, 2));
    EXPECT_TRUE(LayerExtensions::MaskContains(Engine::LayerMask{1u << 31}, 31));
}

}  // namespace
