// Single fields of a timestamp: day, weekday, day of year, month, quarter,
// year, clock fields and the fraction of a second.
#pragma once

#include "frame/frame.hpp"

namespace velmo {

// Weekday 1 = Sunday ... 7 = Saturday.
constexpr int intern_dayofweek(const std::tm& t) { return t.tm_wday + 1; }
// Day of the year, 1 = 1 January.
constexpr int intern_dayofyear(const std::tm& t) { return t.tm_yday + 1; }

}  // namespace velmo

VELMO_EXPORT int* dayofmonth(const ISC_TIMESTAMP* moment);
VELMO_EXPORT int* dayofweek(const ISC_TIMESTAMP* moment);
VELMO_EXPORT int* r_weekday(const ISC_TIMESTAMP* moment);
VELMO_EXPORT int* r_dow(const ISC_TIMESTAMP* moment);
VELMO_EXPORT int* dayofyear(const ISC_TIMESTAMP* moment);
VELMO_EXPORT int* r_yearday(const ISC_TIMESTAMP* moment);
VELMO_EXPORT int* month(const ISC_TIMESTAMP* moment);
VELMO_EXPORT int* quarter(const ISC_TIMESTAMP* moment);
VELMO_EXPORT int* year(const ISC_TIMESTAMP* moment);
VELMO_EXPORT int* hour(const ISC_TIMESTAMP* moment);
VELMO_EXPORT int* minute(const ISC_TIMESTAMP* moment);
VELMO_EXPORT int* second(const ISC_TIMESTAMP* moment);
VELMO_EXPORT int* millisecond(const ISC_TIMESTAMP* moment);
