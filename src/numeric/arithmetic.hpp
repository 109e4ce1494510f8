// Integer and double arithmetic and comparison: absolute values, minimum and
// maximum, remainder and quotient, divisibility, parity, factorial, equality,
// percentage change, sign, floor, ceiling and fraction, and the two by-value
// helpers r_dividezero and r_z.
#pragma once

#include "frame/frame.hpp"

VELMO_EXPORT int* integerabs(const int* a);
VELMO_EXPORT int* modulo(const int* a, const int* b);
VELMO_EXPORT int* r_div(const int* a, const int* b);
VELMO_EXPORT int* isdivisibleby(const int* a, const int* b);
VELMO_EXPORT int* evenodd(const int* a);
VELMO_EXPORT int* equalinteger(const int* a, const int* b);

VELMO_EXPORT double* doubleabs(const double* x);
VELMO_EXPORT double* maxnum(const double* a, const double* b);
VELMO_EXPORT double* minnum(const double* a, const double* b);
VELMO_EXPORT int* equalfloat(const double* a, const double* b);
VELMO_EXPORT double* prozente(const double* a, const double* b);
VELMO_EXPORT double* fact(const int* n);
VELMO_EXPORT int* f_sign(const double* x);
VELMO_EXPORT double* f_floor(const double* x);
VELMO_EXPORT double* f_ceiling(const double* x);
VELMO_EXPORT double* f_frac(const double* x);

// By value, so never SQL NULL: a null argument pointer gives 0.0.
VELMO_EXPORT double r_dividezero(const double* a, const double* b, const double* fallback);
VELMO_EXPORT double r_z(const double* x);
