// Integer and double arithmetic and comparison.
#include "numeric/arithmetic.hpp"

#include "registry/registry.hpp"

#include <climits>
#include <cmath>
#include <cstdint>

using namespace velmo;

// The result is negative for one input, so a caller cannot rely on it being at least 0. For -7 the
// unsigned difference 0 - 4294967289 wraps to 7.
int* integerabs(const int* a) {
    if (any_null(a)) return nullptr;
    // Negating in unsigned arithmetic keeps -2147483648 as it is, without overflow.
    int v = *a < 0 ? static_cast<int>(0u - static_cast<unsigned>(*a)) : *a;
    return result(v);
}

// The remainder and quotient are formed in 64 bits, so -2147483648 / -1
// cannot trap; a zero divisor gives 0.
int* modulo(const int* a, const int* b) {
    // The test has to come before the first dereference. A null argument pointer is handed on as a
    // null result, which is how SQL NULL passes through the pointer-returning functions here.
    if (any_null(a, b)) return nullptr;
    if (*b == 0) return result(0);
    // Widening the dividend is enough, as the divisor is then converted too. The remainder is
    // smaller in magnitude than the divisor, so the cast back to int loses nothing: -7 = -2 * 3 -
    // 1 gives -1.
    return result(static_cast<int>(static_cast<std::int64_t>(*a) % *b));
}

int* r_div(const int* a, const int* b) {
    if (any_null(a, b)) return nullptr;
    // Integer division by zero is undefined, so this case is settled before the quotient is
    // formed.
    if (*b == 0) return result(0);
    // The quotient is never larger in magnitude than the dividend, so only the upper limit can be
    // passed: -2147483648 / -1 is 2147483648, one more than INT_MAX. No lower check is needed.
    std::int64_t q = static_cast<std::int64_t>(*a) / *b;
    // -2147483648 / -1 has no 32-bit quotient: NULL rather than a wrapped value.
    if (q > INT_MAX) return nullptr;
    return result(static_cast<int>(q));
}

int* isdivisibleby(const int* a, const int* b) {
    if (any_null(a, b)) return nullptr;
    // Zero has to be ruled out before the remainder is taken, so 0 by 0 gives 0 as well, although
    // 0 counts as divisible by any other divisor.
    if (*b == 0) return result(0);
    // Only a comparison with 0 is made, so the sign of the remainder does not matter: -6 by 3
    // gives 1, -7 by 3 leaves -1 and gives 0.
    return result(static_cast<std::int64_t>(*a) % *b == 0 ? 1 : 0);
}

int* evenodd(const int* a) {
    if (any_null(a)) return nullptr;
    // The lowest bit tells parity for negative numbers too in two's complement: -3 ends in 101, so
    // the mask leaves 1 and the result is 0. The remainder by 2 would be -1 there, not 1.
    return result((*a & 1) == 0 ? 1 : 0);
}

int* equalinteger(const int* a, const int* b) {
    // Two NULLs are not equal here: the result is NULL, not 1.
    if (any_null(a, b)) return nullptr;
    return result(*a == *b ? 1 : 0);
}

double* doubleabs(const double* x) {
    if (any_null(x)) return nullptr;
    // The comparison is false for -0.0 and for NaN, so both are returned as they came in.
    return result(*x < 0 ? -*x : *x);
}

double* maxnum(const double* a, const double* b) {
    if (any_null(a, b)) return nullptr;
    // A comparison with NaN is false, so the second argument is returned when either one is NaN:
    // (NaN, 1) gives 1, but (1, NaN) gives NaN.
    return result(*a >= *b ? *a : *b);
}

double* minnum(const double* a, const double* b) {
    if (any_null(a, b)) return nullptr;
    // Written as b >= a so that the first argument wins a tie, which shows for 0.0 and -0.0. With
    // a NaN on either side the second argument is returned, as in maxnum.
    return result(*b >= *a ? *a : *b);
}

