// Sums over the decimal digits of a positive 32-bit integer; zero and
// negative numbers give 0.
#pragma once

#include "frame/frame.hpp"

// d0 + d1 + d2 + ... (d0 the units digit).
VELMO_EXPORT int* crosssum(const int* n);
// d0 - d1 + d2 - ...
VELMO_EXPORT int* crossdiff(const int* n);
// 1*d0 + 2*d1 + 3*d2 + ...
VELMO_EXPORT int* weightcrosssum(const int* n);
// The digit sum taken until it is at most 9 (the digital root).
VELMO_EXPORT int* iteratecrosssum(const int* n);
