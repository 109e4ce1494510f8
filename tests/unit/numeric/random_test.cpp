/*
 * Tests the random functions in two layers. The pure mappings take the raw draw as an argument, so
 * both ends of a range can be checked exactly; the exported functions draw for themselves and are
 * checked by sampling. Ranges are inclusive for integers and half-open up to high + 1 for doubles.
 * The last test depends on the generator being the process-wide one behind std::srand, so it first
 * gets the one-time seeding out of the way.
 */
#include "numeric/random.hpp"

#include "support/moments.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <set>
#include <vector>

using namespace velmo;
using velmo::test::take;

namespace {

// Both ends of the generator's range and their neighbours, where an off-by-one in the scaling
// would show, plus some values between.
const int draws[] = {0, 1, 2, 1000, 1 << 20, 1 << 30, RANDOM_MAX - 1, RANDOM_MAX};

}  // namespace

TEST(NumericRandom, DrawsMapOntoTheRangeAtBothEnds) {
    // The smallest draw gives low and the largest gives high, so the scaled fraction has to stay
    // below 1: with 6 values, a full 1 would give 1 + 6 = 7.
    EXPECT_EQ(random_between(1, 6, 0), 1);
    EXPECT_EQ(random_between(1, 6, RANDOM_MAX), 6);
    // Reversed bounds: the span is -4, the product truncates to -3..0.
    EXPECT_EQ(random_between(10, 5, 0), 10);
    // The largest draw brings the product just short of -4, which truncates to -3, and 10 - 3 = 7.
    // The values 5 and 6 are therefore out of reach.
    EXPECT_EQ(random_between(10, 5, RANDOM_MAX), 7);
    EXPECT_EQ(random_upto(9, RANDOM_MAX), 9);
    EXPECT_EQ(random_upto(INT_MAX, RANDOM_MAX), INT_MAX);
    // Unlike the range functions, the unit value reaches 1.0 at the largest draw, so its interval
    // is closed at both ends.
    EXPECT_EQ(random_unit(RANDOM_MAX), 1.0);
    EXPECT_EQ(random_unit(0), 0.0);
    EXPECT_EQ(random_double_between(1, 10, 0), 1.0);
    EXPECT_LT(random_double_between(1, 10, RANDOM_MAX), 11.0);
    // The whole 32-bit range is one span, not a wrapped one.
    EXPECT_EQ(random_between(INT_MIN, INT_MAX, 0), INT_MIN);
    // The range holds 2^32 integers but an int draw has at most 2^31 values, so some integers are
    // skipped and the top draw need only land close to INT_MAX.
    EXPECT_GT(random_between(INT_MIN, INT_MAX, RANDOM_MAX), INT_MAX - 3);
    EXPECT_GT(random_between(INT_MIN, INT_MAX, 1 << 30), -3);

    struct Bounds { int low, high; };
    for (Bounds b : {Bounds{5, 5}, Bounds{0, 0}, Bounds{-3, 3}, Bounds{INT_MIN, INT_MAX}, Bounds{INT_MAX, INT_MAX},
                     Bounds{INT_MIN, INT_MIN}, Bounds{1 << 30, 1 << 30}, Bounds{INT_MAX - 1, INT_MAX - 1},
                     Bounds{-(1 << 30), 1 << 30}})
        for (int r : draws) {
            // Where low equals high, the span is 1 and each draw has to return that one value,
            // including at INT_MIN and INT_MAX, where adding 1 in 32 bits would overflow.
            int v = random_between(b.low, b.high, r);
            EXPECT_TRUE(v >= b.low && v <= b.high) << b.low << ".." << b.high << " draw " << r;
            double d = random_double_between(b.low, b.high, r);
            // Half-open even where the double can no longer hold low + u.
            EXPECT_TRUE(d >= b.low && d < static_cast<double>(b.high) + 1) << b.low << ".." << b.high << " draw " << r;
        }
    // Reversed extremes stay inside (high + 1, low].
    for (int r : draws) {
        EXPECT_GE(random_between(INT_MAX, INT_MIN, r), INT_MIN + 2);
        EXPECT_GT(random_double_between(INT_MAX, INT_MIN, r), static_cast<double>(INT_MIN) + 1);
    }
}

