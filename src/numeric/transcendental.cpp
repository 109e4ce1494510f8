// Roots, logarithms, powers, circular, hyperbolic and area functions.
#include "numeric/transcendental.hpp"

#include "numeric/constants.hpp"
#include "registry/registry.hpp"

#include <cmath>

namespace velmo {

// Converts at extended precision and rounds to double once, at the outer cast. Dividing by 180
// first turns the common angles into exact fractions: 90 becomes 0.5 and 180 becomes 1 before PI
// is multiplied in. The result is still only the double nearest to the true angle, which is why
// the cosine of 90 degrees comes out near 6.1e-17 and not 0. It stands outside the unnamed
// namespace, so other source files can link to it.
double degrees_to_radians(double degrees) {
    return static_cast<double>(static_cast<long double>(degrees) / 180.0L * static_cast<long double>(PI));
}

namespace {

// Works in the opposite direction to degrees_to_radians and divides by PI before multiplying by
// 180. The arctangent of 1 thus becomes 0.25 and then exactly 45. Multiplying first would round
// differently and could change the last digits of the degree results.
double radians_to_degrees(double radians) { return radians / PI * 180.0; }

// A double function of one double; NaN passes every guard since each guard
// is a comparison that NaN fails.
template <double (*F)(double)>
double* unary(const double* x) {
    // The null test has to come before the dereference in the next line; a NULL argument gives a
    // NULL result without F being called.
    if (any_null(x)) return nullptr;
    // The outcome of F is not examined here. An infinity or NaN, such as the root of -1, goes on
    // to result() as a value and does not become NULL.
    return result(F(*x));
}

// The same with a domain guard: outside it the result is NULL.
template <double (*F)(double), bool (*Outside)(double)>
double* guarded(const double* x) {
    // Kept apart from the domain test because Outside needs the dereferenced value.
    if (any_null(x)) return nullptr;
    // Runs before F, so F can rely on its domain and needs no check of its own. A NaN argument
    // makes the guard answer false and reaches F, which hands the NaN on.
    if (Outside(*x)) return nullptr;
    return result(F(*x));
}

// Both ends belong to the domain: 1 passes and its arcsine is π/2. There is no tolerance, so a
// ratio that rounding has pushed just above 1 gives NULL; a caller that computes its argument has
// to clamp it first.
bool beyond_unit(double x) { return x < -1 || x > 1; }
// Negative zero compares equal to 0 and is caught as well.
bool is_zero(double x) { return x == 0; }
// 1 itself is accepted, since arcosh_of(1) is ln(0 + 1) = 0.
bool below_one(double x) { return x < 1; }
// Here the ends are refused: at 1 the quotient in artanh_of would divide by zero, at -1 it would
// be 0 and its logarithm infinite.
bool outside_open_unit(double x) { return x <= -1 || x >= 1; }
// Not the plain negation of outside_open_unit: -1 and 1 satisfy both guards, because neither
// artanh nor arcoth is finite there. Writing it as a negation would let 1 through to a division by
// zero and would turn NaN into NULL.
bool inside_closed_unit(double x) { return x >= -1 && x <= 1; }

// std::sqrt and its relatives are overloaded for several floating types. These one-line wrappers
// give the templates a single function of type double(double) to take as argument.
double sqrt_of(double x) { return std::sqrt(x); }
double ln_of(double x) { return std::log(x); }
double log10_of(double x) { return std::log10(x); }
double exp_of(double x) { return std::exp(x); }

double sin_of(double x) { return std::sin(x); }
double cos_of(double x) { return std::cos(x); }
double tan_of(double x) { return std::tan(x); }
// The division is in floating point, so a tangent of 0 gives an infinity and no trap. At the
// double nearest π/2 the tangent is large but finite, so the cotangent there is tiny and not
// exactly 0.
double cot_of(double x) { return 1 / std::tan(x); }
double asin_of(double x) { return std::asin(x); }
double acos_of(double x) { return std::acos(x); }
double atan_of(double x) { return std::atan(x); }
// The reciprocal of the arctangent, not the complementary angle.
double acot_of(double x) { return 1 / std::atan(x); }

// The circular functions convert their argument before the call, while the inverse ones below
// convert the result after it.
double sin_d(double x) { return std::sin(degrees_to_radians(x)); }
double cos_d(double x) { return std::cos(degrees_to_radians(x)); }
// 90 gives a huge finite number, about 1.6e16, because the converted angle lies slightly below the
// true π/2.
double tan_d(double x) { return std::tan(degrees_to_radians(x)); }
double cot_d(double x) { return 1 / std::tan(degrees_to_radians(x)); }
double asin_d(double x) { return radians_to_degrees(std::asin(x)); }
double acos_d(double x) { return radians_to_degrees(std::acos(x)); }
double atan_d(double x) { return radians_to_degrees(std::atan(x)); }
// The reciprocal is taken while the angle is still in radians: for 1 it is 1 / 0.7854 = 1.2732,
// which converts to 72.95. Converting first would give 1 / 45, a different quantity.
double acot_d(double x) { return radians_to_degrees(1 / std::atan(x)); }

double sinh_of(double x) { return std::sinh(x); }
double cosh_of(double x) { return std::cosh(x); }
double tanh_of(double x) { return std::tanh(x); }
// Relies on cothyp to keep zero out. For large arguments tanh rounds to 1 or -1, and so does this
// reciprocal.
double coth_of(double x) { return 1 / std::tanh(x); }

// The area functions keep the square, root and sum (or the quotient) at
// extended precision, so x*x cannot overflow for any finite double; the
// logarithm is taken of the rounded double.
double arsinh_of(double x) {
    // Widening must precede the square; lx * lx formed from doubles would already overflow at
    // 1e200. For 0.75 the steps are √1.5625 = 1.25, the sum 2 and the result ln 2, about 0.693.
    long double lx = x;
    return std::log(static_cast<double>(std::sqrt(lx * lx + 1.0L) + lx));
}
double arcosh_of(double x) {
    // The guard below_one keeps lx * lx - 1 from going negative. For 1.25 the root is 0.75, the
    // sum 2 and the result again ln 2.
    long double lx = x;
    return std::log(static_cast<double>(std::sqrt(lx * lx - 1.0L) + lx));
}
double artanh_of(double x) {
    // Inside the open interval both 1 + lx and 1 - lx are positive, so the logarithm has a valid
    // argument. For 0.6 the quotient is 1.6 / 0.4 = 4, and ln 4 / 2 is about 0.693.
    long double lx = x;
    return std::log(static_cast<double>((1.0L + lx) / (1.0L - lx))) / 2;
}
double arcoth_of(double x) {
    // Outside the closed interval numerator and denominator share their sign, so the quotient is
    // positive for negative arguments too: -1.5 gives -0.5 / -2.5 = 0.2, and ln 0.2 / 2 is about
    // -0.805.
    long double lx = x;
    return std::log(static_cast<double>((lx + 1.0L) / (lx - 1.0L))) / 2;
}

}  // namespace
}  // namespace velmo

