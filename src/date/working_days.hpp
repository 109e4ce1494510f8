// Counting one weekday in a range of dates, and ages in working days that
// leave out chosen weekdays.
#pragma once

#include "frame/frame.hpp"

#include <cstdint>

namespace velmo {

// How many dates from the earlier to the later moment's date, both included,
// fall on ISO weekday `weekday` (1 Monday ... 7 Sunday); 0 for any other
// weekday. The order of the moments does not matter.
std::int64_t intern_countweekdays(const ISC_TIMESTAMP& a, const ISC_TIMESTAMP& b, int weekday);

// Days from start to reference, less the days of each weekday digit of
// `excluded` (67: Saturdays and Sundays), counted toward zero.
std::int64_t age_in_working_days(const ISC_TIMESTAMP& start, const ISC_TIMESTAMP& reference, int excluded);

}  // namespace velmo

VELMO_EXPORT int* countweekdays(const ISC_TIMESTAMP* a, const ISC_TIMESTAMP* b, const int* weekday);
VELMO_EXPORT int* ageinworkingdays(const ISC_TIMESTAMP* start, const ISC_TIMESTAMP* reference, const int* excluded);
// The excluded weekdays come last here, after the four bounds.
VELMO_EXPORT int* ageinworkingdaysthreshold(const ISC_TIMESTAMP* start, const ISC_TIMESTAMP* reference,
                                            const int* lower, const int* lower_flag, const int* upper,
                                            const int* upper_flag, const int* excluded);
VELMO_EXPORT int* workingdaysbetween(const ISC_TIMESTAMP* start, const ISC_TIMESTAMP* reference, const int* excluded);
