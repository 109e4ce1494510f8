#include "numeric/rounding.hpp"

#include "registry/registry.hpp"

#include <algorithm>
#include <climits>
#include <cmath>

namespace velmo {
namespace {

// Beyond this many decimals either way every finite double has left the
// double range (or reached zero) while scaling, so larger counts change
// nothing; the bound keeps the scaling loops short.
constexpr int MAX_SCALE = 700;

int bounded(int decimals) { return std::clamp(decimals, -MAX_SCALE, MAX_SCALE); }

// One step of the decimal scaling, rounded to double.
double times_ten(double a) {
    volatile double d = a * 10.0;
    return d;
}
double tenth(double a) {
    volatile double d = a / 10.0;
    return d;
}

// a * 10^n (or a / 10^-n), one rounded step at a time.
double scale_up(double a, int n) {
    for (int i = 0; i < n; ++i) a = times_ten(a);
    for (int i = 0; i < -n; ++i) a = tenth(a);
    return a;
}
double scale_down(double a, int n) { return scale_up(a, -n); }

double with_sign(double r, bool negative) { return negative ? std::copysign(r, -1.0) : r; }

double round_to_even(double x, int decimals) {
    int n = bounded(decimals);
    bool negative = x < 0;
    double a = scale_up(std::fabs(x), n);
    // Scaled past the double range: no decimal is left to round away.
    if (std::isinf(a)) return x;
    double s = to_double(a + 0.5);
    double r;
    if (s != std::trunc(s)) {
        r = std::trunc(s);
    } else {
        // On a half (or so close below that the sum reached the whole
        // number): the even neighbour, chosen by the integer part of a.
        bool odd = std::fmod(a, 2.0) >= 1.0;
        r = odd ? std::trunc(s) : std::trunc(a);
    }
    return with_sign(scale_down(r, n), negative);
}

double soft_round(double x, int decimals) {
    int n = bounded(decimals);
    double magnitude = to_double(std::pow(10.0, n) * std::fabs(x));
    // Below one unit of the last kept decimal (or NaN): left as it is.
    if (!(magnitude >= 1.0)) return x;
    bool negative = x < 0;
    double a = scale_up(std::fabs(x), n);
    if (std::isinf(a)) return x;
    double r = std::trunc(to_double(a + 0.5));
    return with_sign(scale_down(r, n), negative);
}

double round_to_step(double x, double step) {
    if (step == 0) return 0.0;
    long double q = std::floor(static_cast<long double>(x) / step + 0.5L);
    // The whole number of steps as a double, then the product as a wide
    // register forms it, rounded once more.
    return to_double(static_cast<long double>(to_double(q)) * step);
}

// trunc() of a sum that is not negative: below 2^52 through a 64-bit integer
// (exact and without a library call), above it the sum is whole already.
double whole_part(double sum) {
    return sum < 0x1p52 ? static_cast<double>(static_cast<long long>(sum)) : sum;
}

// The processor's integer-indefinite value answers NaN and values beyond
// 32 bits.
constexpr int INTEGER_INDEFINITE = INT_MIN;

int truncate_to_int32(long double t) {
    long double whole = std::trunc(t);
    if (whole >= -2147483648.0L && whole <= 2147483647.0L) return static_cast<int>(whole);
    return INTEGER_INDEFINITE;
}

}  // namespace
}  // namespace velmo

using namespace velmo;

ScaledWhole velmo::scaled_whole(double value, int decimals) {
    int n = bounded(decimals);
    long double a = std::fabs(static_cast<long double>(value));
    for (int i = 0; i < n; ++i) a *= 10.0L;
    for (int i = 0; i < -n; ++i) a /= 10.0L;
    double sum = to_double(a + 0.5L);
    return {std::isinf(sum) ? sum : whole_part(sum), n, value < 0};
}

