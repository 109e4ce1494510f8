// Bitwise operations on 32-bit integers.
#pragma once

#include "frame/frame.hpp"

// A null argument pointer gives a null result in each function below.
VELMO_EXPORT int* f_bin_and(const int* a, const int* b);
VELMO_EXPORT int* f_bin_or(const int* a, const int* b);
VELMO_EXPORT int* f_bin_xor(const int* a, const int* b);
VELMO_EXPORT int* f_bin_not(const int* a);
VELMO_EXPORT int* f_bin_shl(const int* a, const int* n);
VELMO_EXPORT int* f_bin_shr(const int* a, const int* n);
// Gives -1 for a bit number outside 0 to 31.
VELMO_EXPORT int* r_getbit(const int* a, const int* bit);
// An invalid bit number or flag leaves the value unchanged.
VELMO_EXPORT int* r_setbit(const int* a, const int* bit, const int* value);
