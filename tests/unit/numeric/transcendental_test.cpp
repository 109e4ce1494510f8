/*
 * Tests the trigonometric, hyperbolic and logarithmic functions at their edges, at their domain
 * limits and against the standard library. Some functions answer a domain error with null, others
 * pass on the NaN or infinity of the arithmetic, and at keeps the two apart by turning null into
 * an empty optional. Angle conversion is measured against quadruple precision, because its
 * extended steps give results that plain double arithmetic misses.
 */
#include "numeric/transcendental.hpp"

#include "numeric/constants.hpp"
#include "support/moments.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

using velmo::test::take;

namespace {

using Unary = double* (*)(const double*);

std::optional<double> at(Unary f, double x) {
    auto owned = take(f(&x));
    if (!owned) return std::nullopt;
    return *owned;
}

const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Inf = std::numeric_limits<double>::infinity();
// This is the standard library's constant; the library's own is written velmo::PI in this code, so
// the two are not mixed up.
constexpr double PI = std::numbers::pi;

// The closest representable neighbours, which put a test value directly beside a bound: below(1)
// is 1 - 2^-53 and above(1) is 1 + 2^-52.
double below(double x) { return std::nextafter(x, -Inf); }
double above(double x) { return std::nextafter(x, Inf); }

}  // namespace

TEST(NumericMathTranscendental, ValuesAtTheEdges) {
    struct Case { Unary f; double x; double expected; };
    // The arccotangent here is 1 / atan(x), so 1 gives 4 / PI, and the two zeros give infinities
    // of opposite sign. For arcoth at -1.5 the logarithm's argument is (-0.5) / (-2.5) = 0.2, and
    // for artanh at 0.5 it is 1.5 / 0.5 = 3.
    const Case cases[] = {
        {arcsin_rad, 1, PI / 2}, {arccos_rad, -1, PI}, {arcsin_deg, 1, 90}, {arccos_deg, -1, 180},
        {arccot_rad, 1, 4 / PI}, {arccot_rad, -1, -4 / PI}, {arccot_rad, 0, Inf}, {arccot_rad, -0.0, -Inf},
        {cot_rad, 0, Inf},
        // The maths library's values for the converted angles, not the exact ones.
        {sin_deg, 30, 0.49999999999999994}, {tan_deg, 45, 0.9999999999999999},
        {cos_deg, 90, 6.123233995736766e-17}, {sin_deg, 90, 1}, {cos_deg, 0, 1},
        {arctan_deg, 1, 45}, {arctan_deg, Inf, 90}, {arctan_rad, -Inf, -PI / 2},
        {arcoth, -1.5, std::log(0.2) / 2}, {artanh, 0.5, std::log(3.0) / 2},
        {arsinh, 0, 0}, {arcosh, 1, 0}, {cothyp, 1, 1 / std::tanh(1.0)},
    };
    for (const Case& c : cases) EXPECT_EQ(at(c.f, c.x), c.expected) << c.x;

    // The reciprocal 4 / PI is converted like an angle, times 180 / PI, which makes 720 / PI^2,
    // about 72.95.
    EXPECT_DOUBLE_EQ(*at(arccot_deg, 1), 720 / (PI * PI));

    // The y coordinate comes first. The three points lie on different axes or quadrants, so
    // swapped arguments or a plain y / x would show.
    auto atan2_of = [](double y, double x) { return *take(arctan2_rad(&y, &x)); };
    EXPECT_EQ(atan2_of(1, 0), PI / 2);
    EXPECT_EQ(atan2_of(0, -1), PI);
    EXPECT_EQ(atan2_of(-1, -1), -3 * PI / 4);
}

TEST(NumericMathTranscendental, DomainGuardsGiveNullAtTheirExactBounds) {
    struct Case { Unary f; double x; bool null; };
    // Each bound is tried on both sides where it matters. arcsin and arccos accept 1 and -1
    // themselves, artanh and arcoth reject them, arcosh starts at 1 inclusive, and cothyp rejects
    // only the two zeros.
    const Case cases[] = {
        {arcsin_rad, 1.0000001, true}, {arcsin_rad, above(1), true}, {arcsin_rad, below(-1), true},
        {arcsin_rad, -1, false}, {arccos_rad, above(1), true}, {arccos_rad, 1, false},
        {arcsin_deg, below(-1), true}, {arcsin_deg, -1, false}, {arccos_deg, above(1), true}, {arccos_deg, 1, false},
        {cothyp, 0, true}, {cothyp, -0.0, true}, {cothyp, 1e-300, false},
        {arcosh, below(1), true}, {arcosh, -Inf, true}, {arcosh, 1, false},
        {artanh, 1, true}, {artanh, -1, true}, {artanh, below(1), false}, {artanh, above(-1), false},
        {arcoth, 1, true}, {arcoth, -1, true}, {arcoth, 0, true}, {arcoth, above(1), false},
        {arcoth, below(-1), false},
    };
    for (const Case& c : cases) EXPECT_EQ(!at(c.f, c.x).has_value(), c.null) << c.x;
}

