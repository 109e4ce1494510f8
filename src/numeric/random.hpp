// Pseudo-random numbers from the process's shared generator (rand/srand),
// which each entry point seeds once, on its own first call.
#pragma once

#include "frame/frame.hpp"

namespace velmo {

// The generator's largest draw; draws run from 0 to this.
inline constexpr int RANDOM_MAX = 2147483647;

// How one draw r of the generator becomes each function's value.
int random_between(int low, int high, int r);
int random_upto(int bound, int r);
double random_double_between(int low, int high, int r);
double random_unit(int r);

}  // namespace velmo

VELMO_EXPORT int* intrandom(const int* low, const int* high);
// Entry point "getrandom": the C library has a getrandom of its own, so the
// C++ name differs and only the shared library's link names it getrandom.
VELMO_EXPORT int* velmo_getrandom(const int* bound);
VELMO_EXPORT double* doublerandom(const int* low, const int* high);
VELMO_EXPORT double* f_rand();
