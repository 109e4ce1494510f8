/*
 * Checks the rounding functions against written-out cases and against a model that replays their
 * steps in exact arithmetic. The precision of the intermediates decides results near a half, so
 * the tests ask for the same value rather than a close one. sweep_values supplies inputs crowded
 * around such halves, call and call_roundfloat hide the pointer interface, and show prints enough
 * digits to tell neighbouring values apart in a failure message. Separate tables cover results
 * outside int, negative and extreme decimal counts, infinities and NaN.
 */
#include "numeric/rounding.hpp"

#include "support/moments.hpp"
#include "unit/numeric/rounding_model.hpp"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

using namespace velmo;
using velmo::test::same;
using velmo::test::take;

namespace {

using DecimalRounder = double* (*)(const double*, const int*);

// The functions under test take pointers and return one, so the parameters serve as storage for
// the arguments, and the result is copied out before the owner from take is destroyed.
double call(DecimalRounder f, double x, int n) { return *take(f(&x, &n)); }
double call_roundfloat(double x, double step) { return *take(roundfloat(&x, &step)); }
int call(int* (*f)(const double*), double x) { return *take(f(&x)); }

// 21 significant digits are enough to identify a long double with a 64-bit significand, so two
// values that differ only in the last bit print differently.
std::string show(long double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%.21Lg", v);
    return text;
}

// Doubles on which rounding is decided: the nearest doubles to decimal halves
// (2.675, 0.285, ...) and their neighbours, short decimals, and random bit
// patterns over a wide range of magnitudes, each with both signs.
std::vector<double> sweep_values(std::size_t count, unsigned seed) {
    // The fixed seed makes a failing value turn up again on the next run, and different seeds give
    // the tests different inputs.
    std::mt19937_64 rng(seed);
    std::vector<double> values;
    char text[64];
    while (values.size() < count) {
        double x = 0;
        // Remainders 0 and 1 share a branch, so about half of the values are decimal halves, the
        // inputs most likely to expose a wrong step.
        switch (rng() % 4) {
            case 0:  // k.5 * 10^-d
            case 1: {
                // The literal 5 in the format becomes the last digit: 267 with exponent 3 gives
                // "2675e-3", which strtod reads as the double nearest to 2.675.
                std::snprintf(text, sizeof text, "%llu5e-%d", static_cast<unsigned long long>(rng() % 10000000),
                              static_cast<int>(rng() % 9) + 1);
                x = std::strtod(text, nullptr);
                // Half of these values move by one representable step, up or towards zero, so both
                // sides of a tie are tried as well as the nearest double.
                if (rng() % 2) x = std::nextafter(x, rng() % 2 ? INFINITY : 0.0);
                break;
            }
            case 2:
                std::snprintf(text, sizeof text, "%llue-%d", static_cast<unsigned long long>(rng() % 100000000),
                              static_cast<int>(rng() % 10));
                x = std::strtod(text, nullptr);
                break;
            default:
                // The shift leaves 52 random bits, and dividing by 2^52 gives a fraction below 1.
                // The significand thus lies in [1, 2) and is exact, while the exponent runs from
                // -40 to 49.
                x = std::ldexp(1.0 + static_cast<double>(rng() >> 12) / 4503599627370496.0,
                               static_cast<int>(rng() % 90) - 40);
        }
        values.push_back(rng() % 2 ? -x : x);
    }
    return values;
}

}  // namespace