TEST(NumericMathTranscendental, NaNPassesEveryGuardAndStaysNaN) {
    // Comparisons with NaN are false, so a guard such as x > 1 lets it through. Rewriting one as
    // !(x <= 1) would turn the NaN into null and fail here.
    for (Unary f : {arcsin_rad, arccos_rad, arcsin_deg, arccos_deg, cothyp, arsinh, arcosh, artanh, arcoth,
                    sin_deg, arccot_rad, f_sqrt, f_ln}) {
        auto r = at(f, NaN);
        ASSERT_TRUE(r.has_value());
        EXPECT_TRUE(std::isnan(*r));
    }
}

TEST(NumericMathTranscendental, UnguardedDomainErrorsGiveTheMathsLibrarysValues) {
    EXPECT_TRUE(std::isnan(*at(f_sqrt, -1)));
    EXPECT_TRUE(std::isnan(*at(f_ln, -1)));
    EXPECT_EQ(at(f_log10, 0), -Inf);
    double x = 2, one = 1, negative = -8, half = 0.5;
    // The logarithm of the base 1 is 0, so the quotient is a positive number divided by zero.
    EXPECT_EQ(*take(f_log(&x, &one)), Inf);
    EXPECT_TRUE(std::isnan(*take(f_power(&negative, &half))));
    double eight = 8, two = 2;
    // The first argument is the number, the second the base.
    EXPECT_EQ(*take(f_log(&eight, &two)), 3);
}

TEST(NumericMathTranscendental, DegreesConvertToWithinHalfAnUlp) {
    // The exact product of the double, 1/180 and the double pi, against the
    // conversion (the extended steps may add a hair to the final rounding);
    // plain double arithmetic misses by a whole unit at -12499.
    int checked = 0;
    // Steps of 7 give 57143 values, and dividing by 8 is exact, so the angles from -25000 to 25000
    // carry no error of their own.
    for (int i = -200000; i <= 200000; i += 7) {
        double x = i / 8.0;
        double r = velmo::degrees_to_radians(x);
        __float128 exact = static_cast<__float128>(x) / 180 * static_cast<__float128>(velmo::PI);
        __float128 error = static_cast<__float128>(r) - exact;
        if (error < 0) error = -error;
        // The spacing is taken from the magnitude upwards, so negative results are measured like
        // positive ones. A perfectly rounded result would be off by at most 0.5 of it.
        double ulp = std::nextafter(std::fabs(r), Inf) - std::fabs(r);
        ASSERT_LE(static_cast<double>(error), 0.501 * ulp) << x;
        ++checked;
    }
    EXPECT_GT(checked, 50000);
    double x = -12499;
    EXPECT_NE(velmo::degrees_to_radians(x), x / 180.0 * velmo::PI);
    EXPECT_EQ(at(sin_deg, x), std::sin(velmo::degrees_to_radians(x)));
}

TEST(NumericMathTranscendental, AreaFunctionsAgreeWithTheInverseHyperbolics) {
    // The allowance is absolute near zero and relative for large results, because a purely
    // relative one would demand too much where the value itself is close to 0.
    auto close = [](double ours, double theirs, double x) {
        EXPECT_NEAR(ours, theirs, 1e-13 * (1 + std::fabs(theirs))) << x;
    };
    for (int i = -400; i <= 400; ++i) {
        double x = i / 20.0;
        close(*at(arsinh, x), std::asinh(x), x);
        // The conditions keep each function inside its domain; outside it, at returns an empty
        // optional, which must not be dereferenced.
        if (x >= 1) close(*at(arcosh, x), std::acosh(x), x);
        if (std::fabs(x) > 1) close(*at(arcoth, x), std::atanh(1 / x), x);
        // Dividing by slightly more than 20 keeps |t| at or below about 0.9995, inside the open
        // interval that artanh accepts.
        double t = x / 20.01;
        close(*at(artanh, t), std::atanh(t), t);
        if (x != 0) close(*at(cothyp, x), 1 / std::tanh(x), x);
    }
    // Close to 1 the quotient is exact at extended precision.
    for (double t : {below(1), below(below(1)), 1 - 1e-12, above(-1)}) close(*at(artanh, t), std::atanh(t), t);
    // The square of a huge argument fits the extended range.
    for (double x : {1e200, 1e300}) {
        // 1e200 squared is 1e400, past the largest double, yet the result is only about 461; an
        // overflow on the way would show as infinity.
        close(*at(arsinh, x), std::asinh(x), x);
        close(*at(arcosh, x), std::acosh(x), x);
    }
}

TEST(NumericMathTranscendental, ArccotIsTheReciprocalOfTheArctangent) {
    for (double x : {-100.0, -2.0, -0.5, 0.25, 1.0, 3.0, 1e6}) {
        EXPECT_EQ(at(arccot_rad, x), 1 / std::atan(x)) << x;
        // The other common definition, PI / 2 - atan(x), must not slip in. For x = 1 it gives
        // 0.785 against 1.273, and for positive x the two stay at least 0.42 apart.
        EXPECT_GT(std::fabs(*at(arccot_rad, x) - (PI / 2 - std::atan(x))), 0.1) << x;
        EXPECT_DOUBLE_EQ(*at(arccot_deg, x), *at(arccot_rad, x) * 180 / PI) << x;
    }
}
