// Clock times as hours: decimal time (10:30:36 is 10.51) and industrial time
// (two decimals counting hundredths of an hour: 10:45 is 10.75).
#pragma once

#include "frame/frame.hpp"

// The timestamp's time of day in hours, unrounded; the date is ignored.
VELMO_EXPORT double* time2dectime(const ISC_TIMESTAMP* moment);
// Decimal hours to the nearest second (half a second up). NULL for NaN,
// infinities, negative hours and hours that round to 24:00:00 or later.
VELMO_EXPORT velmo::SqlTime* dectime2time(const double* hours);
// Hours plus the minute (rounded half up by the seconds) in hundredths of an
// hour, rounded down: 10:01 is 10.01, 10:02 is 10.03, 23:59:45 is 24.0.
VELMO_EXPORT double* time2indtime(const ISC_TIMESTAMP* moment);
// Industrial hours to the nearest whole minute; NULL as for dectime2time.
VELMO_EXPORT velmo::SqlTime* indtime2time(const double* hours);
