/*
 * Measures the span between two timestamps in hundredths of an hour, optionally after pulling the
 * two moments inside a daily start and end time. The bounded entry points check their arguments,
 * decode the bounds and meet in one helper, which orders the moments, clamps them and encodes them
 * again. The plain and the bounded path then share the step that turns whole seconds into the
 * rounded result. A NULL moment, an invalid bound or an overflow gives NULL.
 */
#include "date/industrial_minutes.hpp"

#include "date/ages.hpp"
#include "numeric/rounding.hpp"
#include "registry/registry.hpp"

#include <climits>
#include <cmath>

namespace velmo {

std::optional<int> industrial_minutes(long long seconds) {
    // The sign is dropped first, so callers need not order the moments: -3600 and 3600 both give
    // 100.
    const double span = static_cast<double>(seconds < 0 ? -seconds : seconds);
    // Rounding to whole clock minutes before the division changes results: 30 seconds become 1
    // minute, then 1 / 0.6 = 1.67 and so 2, where a direct 30 / 36 would round to 1.
    const double clock_minutes = to_double(intern_zahlrunden(span / 60.0, 0));
    const long double industrial = intern_zahlrunden(clock_minutes / 0.6, 0);
    // Tested before the cast, because converting a value that does not fit in an int is undefined.
    if (industrial > INT_MAX) return std::nullopt;
    return static_cast<int>(industrial);
}

namespace {

int* industrial_result(long long seconds) {
    auto minutes = industrial_minutes(seconds);
    return minutes ? result(*minutes) : nullptr;
}

long long whole_seconds(const ISC_TIMESTAMP& from, const ISC_TIMESTAMP& to) {
    return static_cast<long long>(std::trunc(intern_zeitdifferenz(to, from, 's')));
}

// Minutes of the day of a bound; a NULL bound is midnight.
int minute_of_day(const std::tm* bound) { return bound ? bound->tm_hour * 60 + bound->tm_min : 0; }

// Moves `t` to the bound's hour and minute (its seconds stay) when the flag
// is on and `outside` says t lies beyond the bound.
template <class Outside>
void clamp(std::tm& t, const std::tm* bound, const int* flag, Outside outside) {
    // Only the value 1 switches a bound on; 2 or -1 counts as off.
    if (!flag || *flag != 1) return;
    const int limit = minute_of_day(bound);
    // Whole minutes are compared, so 17:00:45 is not beyond an end of 17:00. A start of 08:00
    // turns 07:59:30 into 08:00:30.
    if (outside(t.tm_hour * 60 + t.tm_min, limit)) {
        t.tm_hour = limit / 60;
        t.tm_min = limit % 60;
    }
}

// A bound may be NULL, but not a value the engine could not hold.
template <class T>
bool given_but_invalid(const T* bound) { return bound && outside_domain(bound); }

int* bounded_span(const ISC_TIMESTAMP* a, const ISC_TIMESTAMP* b, const std::tm* start, const int* start_flag,
                  const std::tm* end, const int* end_flag) {
    // The time of day decides only when the dates are equal.
    const bool a_first = a->timestamp_date != b->timestamp_date ? a->timestamp_date < b->timestamp_date
                                                                : a->timestamp_time <= b->timestamp_time;
    std::tm first = decode(a_first ? *a : *b), last = decode(a_first ? *b : *a);
    // The start bound touches only the earlier moment and the end bound only the later one; days
    // between them count in full, nights included.
    clamp(first, start, start_flag, [](int minute, int limit) { return minute < limit; });
    clamp(last, end, end_flag, [](int minute, int limit) { return minute > limit; });
    return industrial_result(whole_seconds(encode_timestamp(first), encode_timestamp(last)));
}

}  // namespace
}  // namespace velmo

using namespace velmo;

int* indminutesbetween(const ISC_TIMESTAMP* a, const ISC_TIMESTAMP* b) {
    if (any_null(a, b)) return nullptr;
    return industrial_result(whole_seconds(*a, *b));
}

int* indminutesbetweenthr(const ISC_TIMESTAMP* a, const ISC_TIMESTAMP* b, const SqlTime* start,
                          const int* start_flag, const SqlTime* end, const int* end_flag) {
    if (any_null(a, b) || given_but_invalid(start) || given_but_invalid(end)) return nullptr;
    // The decoded bounds live here, and a missing one is passed on as a null pointer, which
    // minute_of_day reads as midnight.
    std::tm s{}, e{};
    if (start) s = decode(*start);
    if (end) e = decode(*end);
    return bounded_span(a, b, start ? &s : nullptr, start_flag, end ? &e : nullptr, end_flag);
}

int* indminutesbetweenthrib(const ISC_TIMESTAMP* a, const ISC_TIMESTAMP* b, const ISC_TIMESTAMP* start,
                            const int* start_flag, const ISC_TIMESTAMP* end, const int* end_flag) {
    if (any_null(a, b) || given_but_invalid(start) || given_but_invalid(end)) return nullptr;
    std::tm s{}, e{};
    if (start) s = decode(*start);
    if (end) e = decode(*end);
    // Only hour and minute of the decoded bounds are read later, so their dates have no effect.
    return bounded_span(a, b, start ? &s : nullptr, start_flag, end ? &e : nullptr, end_flag);
}

// The last sample has its end flag off: 08:00 to 18:15 is 615 minutes, and 615 / 0.6 = 1025.
VELMO_FAMILY(date_industrial_minutes, "date", "Industrial minutes",
    VELMO_FN(indminutesbetween, .sample = "TIMESTAMP '2009-03-05 09:00:00', TIMESTAMP '2009-03-05 08:00:00'",
             .expect = "100",
             .params = "a, b",
             .doc = "The span between the moments in industrial minutes (hundredths of an hour), in either order: whole seconds, rounded to clock minutes (30 seconds count as one), then the nearest integer to 5/3 of them. NULL beyond 32 bits.",
             .search = "industrial minutes, working time, hundredths of an hour"),
    VELMO_FN(indminutesbetweenthr,
             .sample = "TIMESTAMP '2009-03-05 07:30:00', TIMESTAMP '2009-03-05 18:15:00', TIME '08:00:00', 1,"
                       " TIME '17:00:00', 1",
             .expect = "900",
             .params = "a, b, start, start_flag, end, end_flag",
             .doc = "As indminutesbetween, after moving the earlier moment up to the start time and the later one down to the end time (hour and minute; the seconds stay) where a flag is 1, on the first and the last day only.",
             .null_rule = "NULL moments give NULL; a NULL bound is 00:00 and a NULL flag is off.",
             .search = "industrial minutes, working time"),
    VELMO_FN(indminutesbetweenthrib,
             .sample = "TIMESTAMP '2009-03-05 07:30:00', TIMESTAMP '2009-03-05 18:15:00',"
                       " TIMESTAMP '2000-01-01 08:00:00', 1, TIMESTAMP '2000-01-01 17:00:00', 0",
             .expect = "1025",
             .params = "a, b, start, start_flag, end, end_flag",
             .doc = "As indminutesbetweenthr, with the working times taken from the hour and minute of two timestamps.",
             .null_rule = "NULL moments give NULL; a NULL bound is 00:00 and a NULL flag is off.",
             .search = "industrial minutes, working time"))
