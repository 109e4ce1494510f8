/*
 * Reads single calendar and clock fields out of a timestamp. The exported functions, apart from
 * millisecond, are instances of field_of, which tests for null, decodes the moment and hands the
 * struct tm to a small reader function chosen at compile time. The readers turn the counting of
 * struct tm, with months, weekdays and days of the year from 0 and years from 1900, into the
 * numbers returned. millisecond skips decoding and works on the raw time ticks.
 */
#include "date/calendar_fields.hpp"

#include "registry/registry.hpp"

namespace velmo {
namespace {

// The decoded field in a result block; NULL for a NULL moment.
template <int (*Field)(const std::tm&)>
int* field_of(const ISC_TIMESTAMP* moment) {
    // The test has to precede decode, because *moment is read there. A new field needs just a
    // reader taking a const std::tm& and returning int, passed as the template argument.
    if (any_null(moment)) return nullptr;
    return result(Field(decode(*moment)));
}

constexpr int mday(const std::tm& t) { return t.tm_mday; }
// Passes on the weekday as struct tm counts it, Sunday 0 to Saturday 6, and relies on decode
// having filled tm_wday.
constexpr int wday(const std::tm& t) { return t.tm_wday; }
// Monday 1 ... Sunday 7.
constexpr int monday_based(const std::tm& t) {
    // intern_dayofweek gives Sunday 1 to Saturday 7. Monday's 2 becomes 1 and Saturday's 7 becomes
    // 6, but Sunday's 1 would become 0, so it is mapped to 7 separately.
    int d = intern_dayofweek(t);
    return d == 1 ? 7 : d - 1;
}
// Counted from 0, one less than intern_dayofyear: 31 December 2008 is 365 here and 366 there.
constexpr int yday(const std::tm& t) { return t.tm_yday; }
constexpr int mon(const std::tm& t) { return t.tm_mon + 1; }
// Integer division groups the 0-based months in threes: September is 8 / 3 + 1 = 3 and October is
// 9 / 3 + 1 = 4.
constexpr int quarter_of(const std::tm& t) { return t.tm_mon / 3 + 1; }
// tm_year is negative before 1900, and the sum still holds: 1899 is stored as -1.
constexpr int year_of(const std::tm& t) { return t.tm_year + 1900; }
constexpr int hour_of(const std::tm& t) { return t.tm_hour; }
constexpr int minute_of(const std::tm& t) { return t.tm_min; }
constexpr int second_of(const std::tm& t) { return t.tm_sec; }

}  // namespace
}  // namespace velmo

using namespace velmo;

int* dayofmonth(const ISC_TIMESTAMP* moment) { return field_of<mday>(moment); }
// Three weekday countings exist side by side. For Saturday 10 January 2009 this one gives 7,
// r_weekday 6 and r_dow 6; a day later, on Sunday, they give 1, 0 and 7.
int* dayofweek(const ISC_TIMESTAMP* moment) { return field_of<intern_dayofweek>(moment); }
int* r_weekday(const ISC_TIMESTAMP* moment) { return field_of<wday>(moment); }
int* r_dow(const ISC_TIMESTAMP* moment) { return field_of<monday_based>(moment); }
int* dayofyear(const ISC_TIMESTAMP* moment) { return field_of<intern_dayofyear>(moment); }
int* r_yearday(const ISC_TIMESTAMP* moment) { return field_of<yday>(moment); }
int* month(const ISC_TIMESTAMP* moment) { return field_of<mon>(moment); }
int* quarter(const ISC_TIMESTAMP* moment) { return field_of<quarter_of>(moment); }
int* year(const ISC_TIMESTAMP* moment) { return field_of<year_of>(moment); }
int* hour(const ISC_TIMESTAMP* moment) { return field_of<hour_of>(moment); }
int* minute(const ISC_TIMESTAMP* moment) { return field_of<minute_of>(moment); }
// The fraction is cut off, not rounded, so 13:45:59.9999 gives 59 and never runs into the next
// minute.
int* second(const ISC_TIMESTAMP* moment) { return field_of<second_of>(moment); }

