/*
 * Answers leap-year and month-length questions as null-checked wrappers around is_leap_year and
 * intern_daysofmonth, and defines the number of ticks in a day.
 */
#include "date/calendar_rules.hpp"

#include "registry/registry.hpp"

// 86400 seconds times 10000, so the unit is 1/10000 second, as in millisecond, and not a
// thousandth.
const double msec_in_day = 864000000.0;

using namespace velmo;

int* isleapyear(const ISC_TIMESTAMP* moment) {
    if (any_null(moment)) return nullptr;
    // result<int> fixes the result type, so the answer goes out as the integer 1 or 0.
    return result<int>(is_leap_year(decode(*moment).tm_year + 1900LL));
}

int* r_isleapyear(const int* year) {
    if (any_null(year)) return nullptr;
    // The year is used as given, with no 1900 offset: 1900 gives 0 and 2000 gives 1, as only
    // centuries divisible by 400 are leap years.
    return result<int>(is_leap_year(*year));
}

int* daysofmonth(const int* month, const int* year) {
    if (any_null(month, year)) return nullptr;
    return result(intern_daysofmonth(*month, *year));
}

int* lastday(const int* year, const int* month) {
    if (any_null(year, month)) return nullptr;
    // Puts the month first again for intern_daysofmonth. Both are ints, so a swapped pair would
    // compile unnoticed; the sample 2009, 4 gives 30.
    return result(intern_daysofmonth(*month, *year));
}

VELMO_FAMILY(date_calendar_rules, "date", "Leap years and month lengths",
    VELMO_FN(isleapyear, .sample = "TIMESTAMP '2008-03-01 10:00:00'", .expect = "1", .params = "moment",
             .doc = "1 when the moment's year is a Gregorian leap year, else 0.",
             .search = "leap year"),
    VELMO_FN(r_isleapyear, .sample = "1900", .expect = "0", .params = "year",
             .doc = "1 when the year is a leap year by the Gregorian rule (for every year, also before 1583, 0 and negative), else 0.",
             .search = "leap year"),
    VELMO_FN(daysofmonth, .sample = "2, 2008", .expect = "29", .params = "month, year",
             .doc = "The number of days of the month (1-12) in that year; a month outside 1-12 has 31. Month first, unlike `lastday`.",
             .search = "days in month, month length"),
    VELMO_FN(lastday, .sample = "2009, 4", .expect = "30", .params = "year, month",
             .doc = "The number of days of the month (1-12) in that year, as `daysofmonth` but year first; a month outside 1-12 has 31.",
             .search = "days in month, month length, last day of month"))
