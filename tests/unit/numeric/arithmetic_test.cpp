/*
 * Checks integer and double arithmetic helpers on ordinary values and on the edges: zero divisors,
 * INT_MIN, signed zeros, NaN and infinity. Most helpers return a pointer, which got turns into an
 * optional value; the helpers in the last test return a double directly. Expected values are
 * written out or come from an independent calculation, such as the exact decimal factorial.
 */
#include "numeric/arithmetic.hpp"

#include "support/moments.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <vector>

using velmo::test::take;

namespace {

// Copies the value out of the block, so the result outlives owned. A null block becomes nullopt,
// which lets a table list "no value" as an expected result.
template <class T>
std::optional<T> got(T* block) {
    auto owned = take(block);
    if (!owned) return std::nullopt;
    return *owned;
}

using IntPair = int* (*)(const int*, const int*);
std::optional<int> call(IntPair f, int a, int b) { return got(f(&a, &b)); }

const double NaN = std::numeric_limits<double>::quiet_NaN();

// n! in decimal, by schoolbook multiplication: an exact oracle for fact.
std::string exact_factorial(int n) {
    std::vector<int> digits{1};  // least significant first
    for (int m = 2; m <= n; ++m) {
        int carry = 0;
        // Multiplies in place. For 24 times 5, 4 becomes 0 with carry 2, 2 becomes 2 with carry 1,
        // and the loop below appends the 1, giving 120.
        for (int& d : digits) {
            int v = d * m + carry;
            d = v % 10;
            carry = v / 10;
        }
        // With m up to 100 the last carry can have two digits, so one push would not be enough.
        for (; carry; carry /= 10) digits.push_back(carry % 10);
    }
    std::string s;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) s += static_cast<char>('0' + *it);
    return s;
}

}  // namespace

