// Leap years and month lengths as SQL functions, and the ticks of a day.
#pragma once

#include "frame/frame.hpp"

VELMO_EXPORT const double msec_in_day;

VELMO_EXPORT int* isleapyear(const ISC_TIMESTAMP* moment);
VELMO_EXPORT int* r_isleapyear(const int* year);
VELMO_EXPORT int* daysofmonth(const int* month, const int* year);
VELMO_EXPORT int* lastday(const int* year, const int* month);
