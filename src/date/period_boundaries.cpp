/*
 * Finds the first or last day of the week, month or quarter around a timestamp, and of a week
 * given by number and year. For a timestamp, a small function rewrites the decoded date fields,
 * and a shared template clears the time and encodes the result. For a numbered week, one day
 * offset from 1 January is computed and added in seconds. Day-of-month values outside the month
 * are left to the encoder to resolve.
 */
#include "date/period_boundaries.hpp"

#include "date/arithmetic.hpp"
#include "registry/registry.hpp"

#include <cstdint>

namespace velmo {
namespace {

// 64 bits wide, so that the product with a day offset from a very large week number does not
// overflow.
constexpr std::int64_t SECONDS_PER_DAY = 86400;

// Midnight of the decoded day after `change` rewrote its date fields; the
// encoder counts the day of month on linearly across month ends.
template <void (*Change)(std::tm&)>
ISC_TIMESTAMP* boundary(const ISC_TIMESTAMP* moment) {
    // A NULL moment is answered before anything is decoded.
    if (any_null(moment)) return nullptr;
    std::tm t = decode(*moment);
    // Runs on the freshly decoded fields, because the week functions depend on tm_wday matching
    // the date. They change only the day of month and leave tm_wday as it was.
    Change(t);
    t.tm_hour = t.tm_min = t.tm_sec = 0;
    t.tm_isdst = 0;
    return timestamp_result(t);
}

void first_of_month(std::tm& t) { t.tm_mday = 1; }
// The month length depends on the year too: February 2008 gives 29.
void last_of_month(std::tm& t) { t.tm_mday = daysoftsmonth(t); }
// tm_wday counts from Sunday = 0. Thursday 1 January 2009 gives 1 - 4 = -3, which the encoder
// resolves to 28 December 2008.
void sunday_before(std::tm& t) { t.tm_mday -= t.tm_wday; }
// Thursday 31 December 2009 gives 31 + 2 = 33, which is 2 January 2010.
void saturday_after(std::tm& t) { t.tm_mday += 6 - t.tm_wday; }
// Sunday is 0 in tm_wday but ends a Monday week, so it needs its own case: 1 - 0 would move on to
// the next Monday. Sunday 8 March 2009 goes back six days to 2 March.
void monday_before(std::tm& t) { t.tm_mday += t.tm_wday == 0 ? -6 : 1 - t.tm_wday; }
// Without the case for Sunday, 7 - 0 would skip a whole week ahead.
void sunday_after(std::tm& t) { t.tm_mday += t.tm_wday == 0 ? 0 : 7 - t.tm_wday; }
void first_of_quarter(std::tm& t) {
    t.tm_mday = 1;
    // Months count from 0, and the integer division drops the position within the quarter:
    // December is 11, 11 / 3 = 3, giving 9, October.
    t.tm_mon = 3 * (t.tm_mon / 3);
}
void last_of_quarter(std::tm& t) {
    // Zero-based months: March, June, September and December. None is February, so the fixed days
    // below hold in leap years as well.
    constexpr int last_month[] = {2, 5, 8, 11};
    constexpr int last_day[] = {31, 30, 30, 31};
    // August is month 7 and gives index 2, so the result is 30 September.
    const int q = t.tm_mon / 3;
    t.tm_mon = last_month[q];
    t.tm_mday = last_day[q];
}

// Chooses where week 1 begins: Sunday takes the Sunday on or before 1 January, Iso the Monday of
// the week with the year's first Thursday.
enum class Weeks { Sunday, Iso };

// Day `day` (0 = first, 6 = last) of week `week` of `year` in the numbering
// `kind`, at 00:00:00; NULL when the year or the day found lies outside the
// engine's years. Week numbers are not range-checked: week 0 is the week
// before week 1, large numbers run into later years. The whole offset is
// applied at once, so a week that begins before 1 January 0001 can still end
// inside the range, and no intermediate block is needed.
ISC_TIMESTAMP* intern_firstdaykw(const int* week, const int* year, Weeks kind, int day) {
    if (any_null(week, year)) return nullptr;
    // Only the year asked for is tested here; the day found may still lie in a neighbouring year,
    // as 29 December 2008 does for ISO week 1 of 2009.
    if (*year < 1 || *year > 9999) return nullptr;
    std::tm jan1{};
    jan1.tm_year = *year - 1900;
    jan1.tm_mday = 1;
    // Encoding and decoding again fills in tm_wday, which the fields set by hand do not contain.
    jan1 = decode(encode_timestamp(jan1));
    const int w = jan1.tm_wday;
    // Widened before the subtraction, so that the smallest int as a week number does not overflow.
    std::int64_t offset = 7 * (static_cast<std::int64_t>(*week) - 1) + day;
    // With 1 January on a Thursday (2009, w = 4) the offset is -3, or 29 December 2008. On a
    // Friday (2010, w = 5) that week still belongs to the old year, so the offset is 3, or 4
    // January. A Sunday (w = 0) gives 1, the next day.
    if (kind == Weeks::Iso)
        offset += w <= 4 ? 1 - w : 8 - w;  // Monday of the week holding the first Thursday
    else
        offset -= w;  // Sunday on or before 1 January
    // Week 10 of 2009 in Sunday numbering gives 63 - 4 = 59 days after 1 January, which is 1
    // March. An empty result from the addition becomes NULL.
    auto found = add_seconds(jan1, offset * SECONDS_PER_DAY);
    return found ? timestamp_result(*found) : nullptr;
}

}  // namespace
}  // namespace velmo

