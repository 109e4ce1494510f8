// Roots, logarithms, powers, the circular functions in radians and degrees
// with their inverses, and the hyperbolic and area functions.
#pragma once

#include "frame/frame.hpp"

namespace velmo {
// The angle in radians of `degrees`: divided by 180 and multiplied by the
// double pi at extended precision, rounded to double once.
double degrees_to_radians(double degrees);
}  // namespace velmo

VELMO_EXPORT double* f_sqrt(const double* x);
VELMO_EXPORT double* f_ln(const double* x);
VELMO_EXPORT double* f_log(const double* x, const double* base);
VELMO_EXPORT double* f_log10(const double* x);
VELMO_EXPORT double* f_exp(const double* x);
VELMO_EXPORT double* f_power(const double* x, const double* y);

VELMO_EXPORT double* sin_rad(const double* x);
VELMO_EXPORT double* cos_rad(const double* x);
VELMO_EXPORT double* tan_rad(const double* x);
VELMO_EXPORT double* cot_rad(const double* x);
VELMO_EXPORT double* arcsin_rad(const double* x);
VELMO_EXPORT double* arccos_rad(const double* x);
VELMO_EXPORT double* arctan_rad(const double* x);
VELMO_EXPORT double* arctan2_rad(const double* y, const double* x);
VELMO_EXPORT double* arccot_rad(const double* x);

VELMO_EXPORT double* sin_deg(const double* x);
VELMO_EXPORT double* cos_deg(const double* x);
VELMO_EXPORT double* tan_deg(const double* x);
VELMO_EXPORT double* cot_deg(const double* x);
VELMO_EXPORT double* arcsin_deg(const double* x);
VELMO_EXPORT double* arccos_deg(const double* x);
VELMO_EXPORT double* arctan_deg(const double* x);
VELMO_EXPORT double* arccot_deg(const double* x);

VELMO_EXPORT double* sinhyp(const double* x);
VELMO_EXPORT double* coshyp(const double* x);
VELMO_EXPORT double* tanhyp(const double* x);
VELMO_EXPORT double* cothyp(const double* x);
VELMO_EXPORT double* arsinh(const double* x);
VELMO_EXPORT double* arcosh(const double* x);
VELMO_EXPORT double* artanh(const double* x);
VELMO_EXPORT double* arcoth(const double* x);
