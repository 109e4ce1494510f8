/*
 * Converts timestamps to day counts with a fractional time of day, and back. Going back, the
 * number is split into whole days and rounded ticks, which are then normalised so that the ticks
 * lie within one day. Both reverse conversions use this one path, so they round alike; the
 * time-only one passes in just the fraction and puts the result on day 0.
 */
#include "date/numeric_forms.hpp"

#include "date/calendar_rules.hpp"
#include "numeric/rounding.hpp"
#include "registry/registry.hpp"

#include <cmath>

namespace velmo {
namespace {

// The day and the ticks of the time of day (-863,999,999 to 864,000,000
// after rounding) of a finite number.
struct DayAndTicks {
    // Truncated toward zero, so -0.25 has day 0, not -1.
    double day;
    // Carries the sign of the input: -0.25 gives -216,000,000.
    long long ticks;
};
DayAndTicks split(double days) {
    const double day = std::trunc(days);
    const double ticks = (days - day) * msec_in_day;
    return {day, static_cast<long long>(intern_zahlrunden(ticks, 0))};
}

}  // namespace

std::optional<ISC_TIMESTAMP> moment_of_days(double days) {
    // Also false for NaN.
    if (!(days > FIRST_ENGINE_DAY - 1.0 && days < LAST_ENGINE_DAY + 1.0)) return std::nullopt;
    // The coarse range test above keeps the casts within long long. It allows a day of slack
    // because times on the last day exceed its number, and rounding can still move the day; the
    // exact test follows below.
    auto [day, ticks] = split(days);
    long long day_number = static_cast<long long>(day);
    // A stored time cannot be negative, so a day is borrowed: -216,000,000 becomes 648,000,000,
    // which is 18:00 on day -1.
    if (ticks < 0) {  // before midnight of day number 0 and earlier ones
        ticks += TICKS_PER_DAY;
        --day_number;
    }
    // Reached when a positive fraction rounds up to a full day; without the carry the time would
    // read 24:00.
    if (ticks >= TICKS_PER_DAY) {
        ticks -= TICKS_PER_DAY;
        ++day_number;
    }
    // Checked after borrow and carry, since either can push the day past the first or last one.
    if (day_number < FIRST_ENGINE_DAY || day_number > LAST_ENGINE_DAY) return std::nullopt;
    return ISC_TIMESTAMP{static_cast<ISC_DATE>(day_number), static_cast<ISC_TIME>(ticks)};
}

}  // namespace velmo

using namespace velmo;

double* timetodouble(const ISC_TIMESTAMP* moment) {
    if (any_null(moment)) return nullptr;
    return result(moment->timestamp_time / msec_in_day);
}

double* datetodouble(const ISC_TIMESTAMP* moment) {
    if (any_null(moment)) return nullptr;
    // The time is added for negative days too: 18:00 on day -1 is -1 + 0.75 = -0.25, which
    // doubletodate turns back into the same moment.
    return result(moment->timestamp_date + moment->timestamp_time / msec_in_day);
}

ISC_TIMESTAMP* doubletodate(const double* days) {
    if (any_null(days)) return nullptr;
    auto moment = moment_of_days(*days);
    return moment ? result(*moment) : nullptr;
}

ISC_TIMESTAMP* doubletotime(const double* days) {
    if (any_null(days) || !std::isfinite(*days)) return nullptr;
    // Only the fraction counts, so any finite number has a time of day;
    // past 2^52 every double is a whole number and its time is 00:00.
    auto moment = moment_of_days(*days - std::trunc(*days));
    if (!moment) return nullptr;
    // The day found is discarded, so -0.25 gives 18:00 and a fraction that rounds up to a full day
    // gives 00:00.
    return result(ISC_TIMESTAMP{0, moment->timestamp_time});
}

VELMO_FAMILY(date_numeric_forms, "date", "Moments as numbers of days",
    VELMO_FN(timetodouble, .sample = "TIMESTAMP '2009-03-05 18:00:00'", .expect = "0.75",
             .params = "moment",
             .doc = "The time of day as a part of the day (18:00 is 0.75), fraction of a second included.",
             .search = "date as number, serial date"),
    VELMO_FN(datetodouble, .sample = "TIMESTAMP '1900-01-01 12:00:00'", .expect = "15020.5",
             .params = "moment",
             .doc = "Days since 17 November 1858 plus the part of the day: 1 January 1900 12:00 is 15020.5; moments before 1858 are negative (16 November 1858 18:00 is -0.25).",
             .search = "date as number, serial date"),
    VELMO_FN(doubletodate, .sample = "15020.5", .expect = "1900-01-01 12:00:00.0000",
             .params = "days",
             .doc = "The moment of a number of days since 17 November 1858, rounded to 1/10000 second; a negative number lies before it, a fraction that rounds to a whole day carries into the day. NaN, infinities and moments outside years 1-9999 give NULL.",
             .search = "number to date, serial date"),
    VELMO_FN(doubletotime, .sample = "15020.25", .expect = "1858-11-17 06:00:00.0000",
             .params = "days",
             .doc = "The time of day of the number on 17 November 1858, as doubletodate rounds it; NULL for NaN and infinities.",
             .search = "number to time"))
