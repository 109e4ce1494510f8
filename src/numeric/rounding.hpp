// Rounding of doubles to decimals, to multiples of a step and to integers.
#pragma once

#include "frame/frame.hpp"

namespace velmo {

// Rounds to double at this very point, also where the processor keeps
// intermediates in wider registers (the x87 unit of 32-bit x86).
inline double to_double(long double v) {
    volatile double d = static_cast<double>(v);
    return d;
}

// The first steps of intern_zahlrunden: trunc(|value| * 10^decimals + 0.5)
// as described there, with the count as the scaling used it. `whole` is
// infinite where the scaled value left the double range.
struct ScaledWhole {
    double whole;
    int decimals;
    bool negative;
};
ScaledWhole scaled_whole(double value, int decimals);

}  // namespace velmo

// The library's shared rounding helper: `value` rounded half away from zero
// to `decimals` places, returned at extended precision (64-bit significand).
//
// The steps, which decide on which side of a half a value falls:
//   1. a = |value| (negative zero and NaN count as not negative);
//   2. a is multiplied by 10.0, `decimals` times, at extended precision;
//   3. 0.5 is added at extended precision, the sum is rounded to double and
//      truncated toward zero;
//   4. the result is divided by 10.0, `decimals` times, at extended precision;
//   5. a negative value gets its sign back (so -0.001 at 2 decimals is -0.0).
// Hence 2.675 at 2 decimals gives 2.68 and 0.49999999999999994 at 0 gives 1.
//
// A caller that stores the result as a double rounds it once; a caller that
// goes on computing with it does so at extended precision.
//
// A negative count rounds to tens, hundreds, ... (1250 at -2 gives 1300), the
// scaling running the other way. A count so large that the scaled value
// leaves the double range returns the value unchanged; counts beyond +-700
// behave as +-700, which changes no result.
VELMO_EXPORT long double intern_zahlrunden(double value, int decimals);

VELMO_EXPORT double* zahlrunden(const double* value, const int* decimals);
// Half to even, each intermediate product and quotient rounded to double.
VELMO_EXPORT double* roundtoeven(const double* value, const int* decimals);
// Half away from zero, but a value below one unit of the last kept decimal
// comes back unchanged.
VELMO_EXPORT double* softround(const double* value, const int* decimals);
// The nearest multiple of `step` (halves toward +inf for a positive step);
// 0.0 for a zero step.
VELMO_EXPORT double* roundfloat(const double* value, const double* step);
// To a 32-bit integer, half away from zero / toward zero; -2147483648 for
// NaN and for values outside the 32-bit range.
VELMO_EXPORT int* f_round(const double* value);
VELMO_EXPORT int* f_truncate(const double* value);
