// Mathematical and physical constants, returned by value (never NULL).
#pragma once

#include "frame/frame.hpp"

namespace velmo {
inline constexpr double PI = 3.141592653589793;           // the double nearest pi
inline constexpr double EULER = 2.718281828459045;        // the double nearest e
inline constexpr int SPEED_OF_LIGHT = 299792458;          // metres per second
inline constexpr double STANDARD_GRAVITY = 9.80665;       // metres per second squared
inline constexpr double ABSOLUTE_ZERO_CELSIUS = -273.15;  // degrees Celsius
}  // namespace velmo

VELMO_EXPORT double pi();
VELMO_EXPORT double euler();
VELMO_EXPORT int c();
VELMO_EXPORT double g();
VELMO_EXPORT double k();