TEST(NumericRounding, DocumentedCases) {
    struct Case { DecimalRounder f; const char* name; double x; int n; double expected; };
    // zahlrunden adds 0.5 and rounds the sum to double before truncating. For 1.005 the sum stays
    // just under 101 and truncates to 100, and 0.49999999999999994 reaches 1.0 by a tie to even.
    // roundtoeven treats a whole sum as a tie: 2.5 gives 3.0 and keeps the even 2, while 3.5 gives
    // 4.0 and moves off the odd 3. softround returns values below one unit unchanged, so 0.004
    // with 2 decimals, scaled to 0.4, stays 0.004.
    const Case cases[] = {
        {zahlrunden, "zahlrunden", 2.675, 2, 2.68},  // the double sum with 0.5 reaches 268
        {zahlrunden, "zahlrunden", 1.005, 2, 1.0},
        {zahlrunden, "zahlrunden", 0.285, 2, 0.28},
        {zahlrunden, "zahlrunden", 1234.5678, 2, 1234.57},
        {zahlrunden, "zahlrunden", -2.5, 0, -3.0},
        {zahlrunden, "zahlrunden", 0.49999999999999994, 0, 1.0},
        {zahlrunden, "zahlrunden", -0.001, 2, -0.0},
        {zahlrunden, "zahlrunden", -0.0, 2, 0.0},
        {roundtoeven, "roundtoeven", 2.5, 0, 2.0},
        {roundtoeven, "roundtoeven", 3.5, 0, 4.0},
        {roundtoeven, "roundtoeven", -2.5, 0, -2.0},
        {roundtoeven, "roundtoeven", 0.5, 0, 0.0},
        {roundtoeven, "roundtoeven", -0.5, 0, -0.0},
        {roundtoeven, "roundtoeven", 0.125, 2, 0.12},
        {roundtoeven, "roundtoeven", 0.375, 2, 0.38},
        {roundtoeven, "roundtoeven", 12.345, 2, 12.34},
        {roundtoeven, "roundtoeven", 2.6, 0, 3.0},
        {softround, "softround", 0.004, 2, 0.004},
        {softround, "softround", -0.004, 2, -0.004},
        {softround, "softround", 0.0123, 2, 0.01},
        {softround, "softround", -5.678, 2, -5.68},
        {softround, "softround", 0.005, 2, 0.005},  // half a unit: below one unit
        {softround, "softround", 0.0, 2, 0.0},
    };
    // The comparison uses same because == can never hold for a NaN, which later tables expect as a
    // result.
    for (const Case& c : cases)
        EXPECT_TRUE(same(call(c.f, c.x, c.n), c.expected))
            << c.name << "(" << show(c.x) << ", " << c.n << ") = " << show(call(c.f, c.x, c.n));

    struct StepCase { double x, step, expected; };
    // The quotient plus 0.5 is floored, so ties go up in the quotient, not away from zero: -7.25 /
    // 0.5 = -14.5 becomes -14 and gives -7.0. A negative step turns the direction round: 12.5 / -5
    // = -2.5 becomes -2 and gives 10. A step of zero gives 0.0 even for NaN.
    const StepCase steps[] = {
        {7.25, 0.5, 7.5}, {-7.25, 0.5, -7.0}, {12.5, 5, 15.0}, {-12.5, 5, -10.0},
        {12.5, -5, 10.0}, {-12.5, -5, -15.0}, {123.456, 0, 0.0}, {NAN, 0, 0.0}, {1.0, 0.1, 1.0},
    };
    for (const StepCase& c : steps)
        EXPECT_TRUE(same(call_roundfloat(c.x, c.step), c.expected))
            << "roundfloat(" << show(c.x) << ", " << show(c.step) << ") = " << show(call_roundfloat(c.x, c.step));
}

TEST(NumericRounding, ZahlrundenFollowsTheExtendedSteps) {
    // The result at extended precision, before any caller rounds it.
    EXPECT_TRUE(same(intern_zahlrunden(2.675, 2), 268.0L / 10.0L / 10.0L));
    // The sign is put back after rounding, so a negative value that rounds to nothing keeps it as
    // -0.0.
    EXPECT_TRUE(same(intern_zahlrunden(-0.001, 2), -0.0L));
    for (double x : sweep_values(3000, 1)) {
        for (int n : {0, 1, 2, 3, 5, 8, 12}) {
            long double expected = velmo::test::model::zahlrunden(x, n);
            long double ours = intern_zahlrunden(x, n);
            ASSERT_TRUE(same(ours, expected)) << "intern_zahlrunden(" << show(x) << ", " << n << ") = " << show(ours)
                                              << ", expected " << show(expected);
            // The exported function hands back a double, so the model's extended result is
            // narrowed once, at the very end, before comparing.
            double stored = call(zahlrunden, x, n);
            ASSERT_TRUE(same(stored, static_cast<double>(expected))) << "zahlrunden(" << show(x) << ", " << n << ")";
        }
    }
}

