/*
 * Pins the constants to exact values without a tolerance, so a change in the last digit fails, and
 * fixes three of the return types at compile time.
 */
#include "numeric/constants.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <type_traits>

TEST(NumericMathConstants, ValuesAndTypes) {
    static_assert(std::is_same_v<decltype(c()), int>);
    static_assert(std::is_same_v<decltype(pi()), double> && std::is_same_v<decltype(k()), double>);
    EXPECT_EQ(pi(), std::numbers::pi);
    EXPECT_EQ(euler(), std::numbers::e);
    EXPECT_EQ(euler(), std::exp(1.0));
    EXPECT_EQ(c(), 299792458);
    EXPECT_EQ(g(), 9.80665);
    EXPECT_EQ(k(), -273.15);
}