using namespace velmo;

// The field change is a template argument, so each of these functions differs only in the rule it
// names.
ISC_TIMESTAMP* firstdaymonth(const ISC_TIMESTAMP* moment) { return boundary<first_of_month>(moment); }
ISC_TIMESTAMP* lastdaymonth(const ISC_TIMESTAMP* moment) { return boundary<last_of_month>(moment); }
ISC_TIMESTAMP* firstdayweek(const ISC_TIMESTAMP* moment) { return boundary<sunday_before>(moment); }
ISC_TIMESTAMP* lastdayweek(const ISC_TIMESTAMP* moment) { return boundary<saturday_after>(moment); }
ISC_TIMESTAMP* firstdayweekiso(const ISC_TIMESTAMP* moment) { return boundary<monday_before>(moment); }
ISC_TIMESTAMP* lastdayweekiso(const ISC_TIMESTAMP* moment) { return boundary<sunday_after>(moment); }
ISC_TIMESTAMP* firstdayquarter(const ISC_TIMESTAMP* moment) { return boundary<first_of_quarter>(moment); }
ISC_TIMESTAMP* lastdayquarter(const ISC_TIMESTAMP* moment) { return boundary<last_of_quarter>(moment); }

// Day 0 is the first and day 6 the last of the same week, so both ends come from one calculation.
ISC_TIMESTAMP* firstdaykw(const int* week, const int* year) { return intern_firstdaykw(week, year, Weeks::Iso, 0); }
ISC_TIMESTAMP* lastdaykw(const int* week, const int* year) { return intern_firstdaykw(week, year, Weeks::Iso, 6); }
ISC_TIMESTAMP* firstdaywoy(const int* week, const int* year) { return intern_firstdaykw(week, year, Weeks::Sunday, 0); }
ISC_TIMESTAMP* lastdaywoy(const int* week, const int* year) { return intern_firstdaykw(week, year, Weeks::Sunday, 6); }