TEST(NumericRounding, RoundtoevenAndSoftroundRoundEveryStepToDouble) {
    for (double x : sweep_values(3000, 2)) {
        // Zero decimals leaves out the scaling and tests the choice of the whole number alone; the
        // larger counts add a rounding to double at each power of ten.
        for (int n : {0, 1, 2, 3, 6, 10}) {
            double even = call(roundtoeven, x, n), soft = call(softround, x, n);
            ASSERT_TRUE(same(even, velmo::test::model::roundtoeven(x, n)))
                << "roundtoeven(" << show(x) << ", " << n << ") = " << show(even) << ", expected "
                << show(velmo::test::model::roundtoeven(x, n));
            ASSERT_TRUE(same(soft, velmo::test::model::softround(x, n)))
                << "softround(" << show(x) << ", " << n << ") = " << show(soft) << ", expected "
                << show(velmo::test::model::softround(x, n));
        }
    }
}

TEST(NumericRounding, RoundfloatAndFRoundKeepExtendedIntermediates) {
    std::mt19937_64 rng(3);
    const std::vector<double> values = sweep_values(8000, 4);
    const double fixed_steps[] = {0.5, -0.5, 0.05, 5, 0.1, 1.0 / 3, 1e-9, 25, -0.01};
    for (std::size_t i = 0; i < values.size(); ++i) {
        double x = values[i];
        // Odd positions cycle through the fixed steps. Even ones take another sweep value as the
        // step, and since 7919 shares no factor with the 8000 values, no two of them use the same
        // entry.
        double step = i % 2 ? fixed_steps[i / 2 % std::size(fixed_steps)] : values[(i * 7919) % values.size()];
        double ours = call_roundfloat(x, step), expected = velmo::test::model::roundfloat(x, step);
        ASSERT_TRUE(same(ours, expected)) << "roundfloat(" << show(x) << ", " << show(step) << ") = " << show(ours)
                                          << ", expected " << show(expected);
        // Scaling by a power of two changes only the exponent, so the significand bits picked by
        // the sweep survive.
        double y = std::ldexp(x, static_cast<int>(rng() % 30));  // up to and past 32 bits
        ASSERT_EQ(call(f_round, y), velmo::test::model::f_round(y)) << "f_round(" << show(y) << ")";
    }
}

