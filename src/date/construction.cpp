/*
 * Builds dates, times and timestamps from separate numbers, takes a timestamp's date or time part
 * away, and compares two moments. The building functions share one path: test the pointers, let
 * fields check the ranges and fill a struct tm, then encode it. Exported variants differ mainly in
 * argument order and in how they treat a day the month lacks. maxdate and mindate compare the raw
 * day and tick numbers and so see the fraction of a second, while equaldate and equaldatetime
 * compare decoded fields without it.
 */
#include "date/construction.hpp"

#include "registry/registry.hpp"

#include <optional>

namespace velmo {
namespace {

// The broken-down time of the fields, or nullopt when one is out of range:
// month 1-12, day 1-31 (run on past the month's end by the encoder), hour
// 0-23, minute and second 0-59, and a year inside the engine's 1 to 9999.
std::optional<std::tm> fields(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    // The day is held against 31 whatever the month, so 31 February passes here and is left to the
    // caller.
    if (month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
    // Also keeps year - 1900 below from overflowing for an extreme int.
    if (year < 1 || year > 9999) return std::nullopt;
    // The braces zero the whole struct, so tm_wday, tm_yday and tm_isdst hold 0 and not leftover
    // values.
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}

// null_on_overflow decides between running on and refusing: for 2009, 2, 31 false gives 3 March
// 2009 and true gives nullptr.
SqlDate* date_of(const int* year, const int* month, const int* day, bool null_on_overflow) {
    if (any_null(year, month, day)) return nullptr;
    auto t = fields(*year, *month, *day);
    if (!t) return nullptr;
    const SqlDate date = encode_date(*t);
    // Decoding the encoded date shows whether the day ran on. Comparing the month is enough: with
    // a day of at most 31 the overrun is three days or less and ends in the next month, and
    // December, having 31 days, cannot spill into another year.
    if (null_on_overflow && decode(date).tm_mon != t->tm_mon) return nullptr;
    return result(date);
}

SqlTime* time_of(const int* hour, const int* minute, const int* second) {
    if (any_null(hour, minute, second)) return nullptr;
    // 1 January 2000 only fills the date arguments and passes their checks, so a failure here
    // comes from the clock fields.
    auto t = fields(2000, 1, 1, *hour, *minute, *second);
    return t ? result(encode_time(*t)) : nullptr;
}

// Has no null_on_overflow switch: a day past the month's end runs on, so 2009, 2, 31 at 10:00:00
// is 3 March 10:00:00.
ISC_TIMESTAMP* timestamp_of(const int* year, const int* month, const int* day, const int* hour,
                            const int* minute, const int* second) {
    if (any_null(year, month, day, hour, minute, second)) return nullptr;
    auto t = fields(*year, *month, *day, *hour, *minute, *second);
    return t ? timestamp_result(*t) : nullptr;
}

// Day number first (signed), then ticks (unsigned).
bool earlier(const ISC_TIMESTAMP& a, const ISC_TIMESTAMP& b) {
    // Ticks count only within one day, so they decide nothing unless the day numbers are equal.
    // The comparison is strict, and equal moments are not earlier in either direction.
    if (a.timestamp_date != b.timestamp_date) return a.timestamp_date < b.timestamp_date;
    return a.timestamp_time < b.timestamp_time;
}

// The day of the month alone would match across months, so year and month are compared too. The
// time of day plays no part.
bool same_day(const std::tm& a, const std::tm& b) {
    return a.tm_year == b.tm_year && a.tm_mon == b.tm_mon && a.tm_mday == b.tm_mday;
}

}  // namespace
}  // namespace velmo

using namespace velmo;

// The lenient form, where a day up to 31 may run on into the next month.
SqlDate* encodedate(const int* year, const int* month, const int* day) { return date_of(year, month, day, false); }
SqlDate* encodedatenull(const int* year, const int* month, const int* day) {
    return date_of(year, month, day, true);
}

ISC_TIMESTAMP* r_encodedate(const int* day, const int* month, const int* year) {
    // timestamp_of takes pointers and refuses null, so midnight needs a real variable. It reads
    // the value before returning, so a local one lives long enough.
    const int midnight = 0;
    // Turns day, month, year into the year-first order of timestamp_of. All of them are const
    // int*, so the compiler would not notice a mix-up.
    return timestamp_of(year, month, day, &midnight, &midnight, &midnight);
}

SqlTime* encodetime(const int* hour, const int* minute, const int* second) { return time_of(hour, minute, second); }
// Clock fields never run on, as fields refuses those outside their range, so there is no overflow
// left to treat differently from encodetime.
SqlTime* encodetimenull(const int* hour, const int* minute, const int* second) {
    return time_of(hour, minute, second);
}

ISC_TIMESTAMP* encodetimestamp(const int* year, const int* month, const int* day, const int* hour,
                               const int* minute, const int* second) {
    return timestamp_of(year, month, day, hour, minute, second);
}
ISC_TIMESTAMP* r_encodedatetime(const int* day, const int* month, const int* year, const int* hour,
                                const int* minute, const int* second) {
    // Only the three date arguments change places; hour, minute and second keep their order.
    return timestamp_of(year, month, day, hour, minute, second);
}

// Writes the struct directly because fields would refuse day 0. The clock fields stay as decoded,
// without the fraction: 14:15:16.7 becomes 14:15:16.
ISC_TIMESTAMP* stripdate(const ISC_TIMESTAMP* moment) {
    if (any_null(moment)) return nullptr;
    std::tm t = decode(*moment);
    // Day 0 of January 1900 is 31 December 1899.
    t.tm_mday = 0;
    t.tm_mon = 0;
    t.tm_year = 0;
    // Both described the old date, so they are cleared along with it.
    t.tm_wday = t.tm_yday = 0;
    return timestamp_result(t);
}

ISC_TIMESTAMP* striptime(const ISC_TIMESTAMP* moment) {
    if (any_null(moment)) return nullptr;
    std::tm t = decode(*moment);
    // The date fields are kept, and tm_isdst is cleared with the clock so that no daylight-saving
    // flag from the old time stays behind.
    t.tm_hour = t.tm_min = t.tm_sec = t.tm_isdst = 0;
    return timestamp_result(t);
}

ISC_TIMESTAMP* maxdate(const ISC_TIMESTAMP* a, const ISC_TIMESTAMP* b) {
    if (any_null(a, b)) return nullptr;
    // Copies the chosen timestamp without decoding it, which keeps the fraction. 14:15:16.5
    // against 14:15:16 on one day differs by 5000 ticks, so the first wins; on a tie *a is
    // returned.
    return result(earlier(*a, *b) ? *b : *a);
}

ISC_TIMESTAMP* mindate(const ISC_TIMESTAMP* a, const ISC_TIMESTAMP* b) {
    if (any_null(a, b)) return nullptr;
    // The arguments are swapped against maxdate, so *b is taken only when strictly earlier and a
    // tie again returns *a.
    return result(earlier(*b, *a) ? *b : *a);
}

int* equaldate(const ISC_TIMESTAMP* a, const ISC_TIMESTAMP* b) {
    if (any_null(a, b)) return nullptr;
    // 00:00:00 and 23:59:59 on 5 March 2009 give 1, while moments one second apart across midnight
    // give 0.
    return result(same_day(decode(*a), decode(*b)) ? 1 : 0);
}

int* equaldatetime(const ISC_TIMESTAMP* a, const ISC_TIMESTAMP* b) {
    if (any_null(a, b)) return nullptr;
    // Decoding drops the fraction on both sides, so 10:00:00.1 and 10:00:00.9 compare equal
    // although mindate and maxdate tell them apart.
    const std::tm x = decode(*a), y = decode(*b);
    const bool same = same_day(x, y) && x.tm_hour == y.tm_hour && x.tm_min == y.tm_min && x.tm_sec == y.tm_sec;
    return result(same ? 1 : 0);
}

// The samples show the edges of the rules above, such as 31 February running on and fractions kept
// or dropped; a changed rule needs its .expect and .doc changed with it.
VELMO_FAMILY(date_construction, "date", "Construction and comparison",
    VELMO_FN(encodedate, .sample = "2009, 2, 31", .expect = "2009-03-03",
             .params = "year, month, day",
             .doc = "The date of the fields; a day up to 31 runs on past the month's end (31 February 2009 is 3 March). A month outside 1-12, a day outside 1-31 or a year outside 1-9999 gives NULL.",
             .search = "make date, construct date, date from parts"),
    VELMO_FN(encodedatenull, .sample = "2008, 2, 29", .expect = "2008-02-29",
             .params = "year, month, day",
             .doc = "As encodedate, but NULL for a day that the month lacks.",
             .search = "make date, date from parts"),
    VELMO_FN(r_encodedate, .sample = "24, 12, 2009", .expect = "2009-12-24 00:00:00.0000",
             .params = "day, month, year",
             .doc = "The timestamp at 00:00:00 of the fields, with the rules of encodedate.",
             .search = "make date, date from parts"),
    VELMO_FN(encodetime, .sample = "23, 59, 59", .expect = "23:59:59.0000",
             .params = "hour, minute, second",
             .doc = "The time of the fields; an hour outside 0-23 or a minute or second outside 0-59 gives NULL.",
             .search = "make time, time from parts"),
    VELMO_FN(encodetimenull, .sample = "0, 0, 0", .expect = "00:00:00.0000",
             .params = "hour, minute, second",
             .doc = "The same as encodetime.",
             .search = "make time, time from parts"),
    VELMO_FN(encodetimestamp, .sample = "2009, 12, 24, 18, 30, 0", .expect = "2009-12-24 18:30:00.0000",
             .params = "year, month, day, hour, minute, second",
             .doc = "The timestamp of the fields, with the rules of encodedate and encodetime.",
             .search = "make timestamp, timestamp from parts"),
    VELMO_FN(r_encodedatetime, .sample = "24, 12, 2009, 18, 30, 5", .expect = "2009-12-24 18:30:05.0000",
             .params = "day, month, year, hour, minute, second",
             .doc = "The timestamp of the fields, with the rules of encodedate and encodetime.",
             .search = "make timestamp, timestamp from parts"),
    VELMO_FN(stripdate, .sample = "TIMESTAMP '2009-03-05 14:15:16.7'", .expect = "1899-12-31 14:15:16.0000",
             .params = "moment",
             .doc = "The moment's time of day (whole seconds) on 31 December 1899.",
             .search = "time of day, remove date"),
    VELMO_FN(striptime, .sample = "TIMESTAMP '2009-03-05 14:15:16.7'", .expect = "2009-03-05 00:00:00.0000",
             .params = "moment",
             .doc = "The moment's date at 00:00:00.",
             .search = "date only, midnight, remove time, truncate date"),
    VELMO_FN(maxdate, .sample = "TIMESTAMP '2009-03-05 14:15:16.5', TIMESTAMP '2009-03-05 14:15:16'",
             .expect = "2009-03-05 14:15:16.5000",
             .params = "a, b",
             .doc = "The later of the two moments, its fraction of a second kept.",
             .search = "later date, greatest, MAXVALUE"),
    VELMO_FN(mindate, .sample = "TIMESTAMP '2009-03-05 14:15:16.5', TIMESTAMP '2009-03-05 14:15:17'",
             .expect = "2009-03-05 14:15:16.5000",
             .params = "a, b",
             .doc = "The earlier of the two moments, its fraction of a second kept.",
             .search = "earlier date, least, MINVALUE"),
    VELMO_FN(equaldate, .sample = "TIMESTAMP '2009-03-05 00:00:00', TIMESTAMP '2009-03-05 23:59:59'", .expect = "1",
             .params = "a, b",
             .doc = "1 when both moments lie on the same calendar day, else 0.",
             .search = "same day, compare dates"),
    VELMO_FN(equaldatetime, .sample = "TIMESTAMP '2009-03-05 10:00:00.1', TIMESTAMP '2009-03-05 10:00:00.9'",
             .expect = "1",
             .params = "a, b",
             .doc = "1 when both moments agree down to the second (the fraction plays no part), else 0.",
             .search = "compare timestamps"))