TEST(NumericRandom, EveryValueOfASmallRangeAppearsAndNoneOutside) {
    // Collects the distinct results of 3000 draws. With ten equally likely values, the chance of
    // missing a given one is 0.9^3000, about 10^-137, so a missing value means a wrong mapping,
    // not bad luck.
    auto spread = [](const std::function<int()>& draw) {
        std::set<int> seen;
        for (int i = 0; i < 3000; ++i) seen.insert(draw());
        return seen;
    };
    // The bounds are captured by copy because the returned lambda outlives this call; intrandom
    // then gets the addresses of the lambda's own copies.
    auto between = [](int low, int high) {
        return [=] { return *take(intrandom(&low, &high)); };
    };
    EXPECT_EQ(spread(between(1, 6)), (std::set<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(spread(between(5, 5)), (std::set<int>{5}));
    EXPECT_EQ(spread(between(10, 5)), (std::set<int>{7, 8, 9, 10}));
    EXPECT_EQ(spread(between(-2, 1)), (std::set<int>{-2, -1, 0, 1}));
    auto upto = [](int bound) {
        return [=] { return *take(velmo_getrandom(&bound)); };
    };
    EXPECT_EQ(spread(upto(0)), (std::set<int>{0}));
    EXPECT_EQ(spread(upto(9)), (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));

    int low = 1, high = 10;
    std::set<int> whole;
    double sum = 0;
    for (int i = 0; i < 3000; ++i) {
        double d = *take(doublerandom(&low, &high));
        ASSERT_TRUE(d >= 1 && d < 11) << d;
        // Values from 1 up to but not including 11 have the floors 1 to 10, hence the ten distinct
        // entries expected below.
        whole.insert(static_cast<int>(std::floor(d)));
        double u = *take(f_rand());
        ASSERT_TRUE(u >= 0 && u <= 1) << u;
        sum += u;
    }
    EXPECT_EQ(whole.size(), 10u);
    // The mean of 3000 uniform values has a standard error of about 0.0053, so the tolerance of
    // 0.05 is more than nine times that.
    EXPECT_NEAR(sum / 3000, 0.5, 0.05);
    int zero = 0;
    for (int i = 0; i < 100; ++i) {
        double d = *take(doublerandom(&zero, &zero));
        ASSERT_TRUE(d >= 0 && d < 1) << d;
    }
}

TEST(NumericRandom, OnlyTheFirstCallSeedsTheSharedGenerator) {
    int low = 0, high = 1000000, bound = 1000000;
    std::vector<std::function<double()>> functions = {
        [&] { return *take(intrandom(&low, &high)); },
        [&] { return *take(velmo_getrandom(&bound)); },
        [&] { return *take(doublerandom(&low, &high)); },
        [] { return *take(f_rand()); },
    };
    // Uses up the one-time seeding before any comparison. Without this pass, a first call inside
    // the loop could reseed after std::srand and break the replay, for instance when this test
    // runs alone.
    for (auto& draw : functions) draw();
    // Later calls leave the seed alone: reseeding the process's generator
    // replays the same values.
    for (auto& draw : functions) {
        std::srand(20090128);
        std::vector<double> first;
        for (int i = 0; i < 5; ++i) first.push_back(draw());
        std::srand(20090128);
        std::vector<double> second;
        for (int i = 0; i < 5; ++i) second.push_back(draw());
        EXPECT_EQ(first, second);
        // Equal sequences would also come from a function that returns a constant, so at least two
        // different values are required.
        EXPECT_GT(std::set<double>(first.begin(), first.end()).size(), 1u);
    }
}