using namespace velmo;

// Uses unary, not guarded: a negative argument yields NaN, where the guarded functions further
// down answer NULL. Moving a function from one template to the other changes what SQL callers see.
double* f_sqrt(const double* x) { return unary<sqrt_of>(x); }
double* f_ln(const double* x) { return unary<ln_of>(x); }
double* f_log10(const double* x) { return unary<log10_of>(x); }
double* f_exp(const double* x) { return unary<exp_of>(x); }

double* f_log(const double* x, const double* base) {
    if (any_null(x, base)) return nullptr;
    // Both logarithms are rounded before the division, so an exact power can miss its whole number
    // by a last digit: 1000 to base 10 may give 2.9999999999999996, where f_log10 gives 3. A base
    // between 0 and 1 is valid; 8 to base 0.5 gives -3. Base 1 makes the divisor 0.
    return result(std::log(*x) / std::log(*base));
}

double* f_power(const double* x, const double* y) {
    if (any_null(x, y)) return nullptr;
    // pow defines an exponent of 0 as giving 1, also for a base of 0; a base of 0 with a negative
    // exponent gives an infinity.
    return result(std::pow(*x, *y));
}

double* sin_rad(const double* x) { return unary<sin_of>(x); }
double* cos_rad(const double* x) { return unary<cos_of>(x); }
double* tan_rad(const double* x) { return unary<tan_of>(x); }
double* cot_rad(const double* x) { return unary<cot_of>(x); }
// The guard sees the plain ratio, not an angle, so the degree versions below use the same one.
double* arcsin_rad(const double* x) { return guarded<asin_of, beyond_unit>(x); }
double* arccos_rad(const double* x) { return guarded<acos_of, beyond_unit>(x); }
double* arctan_rad(const double* x) { return unary<atan_of>(x); }
double* arccot_rad(const double* x) { return unary<acot_of>(x); }

double* arctan2_rad(const double* y, const double* x) {
    if (any_null(y, x)) return nullptr;
    // atan2 takes the quadrant from the signs of both arguments, which the quotient y / x would
    // lose: (0, -1) gives π, while the arctangent of 0 / -1 is a zero. x may be 0, since no
    // division by it is exposed here.
    return result(std::atan2(*y, *x));
}