int* equalfloat(const double* a, const double* b) {
    if (any_null(a, b)) return nullptr;
    // Values that differ only by rounding are unequal: 0.1 + 0.2 against 0.3 gives 0. NaN is not
    // equal even to itself, while 0.0 and -0.0 are equal.
    return result(*a == *b ? 1 : 0);
}

double* prozente(const double* a, const double* b) {
    if (any_null(a, b)) return nullptr;
    // Evaluated from left to right: for 110 and 100, 100 / 100 is 1, times 110 is 110, minus 100
    // is 10. The division is rounded first, so reordering the factors can change the last digits
    // of a result.
    return result(100.0 / *b * *a - 100.0);
}

// The range test relies on wrapping: 0 - 1 becomes 4294967295, and negative numbers land just
// below that, so one comparison covers both ends.
double* fact(const int* n) {
    if (any_null(n)) return nullptr;
    // n - 1 taken unsigned: anything but 1 to 100 is out.
    if (static_cast<unsigned>(*n) - 1u > 99u) return result(0.0);
    // Where long double is wider than double, the products keep extra digits until the single
    // rounding at the return.
    long double product = 1.0L;
    // Starts at 2, so n = 1 skips the loop and gives 1; n = 4 gives 2 * 3 * 4 = 24.
    for (int i = 2; i <= *n; ++i) product *= i;
    return result(static_cast<double>(product));
}

int* f_sign(const double* x) {
    if (any_null(x)) return nullptr;
    // NaN is neither below nor above zero and gives 0.
    return result(*x < 0 ? -1 : (*x > 0 ? 1 : 0));
}

double* f_floor(const double* x) {
    if (any_null(x)) return nullptr;
    // Rounds toward minus infinity, not toward zero, so -2.5 gives -3. Staying in double keeps
    // values beyond the int range intact.
    return result(std::floor(*x));
}

double* f_ceiling(const double* x) {
    if (any_null(x)) return nullptr;
    // A value between -1 and 0 gives -0.0, which still compares equal to 0.
    return result(std::ceil(*x));
}

double* f_frac(const double* x) {
    if (any_null(x)) return nullptr;
    double v = *x;
    // 2.75 - 2 gives 0.75.
    if (v > 0) return result(v - std::floor(v));
    // Below zero the whole part comes from the ceiling, so the fraction keeps the sign: -2.75 -
    // (-2) gives -0.75, where the floor would give 0.25.
    if (v < 0) return result(v - std::ceil(v));
    // Zero (of either sign) gives 0.0; NaN stays NaN.
    return result(v == 0 ? 0.0 : v);
}

double r_dividezero(const double* a, const double* b, const double* fallback) {
    // The fallback is checked even when it would not be used: 6, 3, NULL gives 0.0, not 2.
    if (any_null(a, b, fallback)) return 0.0;
    // The comparison also matches -0.0. A NaN divisor is not zero, so it goes through the division
    // and gives NaN.
    return *b == 0 ? *fallback : *a / *b;
}

// After this call a NULL can no longer be told from a stored 0.
double r_z(const double* x) { return x ? *x : 0.0; }

