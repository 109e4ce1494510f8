#include "conv/clock_time.hpp"

#include "date/calendar_rules.hpp"
#include "numeric/rounding.hpp"
#include "registry/registry.hpp"

#include <cmath>
#include <cstdint>

namespace velmo {
namespace {

struct ClockReading {
    int hour;
    int minute;
    int second;  // 0 to 60, rounded half away from zero
};

// Hours, minutes and seconds of a number of hours: each part truncated
// toward zero from what the previous one left, the seconds rounded.
ClockReading read_hours(double hours) {
    double hour = std::trunc(hours);
    double minutes = (hours - hour) * 60;
    double minute = std::trunc(minutes);
    double second = to_double(intern_zahlrunden((minutes - minute) * 60, 0));
    return {static_cast<int>(hour), static_cast<int>(minute), static_cast<int>(second)};
}

// The time of hour:minute:second, where minute and second may run over into
// the next unit; NULL when that lands outside the day.
SqlTime* time_result(int hour, int minute, int second) {
    std::int64_t ticks = ((std::int64_t{hour} * 60 + minute) * 60 + second) * TICKS_PER_SECOND;
    if (ticks < 0 || ticks >= TICKS_PER_DAY) return nullptr;
    return result(SqlTime{static_cast<ISC_TIME>(ticks)});
}

// Negative hours (-0.0 is none), 24 and more, NaN: no time of day. Checked
// first, so that no conversion to int sees a value out of range; hours that
// only round up to 24:00 are caught by time_result.
bool outside_the_day(double hours) { return !(hours >= 0.0 && hours < 24.0); }

}  // namespace
}  // namespace velmo

using namespace velmo;

double* time2dectime(const ISC_TIMESTAMP* moment) {
    if (any_null(moment)) return nullptr;
    return result(static_cast<double>(static_cast<std::uint32_t>(moment->timestamp_time)) / msec_in_day * 24);
}

double* time2indtime(const ISC_TIMESTAMP* moment) {
    if (any_null(moment)) return nullptr;
    std::tm t = decode(*moment);
    int minute = t.tm_min + (t.tm_sec > 29 ? 1 : 0);
    // minute / 0.6 truncated: minute * 5 / 3 rounded down, for 0 to 60.
    int hundredths = minute * 5 / 3;
    return result(to_double(intern_zahlrunden(hundredths / 100.0 + t.tm_hour, 2)));
}

SqlTime* dectime2time(const double* hours) {
    if (any_null(hours) || outside_the_day(*hours)) return nullptr;
    ClockReading r = read_hours(*hours);
    if (r.second == 60) return time_result(r.hour, r.minute + 1, 0);
    return time_result(r.hour, r.minute, r.second);
}

SqlTime* indtime2time(const double* hours) {
    if (any_null(hours) || outside_the_day(*hours)) return nullptr;
    ClockReading r = read_hours(*hours);
    return time_result(r.hour, r.minute + (r.second >= 30 ? 1 : 0), 0);
}

VELMO_FAMILY(conv_clock_time, "conv", "Decimal and industrial time",
    VELMO_FN(time2dectime, .sample = "TIMESTAMP '2009-02-28 10:30:36'", .expect = "10.51",
             .params = "moment",
             .doc = "The time of day in hours, unrounded (10:30:36 gives 10.51); the date is ignored.",
             .search = "decimal hours, time to number"),
    VELMO_FN(dectime2time, .sample = "1.51", .expect = "01:30:36.0000",
             .params = "hours",
             .doc = "Decimal hours as a time, to the nearest second (half a second up). NULL for negative hours, NaN, infinities and hours that round to 24:00:00 or later.",
             .search = "decimal hours, number to time"),
    VELMO_FN(time2indtime, .sample = "TIMESTAMP '2009-02-28 10:02:00'", .expect = "10.029999999999999",
             .params = "moment",
             .doc = "Industrial hours: the hour plus the minute (one more from 30 seconds on) in hundredths of an hour, rounded down, so 10:30 gives 10.5, 10:02 gives 10.03 and 23:59:45 gives 24.",
             .search = "industrial hours, decimal hours"),
    VELMO_FN(indtime2time, .sample = "10.51", .expect = "10:31:00.0000",
             .params = "hours",
             .doc = "Industrial hours as a time, to the nearest whole minute (the seconds rounded first, from 30 up). NULL for negative hours, NaN, infinities and hours that round to 24:00 or later.",
             .search = "industrial hours"))