double* sin_deg(const double* x) { return unary<sin_d>(x); }
double* cos_deg(const double* x) { return unary<cos_d>(x); }
double* tan_deg(const double* x) { return unary<tan_d>(x); }
double* cot_deg(const double* x) { return unary<cot_d>(x); }
double* arcsin_deg(const double* x) { return guarded<asin_d, beyond_unit>(x); }
double* arccos_deg(const double* x) { return guarded<acos_d, beyond_unit>(x); }
double* arctan_deg(const double* x) { return unary<atan_d>(x); }
double* arccot_deg(const double* x) { return unary<acot_d>(x); }

double* sinhyp(const double* x) { return unary<sinh_of>(x); }
double* coshyp(const double* x) { return unary<cosh_of>(x); }
double* tanhyp(const double* x) { return unary<tanh_of>(x); }
// Zero is guarded here and gives NULL, unlike cot_rad and cot_deg, which return the infinity.
double* cothyp(const double* x) { return guarded<coth_of, is_zero>(x); }
double* arsinh(const double* x) { return unary<arsinh_of>(x); }
double* arcosh(const double* x) { return guarded<arcosh_of, below_one>(x); }
double* artanh(const double* x) { return guarded<artanh_of, outside_open_unit>(x); }
double* arcoth(const double* x) { return guarded<arcoth_of, inside_closed_unit>(x); }