// Each entry's sample, expected text and description speak of the same function, so a change to a
// result above has to be carried into them. The fields keep one order throughout, and some can be
// left out: equalinteger has no search words.
VELMO_FAMILY(numeric_arithmetic, "numeric", "Arithmetic and comparison",
    VELMO_FN(integerabs, .sample = "-7", .expect = "7",
             .params = "value",
             .doc = "The absolute value; -2147483648, which has no positive 32-bit counterpart, stays -2147483648.",
             .search = "absolute value, ABS"),
    VELMO_FN(modulo, .sample = "-7, 3", .expect = "-1",
             .params = "dividend, divisor",
             .doc = "The remainder of the division truncated toward zero, with the sign of the dividend (-7, 3 gives -1; 7, -3 gives 1), as MOD does. A divisor of 0 gives 0.",
             .search = "remainder, modulo, MOD"),
    VELMO_FN(r_div, .sample = "-7, 2", .expect = "-3",
             .params = "dividend, divisor",
             .doc = "The quotient truncated toward zero. A divisor of 0 gives 0; -2147483648 / -1, whose quotient has no 32-bit value, gives NULL.",
             .search = "integer division, quotient"),
    VELMO_FN(isdivisibleby, .sample = "0, 5", .expect = "1",
             .params = "dividend, divisor",
             .doc = "1 when the dividend is a whole multiple of the divisor (0 is a multiple of everything), else 0. A divisor of 0 gives 0.",
             .search = "divisible"),
    VELMO_FN(evenodd, .sample = "-3", .expect = "0",
             .params = "value",
             .doc = "1 for an even number, 0 for an odd one, negative numbers alike.",
             .search = "even, odd"),
    VELMO_FN(equalinteger, .sample = "4, 4", .expect = "1",
             .params = "first, second",
             .doc = "1 when the two integers are equal, else 0."),
    VELMO_FN(doubleabs, .sample = "-2.5", .expect = "2.5",
             .params = "value",
             .doc = "The absolute value; -0.0 stays as it is.",
             .search = "absolute value, ABS"),
    VELMO_FN(maxnum, .sample = "2.5, -3", .expect = "2.5",
             .params = "first, second",
             .doc = "The greater of the two; the first on a tie.",
             .search = "greater, maximum, MAXVALUE"),
    VELMO_FN(minnum, .sample = "2.5, -3", .expect = "-3",
             .params = "first, second",
             .doc = "The smaller of the two; the first on a tie.",
             .search = "smaller, minimum, MINVALUE"),
    VELMO_FN(equalfloat, .sample = "0.5, 0.25 * 2", .expect = "1",
             .params = "first, second",
             .doc = "1 when the two doubles are exactly equal, else 0; no tolerance is applied."),
    VELMO_FN(prozente, .sample = "110, 100", .expect = "10",
             .params = "value, base",
             .doc = "The percentage by which the value exceeds the base, 100 / base × value - 100 (50 of 100 gives -50). A base of 0 gives an infinite or NaN result, which fails the statement.",
             .search = "percent, percentage"),
    VELMO_FN(fact, .sample = "20", .expect = "2.43290200817664e+18",
             .params = "n",
             .doc = "n! as a double, formed at extended precision and rounded once; exact up to 22!, within the double's precision up to 100! (about 9.33e157). Any n outside 1 to 100, 0 included, gives 0.",
             .search = "factorial"),
    VELMO_FN(f_sign, .sample = "-2.5", .expect = "-1",
             .params = "value",
             .doc = "-1 for a negative value, 1 for a positive one, 0 for zero of either sign.",
             .search = "sign, SIGN"),
    VELMO_FN(f_floor, .sample = "-2.5", .expect = "-3",
             .params = "value",
             .doc = "The largest whole number not above the value, as a double.",
             .search = "floor, FLOOR"),
    VELMO_FN(f_ceiling, .sample = "-2.5", .expect = "-2",
             .params = "value",
             .doc = "The smallest whole number not below the value, as a double.",
             .search = "ceiling, CEILING"),
    VELMO_FN(f_frac, .sample = "-2.75", .expect = "-0.75",
             .params = "value",
             .doc = "The fractional part with the sign of the value: value - FLOOR(value) above zero, value - CEILING(value) below it (-2.75 gives -0.75); zero gives 0.",
             .search = "fraction, decimal part"),
    VELMO_FN(r_dividezero, .sample = "1, 0, -1", .expect = "-1",
             .params = "dividend, divisor, fallback",
             .doc = "dividend / divisor, or the fallback when the divisor is 0 (either sign), so a division by zero can be given any value. The result travels by value: any NULL argument gives 0, not the fallback.",
             .search = "division by zero, divide"),
    VELMO_FN(r_z, .sample = "2.5", .expect = "2.5",
             .params = "value",
             .doc = "The value itself, returned by value so that it is never NULL: a NULL argument gives 0.",
             .search = "NULL to zero, COALESCE"))
