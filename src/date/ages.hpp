// Ages and differences between two timestamps: one family of five members
// per unit (signed age, NULL when negative, bounded, bounded then NULL when
// negative, absolute value), the fractional difference by unit letter and the
// day count from 1 January 1900.
#pragma once

#include "frame/frame.hpp"

#include <cstdint>

namespace velmo {

// Days from 1 January 1900 to the moment's date (negative before it); the
// time of day plays no part.
constexpr std::int64_t intern_dtime(const ISC_TIMESTAMP& moment) {
    return static_cast<std::int64_t>(moment.timestamp_date) - 15020;
}

// Weekday of the moment's date, 0 = Sunday ... 6 = Saturday (day 0 of the
// engine, 17 November 1858, was a Wednesday).
constexpr int weekday_of(const ISC_TIMESTAMP& moment) {
    std::int64_t w = (static_cast<std::int64_t>(moment.timestamp_date) + 3) % 7;
    return static_cast<int>(w < 0 ? w + 7 : w);
}

// Whole-second difference a - b in days ('t', fractional), hours ('h'),
// minutes ('m') or seconds ('s'), kept in extended precision; 0 for any
// other unit. Fractions of a second are ignored.
long double intern_zeitdifferenz(const ISC_TIMESTAMP& a, const ISC_TIMESTAMP& b, char unit);

// Signed ages from `start` to `reference` (reference minus start).
std::int64_t intern_ageinyears(const ISC_TIMESTAMP& start, const ISC_TIMESTAMP& reference);
std::int64_t intern_ageinmonths(const ISC_TIMESTAMP& start, const ISC_TIMESTAMP& reference);
// Sundays at which a new week begins after start's week, up to reference's.
std::int64_t intern_ageinweeks(const ISC_TIMESTAMP& start, const ISC_TIMESTAMP& reference);
// Whole seven-day spans, truncated toward zero.
std::int64_t intern_ageinweeksiso(const ISC_TIMESTAMP& start, const ISC_TIMESTAMP& reference);

// Applies the optional bounds: the lower bound (when its flag is 1) wins over
// the upper one (when its flag is 1).
constexpr std::int64_t bounded(std::int64_t value, int lower, int lower_flag, int upper, int upper_flag) {
    if (lower_flag == 1 && value < lower) return lower;
    if (upper_flag == 1 && value > upper) return upper;
    return value;
}

// An int32 result block, or NULL when the value does not fit 32 bits.
int* int32_result(std::int64_t value);
// Like int32_result, and NULL for a negative value too.
int* non_negative_result(std::int64_t value);

}  // namespace velmo

// Declares the five members of one age unit.
#define VELMO_DECLARE_AGE_FAMILY(plain, null, threshold, thresholdnull, between)                         \
    VELMO_EXPORT int* plain(const ISC_TIMESTAMP* start, const ISC_TIMESTAMP* reference);                \
    VELMO_EXPORT int* null(const ISC_TIMESTAMP* start, const ISC_TIMESTAMP* reference);                 \
    VELMO_EXPORT int* threshold(const ISC_TIMESTAMP* start, const ISC_TIMESTAMP* reference,             \
                                const int* lower, const int* lower_flag, const int* upper,              \
                                const int* upper_flag);                                                 \
    VELMO_EXPORT int* thresholdnull(const ISC_TIMESTAMP* start, const ISC_TIMESTAMP* reference,         \
                                    const int* lower, const int* lower_flag, const int* upper,          \
                                    const int* upper_flag);                                             \
    VELMO_EXPORT int* between(const ISC_TIMESTAMP* start, const ISC_TIMESTAMP* reference);

VELMO_DECLARE_AGE_FAMILY(ageinyears, ageinyearsnull, ageinyearsthreshold, ageinyearsthresholdnull, yearsbetween)
VELMO_DECLARE_AGE_FAMILY(ageinmonths, ageinmonthsnull, ageinmonthsthreshold, ageinmonthsthresholdnull, monthsbetween)
VELMO_DECLARE_AGE_FAMILY(ageinweeks, ageinweeksnull, ageinweeksthreshold, ageinweeksthresholdnull, weeksbetween)
VELMO_DECLARE_AGE_FAMILY(ageinweeksiso, ageinweeksnulliso, ageinweeksthresholdiso, ageinweeksthresholdnulliso,
                         weeksbetweeniso)
VELMO_DECLARE_AGE_FAMILY(ageindays, ageindaysnull, ageindaysthreshold, ageindaysthresholdnull, daysbetween)
VELMO_DECLARE_AGE_FAMILY(ageinhours, ageinhoursnull, ageinhoursthreshold, ageinhoursthresholdnull, hoursbetween)
VELMO_DECLARE_AGE_FAMILY(ageinminutes, ageinminutesnull, ageinminutesthreshold, ageinminutesthresholdnull,
                         minutesbetween)
VELMO_DECLARE_AGE_FAMILY(ageinseconds, ageinsecondsnull, ageinsecondsthreshold, ageinsecondsthresholdnull,
                         secondsbetween)

// a - b in the unit "t", "h", "m" or "s"; 0 for any other text.
VELMO_EXPORT double* zeitdifferenz(const ISC_TIMESTAMP* a, const ISC_TIMESTAMP* b, const char* unit);
// Days from 1 January 1900.
VELMO_EXPORT int* dtime(const ISC_TIMESTAMP* moment);
