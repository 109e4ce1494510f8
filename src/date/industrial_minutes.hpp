// Spans between two timestamps in industrial minutes (hundredths of an
// hour), optionally with the start moved up to a working-time start and the
// end moved down to a working-time end.
#pragma once

#include "frame/frame.hpp"

#include <optional>

namespace velmo {

// Industrial minutes of a span of whole seconds (either sign): the clock
// minutes rounded half away from zero, then n / 0.6 rounded likewise;
// nullopt beyond 32 bits.
std::optional<int> industrial_minutes(long long seconds);

}  // namespace velmo

VELMO_EXPORT int* indminutesbetween(const ISC_TIMESTAMP* a, const ISC_TIMESTAMP* b);
// Bounds count by hour and minute; a NULL bound is 00:00, a NULL flag is off.
VELMO_EXPORT int* indminutesbetweenthr(const ISC_TIMESTAMP* a, const ISC_TIMESTAMP* b, const velmo::SqlTime* start,
                                       const int* start_flag, const velmo::SqlTime* end, const int* end_flag);
VELMO_EXPORT int* indminutesbetweenthrib(const ISC_TIMESTAMP* a, const ISC_TIMESTAMP* b,
                                         const ISC_TIMESTAMP* start, const int* start_flag,
                                         const ISC_TIMESTAMP* end, const int* end_flag);
