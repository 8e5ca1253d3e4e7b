/*
 * Checks the ranges, distribution and repeatability of a seeded random generator. Each test builds
 * its own generators from literal seeds and shares no state, so the statistical tolerances are met
 * or missed the same way on every run. Integer ranges leave out their upper bound while float
 * ranges include it, and the exact outputs of seed 42 are pinned. A change to how draws are made
 * or consumed shows up in those pinned values first.
 */
#include "platform/math/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace hunt {
namespace {

TEST(Random, IntRangeExcludesMaxAndCoversTheRest) {
    Random rng(7);
    int counts[5] = {};
    const int draws = 50000;
    for (int i = 0; i < draws; ++i) {
        const int v = rng.range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        // Shifts -2..2 to slots 0..4. The asserts above leave the test before a value outside the
        // range could index past the array.
        ++counts[v + 2];
    }
    for (int c : counts) EXPECT_NEAR(c, draws / 5, draws / 50);  // within 10% of uniform
}

TEST(Random, IntRangeDegenerateAndExtremeBounds) {
    Random rng(1);
    struct Case {
        int min, max;
    };
    const Case empty[] = {{5, 5}, {5, 2}, {0, INT_MIN}, {INT_MAX, INT_MAX}};
    for (const Case& c : empty) EXPECT_EQ(rng.range(c.min, c.max), c.min) << c.min << ", " << c.max;

    for (int i = 0; i < 1000; ++i) EXPECT_EQ(rng.range(4, 5), 4);
    bool sawNegative = false, sawPositive = false;
    for (int i = 0; i < 1000; ++i) {
        // The width, INT_MAX - INT_MIN, is 2^32 - 1 and does not fit in an int, so it must not be
        // computed by signed subtraction.
        const int v = rng.range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
        sawNegative |= v < 0;
        sawPositive |= v > 0;
    }
    EXPECT_TRUE(sawNegative && sawPositive);
}

TEST(Random, FloatRangeStaysInsideBounds) {
    Random rng(99);
    for (int i = 0; i < 20000; ++i) {
        const float v = rng.range(-3.0f, 7.5f);
        ASSERT_GE(v, -3.0f);
        ASSERT_LE(v, 7.5f);
        const float w = rng.value();
        ASSERT_GE(w, 0.0f);
        ASSERT_LE(w, 1.0f);
        // Reversed float bounds still span 2 to 5, whereas a reversed integer range yields its
        // first argument.
        const float swapped = rng.range(5.0f, 2.0f);
        ASSERT_GE(swapped, 2.0f);
        ASSERT_LE(swapped, 5.0f);
        // The width is 6e38, above the largest float (about 3.4e38), so a plain max - min would
        // become infinite.
        const float huge = rng.range(-3e38f, 3e38f);
        ASSERT_TRUE(huge >= -3e38f && huge <= 3e38f);
    }
    EXPECT_FLOAT_EQ(rng.range(2.5f, 2.5f), 2.5f);
}

// Seeds whose first draw is the top and the bottom of the grid: both ends really are reachable.
TEST(Random, FloatRangeReachesBothEnds) {
    constexpr uint64_t kSeedFirstValueOne = 8280086;
    constexpr uint64_t kSeedFirstValueZero = 15115159;
    EXPECT_EQ(Random(kSeedFirstValueOne).value(), 1.0f);
    EXPECT_EQ(Random(kSeedFirstValueZero).value(), 0.0f);
    EXPECT_EQ(Random(kSeedFirstValueOne).range(-3.0f, 7.3f), 7.3f);
    EXPECT_EQ(Random(kSeedFirstValueZero).range(-3.0f, 7.3f), -3.0f);
}

// Pinned outputs: a change here breaks every recorded replay and scenario that uses a seed.
TEST(Random, SeedGivesAFixedSequence) {
    Random rng(42);
    EXPECT_FLOAT_EQ(rng.value(), 0.0838629678f);
    EXPECT_FLOAT_EQ(rng.value(), 0.378980249f);
    EXPECT_FLOAT_EQ(rng.value(), 0.680043459f);

    // A second generator, because rng has already moved three draws along the stream.
    Random ints(42);
    const std::vector<int> expected = {42, 2, 9, 93, 76, 84};
    std::vector<int> got;
    for (size_t i = 0; i < expected.size(); ++i) got.push_back(ints.range(0, 100));
    EXPECT_EQ(got, expected);

    // Reseeding restarts the stream; a neighbouring seed gives an unrelated one.
    ints.seed(42);
    EXPECT_EQ(ints.range(0, 100), 42);
    Random a(1000), b(1001);
    int same = 0;
    // Independent streams would match about 100 / 1000000 = 0.0001 times, so three matches already
    // point to related seeds.
    for (int i = 0; i < 100; ++i) same += a.range(0, 1000000) == b.range(0, 1000000);
    EXPECT_LT(same, 3);
}

TEST(Random, PointsInsideUnitShapesFillThem) {
    Random rng(3);
    Vec3 sum3(0);
    int outerShell = 0;
    int octants[8] = {};
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) {
        const Vec3 p = rng.insideUnitSphere();
        ASSERT_LE(magnitude(p), 1.0f + 1e-6f);
        sum3 += p;
        outerShell += magnitude(p) > 0.5f;
        // One bit per positive axis: x and z positive with y negative gives 1 | 4 = slot 5.
        ++octants[(p.x > 0) | ((p.y > 0) << 1) | ((p.z > 0) << 2)];
    }
    for (int c : octants) EXPECT_GT(c, draws / 8 * 9 / 10);  // within 10% of an even share
    EXPECT_NEAR(magnitude(sum3 / static_cast<float>(draws)), 0.0f, 0.02f);
    // Uniform in volume: 7/8 of the points lie outside half the radius.
    EXPECT_NEAR(outerShell / static_cast<float>(draws), 0.875f, 0.02f);

    int outerRing = 0;
    for (int i = 0; i < draws; ++i) {
        const Vec2 p = rng.insideUnitCircle();
        ASSERT_LE(magnitude(p), 1.0f + 1e-6f);
        outerRing += magnitude(p) > 0.5f;
    }
    // Uniform in area: the inner half radius holds 0.5 * 0.5 = 1/4 of the disc, leaving 3/4
    // outside.
    EXPECT_NEAR(outerRing / static_cast<float>(draws), 0.75f, 0.02f);
}

}  // namespace
}  // namespace hunt