// Several .expect texts carry 17 significant digits and so record the exact rounding of the code
// above, for example 30.000000000000004 for arcsin_deg. Reordering the operations in the two angle
// conversions, or changing their precision, can make these texts disagree with the results. The
// .params order must follow the C++ parameters, notably y before x in arctan2_rad and value before
// base in f_log.
VELMO_FAMILY(numeric_transcendental, "numeric", "Roots, logarithms, circular and hyperbolic functions",
    VELMO_FN(f_sqrt, .sample = "2.25", .expect = "1.5",
             .params = "value",
             .doc = "The square root. A negative value gives NaN, which fails the statement (\"Invalid floating point value returned by UDF\").",
             .search = "square root, SQRT"),
    VELMO_FN(f_ln, .sample = "1", .expect = "0",
             .params = "value",
             .doc = "The natural logarithm. 0 gives an infinite result and a negative value NaN, both of which fail the statement.",
             .search = "natural logarithm, LN"),
    VELMO_FN(f_log, .sample = "8, 2", .expect = "3",
             .params = "value, base",
             .doc = "The logarithm of the value to the given base, ln value / ln base. Note the order: the value first, unlike LOG(base, value). A base of 1 or below 0, or a value of 0 or below, gives an infinite or NaN result, which fails the statement.",
             .search = "logarithm, LOG"),
    VELMO_FN(f_log10, .sample = "1000", .expect = "3",
             .params = "value",
             .doc = "The decimal logarithm. 0 gives an infinite result and a negative value NaN, both of which fail the statement.",
             .search = "logarithm, LOG10"),
    VELMO_FN(f_exp, .sample = "0", .expect = "1",
             .params = "value",
             .doc = "e raised to the value. A result beyond the double range is infinite and fails the statement.",
             .search = "exponential, EXP"),
    VELMO_FN(f_power, .sample = "2, 10", .expect = "1024",
             .params = "base, exponent",
             .doc = "The base raised to the exponent, as the maths library's `pow` gives it. A negative base with a fractional exponent gives NaN, which fails the statement.",
             .search = "power, POWER"),
    VELMO_FN(sin_rad, .sample = "0", .expect = "0",
             .params = "angle",
             .doc = "The sine of an angle in radians.",
             .search = "sine, SIN"),
    VELMO_FN(cos_rad, .sample = "0", .expect = "1",
             .params = "angle",
             .doc = "The cosine of an angle in radians.",
             .search = "cosine, COS"),
    VELMO_FN(tan_rad, .sample = "0", .expect = "0",
             .params = "angle",
             .doc = "The tangent of an angle in radians.",
             .search = "tangent, TAN"),
    VELMO_FN(cot_rad, .sample = "1", .expect = "0.64209261593433065",
             .params = "angle",
             .doc = "The cotangent 1 / tan of an angle in radians. 0 gives an infinite result, which fails the statement.",
             .search = "cotangent, COT"),
    VELMO_FN(arcsin_rad, .sample = "1", .expect = "1.5707963267948966",
             .params = "value",
             .doc = "The arcsine in radians, -π/2 to π/2. A value outside -1 to 1 gives NULL."),
    VELMO_FN(arccos_rad, .sample = "-1", .expect = "3.1415926535897931",
             .params = "value",
             .doc = "The arccosine in radians, 0 to π. A value outside -1 to 1 gives NULL."),
    VELMO_FN(arctan_rad, .sample = "1", .expect = "0.78539816339744828",
             .params = "value",
             .doc = "The arctangent in radians, between -π/2 and π/2."),
    VELMO_FN(arctan2_rad, .sample = "0, -1", .expect = "3.1415926535897931",
             .params = "y, x",
             .doc = "The angle of the point (x, y) in radians, -π to π. The ordinate comes first, as in ATAN2.",
             .search = "ATAN2, angle"),
    VELMO_FN(arccot_rad, .sample = "1", .expect = "1.2732395447351628",
             .params = "value",
             .doc = "The reciprocal of the arctangent, 1 / arctan value (1 gives 4/π), not the complementary angle π/2 - arctan. 0 gives an infinite result, which fails the statement."),
    VELMO_FN(sin_deg, .sample = "30", .expect = "0.49999999999999994",
             .params = "angle",
             .doc = "The sine of an angle in degrees, converted to radians at extended precision; 30 gives 0.49999999999999994, not exactly 0.5.",
             .search = "sine, degrees"),
    VELMO_FN(cos_deg, .sample = "60", .expect = "0.50000000000000011",
             .params = "angle",
             .doc = "The cosine of an angle in degrees, converted to radians at extended precision; 90 gives about 6.1e-17, not 0.",
             .search = "cosine, degrees"),
    VELMO_FN(tan_deg, .sample = "45", .expect = "0.99999999999999989",
             .params = "angle",
             .doc = "The tangent of an angle in degrees, converted to radians at extended precision.",
             .search = "tangent, degrees"),
    VELMO_FN(cot_deg, .sample = "45", .expect = "1.0000000000000002",
             .params = "angle",
             .doc = "The cotangent of an angle in degrees, 1 / tan. 0 gives an infinite result, which fails the statement."),
    VELMO_FN(arcsin_deg, .sample = "0.5", .expect = "30.000000000000004",
             .params = "value",
             .doc = "The arcsine in degrees, -90 to 90. A value outside -1 to 1 gives NULL."),
    VELMO_FN(arccos_deg, .sample = "0", .expect = "90",
             .params = "value",
             .doc = "The arccosine in degrees, 0 to 180. A value outside -1 to 1 gives NULL."),
    VELMO_FN(arctan_deg, .sample = "1", .expect = "45",
             .params = "value",
             .doc = "The arctangent in degrees, between -90 and 90."),
    VELMO_FN(arccot_deg, .sample = "1", .expect = "72.951252222483191",
             .params = "value",
             .doc = "The reciprocal of the arctangent in radians, converted to degrees: (1 / arctan value) / π × 180 (1 gives 720/π², about 72.95), not 90 - `arctan_deg`. 0 gives an infinite result, which fails the statement."),
    VELMO_FN(sinhyp, .sample = "0", .expect = "0",
             .params = "value",
             .doc = "The hyperbolic sine. A result beyond the double range is infinite and fails the statement.",
             .search = "hyperbolic sine, SINH"),
    VELMO_FN(coshyp, .sample = "0", .expect = "1",
             .params = "value",
             .doc = "The hyperbolic cosine. A result beyond the double range is infinite and fails the statement.",
             .search = "hyperbolic cosine, COSH"),
    VELMO_FN(tanhyp, .sample = "0", .expect = "0",
             .params = "value",
             .doc = "The hyperbolic tangent, between -1 and 1.",
             .search = "hyperbolic tangent, TANH"),
    VELMO_FN(cothyp, .sample = "1", .expect = "1.3130352854993315",
             .params = "value",
             .doc = "The hyperbolic cotangent 1 / tanh. 0 gives NULL."),
    VELMO_FN(arsinh, .sample = "0", .expect = "0",
             .params = "value",
             .doc = "The inverse hyperbolic sine, ln(value + √(value² + 1))."),
    VELMO_FN(arcosh, .sample = "1", .expect = "0",
             .params = "value",
             .doc = "The inverse hyperbolic cosine, ln(value + √(value² - 1)). A value below 1 gives NULL."),
    VELMO_FN(artanh, .sample = "0", .expect = "0",
             .params = "value",
             .doc = "The inverse hyperbolic tangent, ½ ln((1 + value) / (1 - value)). A value of -1 or below, or 1 or above, gives NULL."),
    VELMO_FN(arcoth, .sample = "-1.5", .expect = "-0.80471895621705014",
             .params = "value",
             .doc = "The inverse hyperbolic cotangent, ½ ln((value + 1) / (value - 1)). A value from -1 to 1, both included, gives NULL."))
