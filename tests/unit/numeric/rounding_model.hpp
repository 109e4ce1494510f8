// The rounding steps replayed in exact arithmetic, each intermediate rounded
// exactly as documented: to a 64-bit significand where the step is kept at
// extended precision, to double where it is rounded to double.
#pragma once

#include "unit/numeric/exact_binary.hpp"

#include <climits>
#include <cmath>

namespace velmo::test::model {

inline constexpr int EXTENDED = 64, DOUBLE = 53;

inline Exact ten() { return Exact::integer(10); }
inline double dbl(const Exact& x) { return to_double(x); }
inline Exact ex(double x) { return Exact::of(x); }

// Scales by ten |n| times (up for n > 0), each step rounded to `bits`.
inline Exact scale(Exact a, int n, int bits) {
    for (int i = 0; i < n; ++i) a = rounded(a * ten(), bits);
    for (int i = 0; i < -n; ++i) a = divided(a, ten(), bits);
    return a;
}

inline long double zahlrunden(double x, int n) {
    bool negative = x < 0;
    Exact a = scale(ex(std::fabs(x)), n, EXTENDED);
    double sum = dbl(rounded(a + Exact::half(), EXTENDED));
    if (std::isinf(sum)) return x;
    long double r = to_long_double(scale(truncated(ex(sum)), -n, EXTENDED));
    return negative ? -r : r;
}

// The steps shared by roundtoeven and softround: scaling with every product
// and quotient rounded to double, `pick` choosing the whole number.
template <class Pick>
double doubled_steps(double x, int n, Pick pick) {
    bool negative = x < 0;
    double a = dbl(scale(ex(std::fabs(x)), n, DOUBLE));
    if (std::isinf(a)) return x;
    double r = dbl(scale(ex(pick(a)), -n, DOUBLE));
    return negative ? std::copysign(r, -1.0) : r;
}

inline double roundtoeven(double x, int n) {
    return doubled_steps(x, n, [](double a) {
        Exact s = ex(dbl(ex(a) + Exact::half()));
        if (!is_integer(s)) return dbl(truncated(s));
        return odd_integer_part(ex(a)) ? dbl(s) : dbl(truncated(ex(a)));
    });
}

inline double softround(double x, int n) {
    double magnitude = dbl(ex(std::pow(10.0, n)) * ex(std::fabs(x)));
    if (magnitude < 1.0) return x;
    return doubled_steps(x, n, [](double a) { return dbl(truncated(ex(dbl(ex(a) + Exact::half())))); });
}

inline double roundfloat(double x, double step) {
    if (step == 0) return 0.0;
    Exact q = floored(rounded(divided(ex(x), ex(step), EXTENDED) + Exact::half(), EXTENDED));
    return dbl(rounded(ex(dbl(q)) * ex(step), EXTENDED));
}

inline int to_int32(const Exact& whole) {
    long double v = to_long_double(whole);
    return v >= INT_MIN && v <= INT_MAX ? static_cast<int>(v) : INT_MIN;
}

inline int f_round(double x) {
    Exact half = Exact::half();
    if (x < 0) half = negated(half);
    return to_int32(truncated(rounded(ex(x) + half, EXTENDED)));
}

}  // namespace velmo::test::model
