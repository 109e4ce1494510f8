// The cross sums against digits taken apart by the engine's own integer
// division and MOD, over numbers spread across the whole 32-bit range.
#include "support/sweeps.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace velmo::engine;

namespace {

// 21000 numbers: all signs and lengths over the 32-bit range, 0 to 999, and
// the extremes.
const std::string NUMBERS = rows(
    "CAST(CASE WHEN i = 0 AND j = 0 THEN 2147483647 WHEN i = 0 AND j = 1 THEN -2147483648"
    " WHEN j = 20 THEN i"
    " ELSE MOD(i * 2147483 + j * 107374183 + i * j * 7919, 4294967296) - 2147483648 END AS INTEGER) AS x",
    21);

// sum over the ten decimal places of weight(place) * digit, for x > 0.
std::string digits(std::string (*weight)(int)) {
    std::string sum;
    long long power = 1;
    for (int place = 0; place < 10; ++place, power *= 10) {
        if (place) sum += " + ";
        sum += weight(place) + " * MOD(x / " + std::to_string(power) + ", 10)";
    }
    return "IIF(x > 0, " + sum + ", 0)";
}

void expect_same(const std::string& ours, const std::string& theirs) {
    EXPECT_EQ(velmo::engine::expect_same(NUMBERS, ours, theirs), 21000);
}

}  // namespace

TEST(NumericCrossSumsEngine, DigitSumsMatchIntegerArithmetic) {
    expect_same("crosssum(x)", digits([](int) { return std::string("1"); }));
    expect_same("crossdiff(x)", digits([](int place) { return std::string(place % 2 ? "-1" : "1"); }));
    expect_same("weightcrosssum(x)", digits([](int place) { return std::to_string(place + 1); }));
    // The digital root of a positive number is 1 + (x - 1) mod 9.
    expect_same("iteratecrosssum(x)", "IIF(x > 0, 1 + MOD(x - 1, 9), 0)");
}