TEST(NumericMathArithmetic, RemainderQuotientAndDivisibility) {
    struct Case { IntPair f; int a, b; std::optional<int> expected; };
    // The remainder takes the sign of the dividend and the quotient is cut toward zero, so -7 by 2
    // gives -3, not the floor -4. A zero divisor gives 0 in modulo, r_div and isdivisibleby.
    // INT_MIN with -1 has its own rows because the built-in / and % are undefined for that pair.
    const Case cases[] = {
        {modulo, -7, 3, -1}, {modulo, 7, -3, 1}, {modulo, 7, 0, 0}, {modulo, -7, -3, -1},
        {modulo, INT_MIN, -1, 0}, {modulo, INT_MIN, 3, -2}, {modulo, INT_MAX, INT_MIN, INT_MAX},
        {r_div, -7, 2, -3}, {r_div, 7, 0, 0}, {r_div, 7, -2, -3}, {r_div, INT_MIN, 1, INT_MIN},
        {r_div, INT_MIN, 2, -1073741824}, {r_div, INT_MAX, -1, -INT_MAX},
        // The one quotient beyond 32 bits has no value.
        {r_div, INT_MIN, -1, std::nullopt},
        {isdivisibleby, 0, 5, 1}, {isdivisibleby, 5, 0, 0}, {isdivisibleby, -6, 3, 1}, {isdivisibleby, 7, 2, 0},
        {isdivisibleby, INT_MIN, -1, 1}, {isdivisibleby, INT_MIN, 2, 1},
        {equalinteger, 4, 4, 1}, {equalinteger, 4, -4, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(call(c.f, c.a, c.b), c.expected) << c.a << ", " << c.b;
}

TEST(NumericMathArithmetic, AbsoluteValueAndParity) {
    for (int a : {0, 5, -5, INT_MAX, -INT_MAX}) EXPECT_EQ(got(integerabs(&a)), std::abs(a)) << a;
    // INT_MIN stays out of the loop above because std::abs is undefined for it. Its positive
    // counterpart does not fit an int, and integerabs hands back INT_MIN.
    int lowest = INT_MIN;
    EXPECT_EQ(got(integerabs(&lowest)), INT_MIN);
    struct Case { int a, even; };
    for (Case c : {Case{-3, 0}, Case{0, 1}, Case{-4, 1}, Case{7, 0}, Case{INT_MIN, 1}, Case{INT_MAX, 0}})
        EXPECT_EQ(got(evenodd(&c.a)), c.even) << c.a;
}

TEST(NumericMathArithmetic, DoubleComparisonsKeepTheirOperandOnTiesAndNaN) {
    auto max_of = [](double a, double b) { return *got(maxnum(&a, &b)); };
    auto min_of = [](double a, double b) { return *got(minnum(&a, &b)); };
    EXPECT_EQ(max_of(2, 3), 3);
    EXPECT_EQ(min_of(2, 3), 2);
    // A tie gives the first argument: visible with zeros of opposite sign.
    EXPECT_TRUE(std::signbit(max_of(-0.0, 0.0)));
    EXPECT_FALSE(std::signbit(min_of(0.0, -0.0)));
    // Any NaN makes the comparison fail, so the second argument comes back.
    EXPECT_EQ(max_of(NaN, 1), 1);
    EXPECT_EQ(min_of(NaN, 1), 1);
    EXPECT_TRUE(std::isnan(max_of(1, NaN)));
    EXPECT_TRUE(std::isnan(min_of(1, NaN)));

    auto abs_of = [](double x) { return *got(doubleabs(&x)); };
    EXPECT_EQ(abs_of(-2.5), 2.5);
    EXPECT_TRUE(std::signbit(abs_of(-0.0)));
    EXPECT_TRUE(std::isnan(abs_of(NaN)));

    auto equal = [](double a, double b) { return *got(equalfloat(&a, &b)); };
    // The comparison is exact, without a tolerance: 0.1 + 0.2 is a different double from 0.3.
    EXPECT_EQ(equal(0.1 + 0.2, 0.3), 0);
    EXPECT_EQ(equal(0.0, -0.0), 1);
    EXPECT_EQ(equal(NaN, NaN), 0);
}

TEST(NumericMathArithmetic, FactorialIsTheCorrectlyRoundedProduct) {
    // The extended-precision product rounds once; a double-precision product
    // would already be off in the last place at 28!.
    for (int n = 1; n <= 100; ++n) {
        // The digits are exact, so the only rounding in the expected value is the one strtod
        // makes.
        double expected = std::strtod(exact_factorial(n).c_str(), nullptr);
        EXPECT_EQ(got(fact(&n)), expected) << n << "!";
    }
    // Anything outside 1 to 100 gives 0, and that includes 0 itself.
    for (int n : {0, -1, 101, INT_MIN, INT_MAX}) EXPECT_EQ(got(fact(&n)), 0.0) << n;
    int twenty = 20;
    EXPECT_EQ(got(fact(&twenty)), 2432902008176640000.0);
}

TEST(NumericMathArithmetic, PercentageSignFloorCeilingAndFraction) {
    auto percent = [](double a, double b) { return *got(prozente(&a, &b)); };
    // The result is the change from the second argument to the first, in percent of the second: 50
    // against 100 is -50.
    EXPECT_EQ(percent(110, 100), 10.0);
    EXPECT_EQ(percent(50, 100), -50.0);
    EXPECT_TRUE(std::isinf(percent(1, 0)));

    auto sign = [](double x) { return *got(f_sign(&x)); };
    EXPECT_EQ(sign(-0.0), 0);
    EXPECT_EQ(sign(-1e-300), -1);
    EXPECT_EQ(sign(1e-300), 1);
    EXPECT_EQ(sign(NaN), 0);

    auto frac = [](double x) { return *got(f_frac(&x)); };
    EXPECT_EQ(frac(2.75), 0.75);
    // The fraction keeps the sign of its argument, so the integer part is cut toward zero rather
    // than floored.
    EXPECT_EQ(frac(-2.75), -0.75);
    // Doubles this large have no fractional bits left.
    EXPECT_EQ(frac(1e300), 0.0);
    EXPECT_FALSE(std::signbit(frac(-0.0)));
    EXPECT_TRUE(std::isnan(frac(NaN)));

    double x = -2.5;
    EXPECT_EQ(got(f_floor(&x)), -3.0);
    EXPECT_EQ(got(f_ceiling(&x)), -2.0);
}

TEST(NumericMathArithmetic, ByValueHelpersNeverFailOnNullPointers) {
    // A null in any position gives 0.0, even when the divisor is zero and the fallback would
    // apply. Negative zero counts as a zero divisor.
    double a = 1, zero = 0, negative_zero = -0.0, fallback = -7, b = 4;
    EXPECT_EQ(r_dividezero(&a, &b, &fallback), 0.25);
    EXPECT_EQ(r_dividezero(&a, &zero, &fallback), -7);
    EXPECT_EQ(r_dividezero(&a, &negative_zero, &fallback), -7);
    EXPECT_EQ(r_dividezero(nullptr, &b, &fallback), 0.0);
    EXPECT_EQ(r_dividezero(&a, nullptr, &fallback), 0.0);
    EXPECT_EQ(r_dividezero(&a, &zero, nullptr), 0.0);
    EXPECT_EQ(r_z(&fallback), -7);
    EXPECT_EQ(r_z(nullptr), 0.0);
}
