/*
 * Checks seeded random draws for repeatability, exact values, bounds and even spread. Each test
 * builds its generators from fixed seeds, so the statistical checks see the same numbers on every
 * run and their tolerances do not fail by chance. MixedDraws serves the repeatability test by
 * interleaving the kinds of draw, since each call moves on the state that the next call starts
 * from.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <map>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/platform/Random.h"

using Engine::Random;

namespace {

// One round gives 1 + 1 + 1 + 3 + 2 = 8 floats, 400 in all. Equal results need the same calls in
// the same order.
std::vector<float> MixedDraws(Random& random) {
    std::vector<float> draws;
    for (int i = 0; i < 50; ++i) {
        draws.push_back(static_cast<float>(random.Range(-10, 10)));
        draws.push_back(random.Range(2.0f, 3.0f));
        draws.push_back(random.Value());
        auto point = random.InsideUnitSphere();
        draws.insert(draws.end(), {point.x, point.y, point.z});
        auto onCircle = random.OnUnitCircle();
        draws.insert(draws.end(), {onCircle.x, onCircle.y});
    }
    return draws;
}

}  // namespace

TEST(Random, OneSeedRepeatsTheSameNumbers) {
    Random a(1234), b(1234), other(1235);
    auto first = MixedDraws(a);
    EXPECT_EQ(first, MixedDraws(b));
    EXPECT_NE(first, MixedDraws(other));

    a.Seed(1234);
    EXPECT_EQ(MixedDraws(a), first);
    EXPECT_EQ(a.CurrentSeed(), 1234u);
}

TEST(Random, NumbersFollowTheGeneratorsPublishedOutput) {
    // mt19937 seeded with 5489 starts 3499211612, 581869302, 3890346734 on every
    // standard library; our arithmetic on top must not depend on the library either.
    Random random(5489);
    // Each result is the minimum plus a remainder of the raw output: 3499211612 % 10 = 2, then 100
    // + 581869302 % 10 = 102, then -5 + 3890346734 % 10 = -1.
    EXPECT_EQ(random.Range(0, 10), 2);
    EXPECT_EQ(random.Range(100, 110), 102);
    EXPECT_EQ(random.Range(-5, 5), -1);
    random.Seed(5489);
    EXPECT_EQ(random.Value(), static_cast<float>(3499211612.0 / 4294967295.0));
}

TEST(Random, IntegerRangeStaysInBoundsAndCoversThemEvenly) {
    struct Case {
        int min, max;
    };
    for (Case c : {Case{0, 6}, Case{-3, 3}, Case{1, 2}, Case{7, 12}}) {
        Random random(99);
        std::map<int, int> counts;
        // Scaling by the width makes 6000 the expected count per value; the tolerance of 400 is
        // over five standard deviations.
        const int draws = 6000 * (c.max - c.min);
        for (int i = 0; i < draws; ++i) ++counts[random.Range(c.min, c.max)];
        ASSERT_EQ(counts.size(), static_cast<std::size_t>(c.max - c.min)) << c.min << ".." << c.max;
        EXPECT_EQ(counts.begin()->first, c.min);
        EXPECT_EQ(counts.rbegin()->first, c.max - 1);
        for (auto [value, count] : counts) EXPECT_NEAR(count, 6000, 400) << value;
    }
}

TEST(Random, WideIntegerRangeIsNotBiasedTowardsLowValues) {
    // 2^32 draws do not split evenly into 1.5 * 2^30 values: folding them with a bare
    // modulo would make the lowest third of the range come up half of the time.
    Random random(11);
    const int span = 1610612736, lowThird = span / 3;
    int low = 0;
    const int draws = 30000;
    for (int i = 0; i < draws; ++i) low += random.Range(0, span) < lowThird;
    // A bare modulo would give the lowest third 3 of every 8 raw values, 0.375, well outside this
    // tolerance.
    EXPECT_NEAR(low / double(draws), 1.0 / 3.0, 0.015);
}

TEST(Random, IntegerRangeEdges) {
    Random random(7);
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 2), 5);
    bool sawNegative = false, sawPositive = false;
    for (int i = 0; i < 1000; ++i) {
        // The width is 4294967295, which does not fit an int, so a signed subtraction would
        // overflow here.
        int value = random.Range(INT_MIN, INT_MAX);
        EXPECT_LT(value, INT_MAX);
        sawNegative |= value < 0;
        sawPositive |= value > 0;
    }
    EXPECT_TRUE(sawNegative && sawPositive);
}

TEST(Random, FloatsStayInTheirRanges) {
    Random random(42);
    double sum = 0;
    for (int i = 0; i < 20000; ++i) {
        float value = random.Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        sum += value;
        float ranged = random.Range(-2.5f, 4.0f);
        ASSERT_GE(ranged, -2.5f);
        ASSERT_LE(ranged, 4.0f);
        ASSERT_LE(glm::length(random.InsideUnitSphere()), 1.0f + 1e-6f);
        ASSERT_NEAR(glm::length(random.OnUnitCircle()), 1.0f, 1e-6f);
    }
    EXPECT_NEAR(sum / 20000, 0.5, 0.01);
    EXPECT_EQ(random.Range(3.0f, 3.0f), 3.0f);
}

TEST(Random, SpherePointsFillTheBallNotJustItsShell) {
    Random random(3);
    int innerHalf = 0;
    const int draws = 20000;
    // A radius drawn evenly from 0 to 1 would put half of the points in here instead of an eighth.
    for (int i = 0; i < draws; ++i) innerHalf += glm::length(random.InsideUnitSphere()) < 0.5f;
    // A ball of radius 0.5 holds an eighth of the unit ball's volume.
    EXPECT_NEAR(innerHalf / double(draws), 0.125, 0.01);
}