// The sample for lastdaykw shows a week crossing the year: 7 * 52 + 6 - 3 = 367 days after 1
// January 2009 is 3 January 2010.
VELMO_FAMILY(date_period_boundaries, "date", "Period boundaries",
    VELMO_FN(firstdaymonth, .sample = "TIMESTAMP '2009-03-05 13:45:30.1234'", .expect = "2009-03-01 00:00:00.0000",
             .params = "moment",
             .doc = "The first day of the moment's month, at 00:00:00.",
             .search = "first day of month, start of month"),
    VELMO_FN(lastdaymonth, .sample = "TIMESTAMP '2008-02-10 13:45:30'", .expect = "2008-02-29 00:00:00.0000",
             .params = "moment",
             .doc = "The last day of the moment's month, at 00:00:00.",
             .search = "last day of month, end of month"),
    VELMO_FN(firstdayweek, .sample = "TIMESTAMP '2009-01-01 13:45:30'", .expect = "2008-12-28 00:00:00.0000",
             .params = "moment",
             .doc = "The Sunday on or before the moment, at 00:00:00 (weeks from Sunday to Saturday).",
             .search = "start of week"),
    VELMO_FN(lastdayweek, .sample = "TIMESTAMP '2009-12-31 13:45:30'", .expect = "2010-01-02 00:00:00.0000",
             .params = "moment",
             .doc = "The Saturday on or after the moment, at 00:00:00 (weeks from Sunday to Saturday).",
             .search = "end of week"),
    VELMO_FN(firstdayweekiso, .sample = "TIMESTAMP '2009-03-08 13:45:30'", .expect = "2009-03-02 00:00:00.0000",
             .params = "moment",
             .doc = "The Monday on or before the moment, at 00:00:00 (for a Sunday, six days earlier).",
             .search = "start of week, Monday"),
    VELMO_FN(lastdayweekiso, .sample = "TIMESTAMP '2009-03-08 13:45:30'", .expect = "2009-03-08 00:00:00.0000",
             .params = "moment",
             .doc = "The Sunday on or after the moment, at 00:00:00 (a Sunday gives itself).",
             .search = "end of week, Sunday"),
    VELMO_FN(firstdayquarter, .sample = "TIMESTAMP '2009-12-31 23:59:59'", .expect = "2009-10-01 00:00:00.0000",
             .params = "moment",
             .doc = "The first day of the moment's quarter (1 January, 1 April, 1 July or 1 October), at 00:00:00.",
             .search = "start of quarter, quarter"),
    VELMO_FN(lastdayquarter, .sample = "TIMESTAMP '2009-08-05 13:45:30'", .expect = "2009-09-30 00:00:00.0000",
             .params = "moment",
             .doc = "The last day of the moment's quarter (31 March, 30 June, 30 September or 31 December), at 00:00:00.",
             .search = "end of quarter, quarter"),
    VELMO_FN(firstdaykw, .sample = "1, 2009", .expect = "2008-12-29 00:00:00.0000",
             .params = "week, year",
             .doc = "The Monday of ISO 8601 week `week` of `year`, at 00:00:00. Week numbers are not checked: week 0 is the week before week 1 and numbers past the year's last week run on into later years. A year outside 1 to 9999, or a day found outside them, gives NULL.",
             .search = "ISO week, start of week, Monday"),
    VELMO_FN(lastdaykw, .sample = "53, 2009", .expect = "2010-01-03 00:00:00.0000",
             .params = "week, year",
             .doc = "The Sunday of ISO 8601 week `week` of `year` (six days after `firstdaykw`), at 00:00:00. Week numbers are not checked, as in `firstdaykw`; a year or a day found outside 1 to 9999 gives NULL.",
             .search = "ISO week, end of week, Sunday"),
    VELMO_FN(firstdaywoy, .sample = "10, 2009", .expect = "2009-03-01 00:00:00.0000",
             .params = "week, year",
             .doc = "The Sunday that begins week `week` of `year`, at 00:00:00, where week 1 begins on the Sunday on or before 1 January (so when 1 January falls on Thursday to Saturday this is not the week that `weekofyear` numbers 1). Week numbers are not checked, as in `firstdaykw`; a year or a day found outside 1 to 9999 gives NULL.",
             .search = "week number, start of week"),
    VELMO_FN(lastdaywoy, .sample = "1, 2009", .expect = "2009-01-03 00:00:00.0000",
             .params = "week, year",
             .doc = "The Saturday six days after `firstdaywoy` of the same week and year, at 00:00:00. Week numbers are not checked; a year or a day found outside 1 to 9999 gives NULL.",
             .search = "week number, end of week"))
