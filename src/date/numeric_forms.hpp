// Moments as numbers of days since 17 November 1858: the integer part is the
// day number, the fraction the time of day as a part of 864,000,000 ticks.
#pragma once

#include "frame/frame.hpp"

#include <optional>

namespace velmo {

// The moment of a number of days, rounded to a whole tick; a negative
// number lies before 17 November 1858 (-0.25 is 16 November 18:00), and a
// fraction that rounds to a whole day carries into the day. nullopt for NaN,
// infinities and moments outside the engine's years.
std::optional<ISC_TIMESTAMP> moment_of_days(double days);

}  // namespace velmo

VELMO_EXPORT double* timetodouble(const ISC_TIMESTAMP* moment);
VELMO_EXPORT double* datetodouble(const ISC_TIMESTAMP* moment);
VELMO_EXPORT ISC_TIMESTAMP* doubletodate(const double* days);
// The time of day of the number, on day number 0.
VELMO_EXPORT ISC_TIMESTAMP* doubletotime(const double* days);