// Read from the ticks directly: decoding would drop the fraction.
int* millisecond(const ISC_TIMESTAMP* moment) {
    if (any_null(moment)) return nullptr;
    // The remainder drops the whole seconds and leaves 0 to 9999. 13:45:30.6789 is 49530 seconds,
    // or 495306789 ticks, and leaves 6789.
    return result(static_cast<int>(moment->timestamp_time % TICKS_PER_SECOND));
}

VELMO_FAMILY(date_calendar_fields, "date", "Calendar fields",
    VELMO_FN(dayofmonth, .sample = "TIMESTAMP '2008-02-29 23:59:59'", .expect = "29",
             .params = "moment",
             .doc = "The day of the month, 1 to 31.",
             .search = "day of month, EXTRACT"),
    VELMO_FN(dayofweek, .sample = "TIMESTAMP '2009-01-10 12:00:00'", .expect = "7",
             .params = "moment",
             .doc = "The weekday, 1 = Sunday … 7 = Saturday.",
             .search = "weekday, day of week, EXTRACT"),
    VELMO_FN(r_weekday, .sample = "TIMESTAMP '2009-01-10 12:00:00'", .expect = "6",
             .params = "moment",
             .doc = "The weekday counted from 0: 0 = Sunday … 6 = Saturday.",
             .search = "weekday, day of week"),
    VELMO_FN(r_dow, .sample = "TIMESTAMP '2009-01-11 12:00:00'", .expect = "7",
             .params = "moment",
             .doc = "The weekday from Monday: 1 = Monday … 7 = Sunday.",
             .search = "weekday, day of week, ISO weekday"),
    VELMO_FN(dayofyear, .sample = "TIMESTAMP '2008-12-31 23:59:59'", .expect = "366",
             .params = "moment",
             .doc = "The day of the year counted from 1 (1 January) to 365 or 366.",
             .search = "day of year, EXTRACT"),
    VELMO_FN(r_yearday, .sample = "TIMESTAMP '2008-12-31 23:59:59'", .expect = "365",
             .params = "moment",
             .doc = "The day of the year counted from 0 (1 January) to 364 or 365.",
             .search = "day of year"),
    VELMO_FN(month, .sample = "TIMESTAMP '2009-10-31 23:59:59'", .expect = "10",
             .params = "moment",
             .doc = "The month, 1 to 12.",
             .search = "month, EXTRACT"),
    VELMO_FN(quarter, .sample = "TIMESTAMP '2009-10-01 00:00:00'", .expect = "4",
             .params = "moment",
             .doc = "The quarter, 1 (January to March) to 4.",
             .search = "quarter"),
    VELMO_FN(year, .sample = "TIMESTAMP '1899-12-31 23:59:59'", .expect = "1899",
             .params = "moment",
             .doc = "The year, 1 to 9999.",
             .search = "year, EXTRACT"),
    VELMO_FN(hour, .sample = "TIMESTAMP '2009-02-28 23:45:30'", .expect = "23",
             .params = "moment",
             .doc = "The hour, 0 to 23.",
             .search = "hour, EXTRACT"),
    VELMO_FN(minute, .sample = "TIMESTAMP '2009-02-28 13:45:30'", .expect = "45",
             .params = "moment",
             .doc = "The minute, 0 to 59.",
             .search = "minute, EXTRACT"),
    VELMO_FN(second, .sample = "TIMESTAMP '2009-02-28 13:45:59.9999'", .expect = "59",
             .params = "moment",
             .doc = "The second, 0 to 59, without its fraction.",
             .search = "second, EXTRACT"),
    VELMO_FN(millisecond, .sample = "TIMESTAMP '2009-02-28 13:45:30.6789'", .expect = "6789",
             .params = "moment",
             .doc = "The fraction of the second in ticks of 1/10000 second, 0 to 9999 (not thousandths, despite the name).",
             .search = "millisecond, EXTRACT"))
