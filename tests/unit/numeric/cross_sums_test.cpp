/*
 * Checks four digit sums of an int, first on fixed cases and then against sums read from the
 * decimal text of 30000 pseudo-random numbers. Zero and negative numbers give 0 in all four.
 */
#include "numeric/cross_sums.hpp"

#include "support/moments.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>

using velmo::test::take;

namespace {

using DigitFn = int* (*)(const int*);

int call(DigitFn f, int n) { return *take(f(&n)); }

// The four sums read off the decimal text, units digit last.
struct TextSums {
    int sum = 0, alternating = 0, weighted = 0, root = 0;
    explicit TextSums(int n) {
        // Leaves all four sums at 0, and keeps a minus sign out of the digit loop.
        if (n <= 0) return;
        std::string digits = std::to_string(n);
        for (std::size_t place = 0; place < digits.size(); ++place) {
            int d = digits[digits.size() - 1 - place] - '0';
            sum += d;
            // The units digit counts positive: 1234 gives 4 - 3 + 2 - 1 = 2.
            alternating += place % 2 ? -d : d;
            // Weights start at 1 for the units: 1234 gives 4 + 6 + 6 + 4 = 20.
            weighted += static_cast<int>(place + 1) * d;
        }
        root = 1 + (n - 1) % 9;  // digital root of a positive number
    }
};

}  // namespace

TEST(NumericCrossSums, DocumentedCases) {
    struct Case { DigitFn f; const char* name; int n, expected; };
    const Case cases[] = {
        {crosssum, "crosssum", 1234, 10}, {crosssum, "crosssum", 0, 0}, {crosssum, "crosssum", -1234, 0},
        {crosssum, "crosssum", INT_MAX, 46}, {crosssum, "crosssum", INT_MIN, 0},
        {crossdiff, "crossdiff", 1234, 2}, {crossdiff, "crossdiff", 121, 0}, {crossdiff, "crossdiff", 10, -1},
        {crossdiff, "crossdiff", -10, 0},
        {weightcrosssum, "weightcrosssum", 1234, 20}, {weightcrosssum, "weightcrosssum", 0, 0},
        {iteratecrosssum, "iteratecrosssum", 99999, 9}, {iteratecrosssum, "iteratecrosssum", INT_MAX, 1},
        {iteratecrosssum, "iteratecrosssum", 9, 9}, {iteratecrosssum, "iteratecrosssum", 10, 1},
        {iteratecrosssum, "iteratecrosssum", -99999, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(call(c.f, c.n), c.expected) << c.name << "(" << c.n << ")";
}

TEST(NumericCrossSums, MatchTheDecimalText) {
    // The fixed seed repeats the same numbers in each run, so a failure can be reproduced.
    std::mt19937 rng(11);
    for (int i = 0; i < 30000; ++i) {
        int n = static_cast<int>(rng());
        // The remainder keeps its sign, so short negative numbers are covered as well.
        if (i % 4 == 0) n %= 100000;  // short numbers too
        TextSums expected(n);
        ASSERT_EQ(call(crosssum, n), expected.sum) << n;
        ASSERT_EQ(call(crossdiff, n), expected.alternating) << n;
        ASSERT_EQ(call(weightcrosssum, n), expected.weighted) << n;
        ASSERT_EQ(call(iteratecrosssum, n), expected.root) << n;
    }
}