long double intern_zahlrunden(double value, int decimals) {
    ScaledWhole scaled = scaled_whole(value, decimals);
    // Scaled past the double range: no decimal is left to round away.
    if (std::isinf(scaled.whole)) return value;
    long double r = scaled.whole;
    for (int i = 0; i < scaled.decimals; ++i) r /= 10.0L;
    for (int i = 0; i < -scaled.decimals; ++i) r *= 10.0L;
    return scaled.negative ? -r : r;
}

double* zahlrunden(const double* value, const int* decimals) {
    if (any_null(value, decimals)) return nullptr;
    return result(to_double(intern_zahlrunden(*value, *decimals)));
}

double* roundtoeven(const double* value, const int* decimals) {
    if (any_null(value, decimals)) return nullptr;
    return result(round_to_even(*value, *decimals));
}

double* softround(const double* value, const int* decimals) {
    if (any_null(value, decimals)) return nullptr;
    return result(soft_round(*value, *decimals));
}

double* roundfloat(const double* value, const double* step) {
    if (any_null(value, step)) return nullptr;
    return result(round_to_step(*value, *step));
}

int* f_round(const double* value) {
    if (any_null(value)) return nullptr;
    long double x = *value;
    return result(truncate_to_int32(x < 0 ? x - 0.5L : x + 0.5L));
}

int* f_truncate(const double* value) {
    if (any_null(value)) return nullptr;
    return result(truncate_to_int32(*value));
}

VELMO_FAMILY(numeric_rounding, "numeric", "Rounding",
    VELMO_FN(zahlrunden, .sample = "2.675, 2", .expect = "2.6800000000000002",
             .params = "value, decimals",
             .doc = "The value rounded half away from zero to the given number of decimals: the value times 10^decimals is formed at extended precision, 0.5 is added, the sum is rounded to a double and its fraction cut off. A decimal half stored just below the half rounds up only when it lies less than half a unit of the sum's last place below it: 2.675 at 2 gives 2.68, but 1.005 gives 1 (see Surprises; for money, ROUND on NUMERIC). A negative count rounds to tens, hundreds, … (1250 at -2 gives 1300); a count that would scale the value past the double range leaves it unchanged. A negative value that rounds to zero gives -0.",
             .search = "round, ROUND, decimals"),
    VELMO_FN(roundtoeven, .sample = "12.345, 2", .expect = "12.34",
             .params = "value, decimals",
             .doc = "The value rounded to the given number of decimals, a half going to the even neighbour (banker's rounding: 2.5 gives 2, 3.5 gives 4, 0.125 at 2 gives 0.12); every scaling step is rounded to double. Negative counts round to tens, hundreds, … as in `zahlrunden`.",
             .search = "round, banker's rounding, round half to even"),
    VELMO_FN(softround, .sample = "-5.678, 2", .expect = "-5.6799999999999997",
             .params = "value, decimals",
             .doc = "As `zahlrunden` (half away from zero, but with every scaling step rounded to double), except that a value smaller than one unit of the last kept decimal is returned unchanged rather than rounded to 0 (0.004 at 2 stays 0.004, 0.0123 at 2 gives 0.01).",
             .search = "round"),
    VELMO_FN(roundfloat, .sample = "-7.25, 0.5", .expect = "-7",
             .params = "value, step",
             .doc = "The multiple of the step nearest to the value; a value half-way between two multiples goes up (with a negative step, down): 7.25 with step 0.5 gives 7.5, -7.25 gives -7. A step of 0 gives 0. A result beyond the double range fails the statement.",
             .search = "round to a step, round to multiple"),
    VELMO_FN(f_round, .sample = "-2.5", .expect = "-3",
             .params = "value",
             .doc = "The value rounded half away from zero to an integer (2.5 gives 3, -2.5 gives -3). A result outside the 32-bit range, or NaN, gives -2147483648.",
             .search = "round, integer, ROUND"),
    VELMO_FN(f_truncate, .sample = "-2.9", .expect = "-2",
             .params = "value",
             .doc = "The value truncated toward zero to an integer (-2.9 gives -2). A result outside the 32-bit range, or NaN, gives -2147483648.",
             .search = "truncate, integer, TRUNC"))
