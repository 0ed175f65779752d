/*
 * Checks collection helpers that visit elements in order, draw a random one other than a given
 * element, or draw and remove one. Random draws use the world's generator, and a draw that cannot
 * succeed throws.
 */
#include "game/Utils/Extensions/CollectionExtensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <vector>

#include "engine/scene/World.h"

using namespace Engine;
using Utils::Extensions::CollectionExtensions;

namespace {

struct CollectionExtensionsTest : ::testing::Test {
    World world;
    // A fixed seed makes the random draws the same on each run.
    void SetUp() override { world.GetRandom().Seed(11); }
};

TEST_F(CollectionExtensionsTest, ForEachVisitsFirstToLast) {
    std::array<int, 4> items{3, 1, 4, 1};
    std::vector<int> seen;
    CollectionExtensions::ForEach(items, [&](int v) { seen.push_back(v); });
    EXPECT_EQ(seen, (std::vector<int>{3, 1, 4, 1}));
}

TEST_F(CollectionExtensionsTest, GetRandomExceptNeverGivesTheIgnoredElement) {
    int a = 1, b = 2, c = 3;
    std::vector<int*> items{&a, &b, &c};
    std::set<int*> seen;
    // Two hundred draws give both permitted pointers ample chance to appear, so the set must equal
    // exactly those two.
    for (int i = 0; i < 200; ++i) seen.insert(CollectionExtensions::GetRandomExcept(items, &b));
    EXPECT_EQ(seen, (std::set<int*>{&a, &c}));
}

TEST_F(CollectionExtensionsTest, GetRandomExceptFailsInsteadOfDrawingForever) {
    int a = 1;
    // Both entries are the ignored pointer, so simply drawing again would never end.
    std::vector<int*> onlyIgnored{&a, &a};
    EXPECT_THROW(CollectionExtensions::GetRandomExcept(onlyIgnored, &a), std::logic_error);
}

TEST_F(CollectionExtensionsTest, RemoveAndGetRandomTakesEachElementOnce) {
    std::vector<int> items{5, 6, 7, 8};
    std::vector<int> taken;
    while (!items.empty()) taken.push_back(CollectionExtensions::RemoveAndGetRandom(items));
    // The order of removal is random, so the elements are sorted before comparing.
    std::sort(taken.begin(), taken.end());
    EXPECT_EQ(taken, (std::vector<int>{5, 6, 7, 8}));
    EXPECT_THROW(CollectionExtensions::RemoveAndGetRandom(items), std::logic_error);
}

}  // namespace