TEST(NumericRounding, IntegerResultsOutsideInt32AndNaN) {
    struct Case { double x; int rounded, truncated; };
    // INT_MIN stands for anything that does not fit, but it can also be a true result:
    // -2147483647.5 rounds to exactly that value, while 2147483647.5 reaches 2147483648 and falls
    // outside. Truncation still fits both. f_round keeps its sum at extended precision, so
    // 0.49999999999999994 stays below 1 and gives 0, where zahlrunden gives 1.
    const Case cases[] = {
        {2.5, 3, 2}, {-2.5, -3, -2}, {-2.9, -3, -2}, {0.49999999999999994, 0, 0}, {-0.49999999999999994, 0, 0},
        {2147483647.4, INT_MAX, INT_MAX}, {2147483647.5, INT_MIN, INT_MAX}, {2147483647.9, INT_MIN, INT_MAX},
        {2147483648.0, INT_MIN, INT_MIN}, {-2147483648.4, INT_MIN, INT_MIN}, {-2147483647.5, INT_MIN, -2147483647},
        {-2147483648.9, INT_MIN, INT_MIN}, {-2147483649.0, INT_MIN, INT_MIN}, {3.0e9, INT_MIN, INT_MIN},
        {-1e300, INT_MIN, INT_MIN}, {DBL_MAX, INT_MIN, INT_MIN}, {INFINITY, INT_MIN, INT_MIN},
        {-INFINITY, INT_MIN, INT_MIN}, {NAN, INT_MIN, INT_MIN}, {-NAN, INT_MIN, INT_MIN}, {-0.0, 0, 0},
        {DBL_MIN, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(call(f_round, c.x), c.rounded) << "f_round(" << show(c.x) << ")";
        EXPECT_EQ(call(f_truncate, c.x), c.truncated) << "f_truncate(" << show(c.x) << ")";
    }
}

TEST(NumericRounding, AnyDecimalCountComesBackWithASoundValue) {
    struct Case { DecimalRounder f; const char* name; double x; int n; double expected; };
    // With a count of -2 the value is divided by 100 first: 1250 becomes 12.5, which zahlrunden
    // takes to 13 and 1300, and roundtoeven to the even 12 and 1200. At INT_MIN the scaled value
    // vanishes, so those two return zero with the sign of the input, while softround sees less
    // than one unit and returns 123. For 1e300 with 10 decimals the sum no longer fits a double,
    // so the input comes back.
    const Case cases[] = {
        // Negative counts round to tens, hundreds, ...
        {zahlrunden, "zahlrunden", 1250, -2, 1300}, {zahlrunden, "zahlrunden", -1249.9, -2, -1200},
        {zahlrunden, "zahlrunden", 15, -1, 20}, {zahlrunden, "zahlrunden", 49, -2, 0},
        {zahlrunden, "zahlrunden", 123, INT_MIN, 0}, {zahlrunden, "zahlrunden", -123, INT_MIN, -0.0},
        {zahlrunden, "zahlrunden", DBL_MAX, -400, 0},
        {roundtoeven, "roundtoeven", 1250, -2, 1200}, {roundtoeven, "roundtoeven", 1350, -2, 1400},
        {roundtoeven, "roundtoeven", -25, -1, -20}, {roundtoeven, "roundtoeven", -5, INT_MIN, -0.0},
        {softround, "softround", 1234, -2, 1200}, {softround, "softround", 50, -2, 50},
        {softround, "softround", 123, INT_MIN, 123},
        // Counts past the double range leave the value as it is (no overflow
        // to infinity); a zero stays zero.
        {zahlrunden, "zahlrunden", 1.0, 400, 1.0}, {zahlrunden, "zahlrunden", 1e300, 10, 1e300},
        {zahlrunden, "zahlrunden", -4.9e-324, INT_MAX, -4.9e-324}, {zahlrunden, "zahlrunden", 0.0, INT_MAX, 0.0},
        {roundtoeven, "roundtoeven", 1.5, 400, 1.5}, {roundtoeven, "roundtoeven", -DBL_MAX, 1, -DBL_MAX},
        {softround, "softround", 2.5, INT_MAX, 2.5}, {softround, "softround", 0.0, INT_MAX, 0.0},
        // Infinities and NaN pass through as the arithmetic leaves them.
        {zahlrunden, "zahlrunden", -INFINITY, 2, -INFINITY}, {zahlrunden, "zahlrunden", NAN, 2, NAN},
        {roundtoeven, "roundtoeven", INFINITY, 0, INFINITY}, {softround, "softround", NAN, 2, NAN},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(same(call(c.f, c.x, c.n), c.expected))
            << c.name << "(" << show(c.x) << ", " << c.n << ") = " << show(call(c.f, c.x, c.n));

    // Negative counts against the exact steps, the scaling running downward.
    for (double x : sweep_values(1500, 5)) {
        // The factor 2^30 lifts small sweep values so that rounding to tens or hundreds leaves
        // something to compare, and it adds no rounding error of its own.
        double big = std::ldexp(x, 30);
        for (int n : {-1, -2, -5}) {
            ASSERT_TRUE(same(intern_zahlrunden(big, n), velmo::test::model::zahlrunden(big, n))) << show(big) << " " << n;
            ASSERT_TRUE(same(call(roundtoeven, big, n), velmo::test::model::roundtoeven(big, n))) << show(big) << " " << n;
            ASSERT_TRUE(same(call(softround, big, n), velmo::test::model::softround(big, n))) << show(big) << " " << n;
        }
    }
}
