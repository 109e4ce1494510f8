/*
 * Computes week numbers under three numbering rules and exports them as integers or as
 * year-and-week texts. The exported functions reject NULL and out-of-range moments with any_null,
 * decode the timestamp and pass the std::tm to one of the calculations, which work from the year,
 * weekday and day of year alone. Those three fields must agree, as nothing here checks or
 * normalises them. Both rules that can move a day into a neighbouring year pair the week with its
 * own year in YearWeek.
 */
#include "date/week_numbers.hpp"

#include "registry/registry.hpp"

#include <cstdio>

namespace velmo {
namespace {

// Weekday of 1 January, 0 = Sunday, from the date's own weekday and day of year.
int jan1_weekday(const std::tm& t) { return ((t.tm_wday - t.tm_yday % 7) % 7 + 7) % 7; }

int year_of(const std::tm& t) { return t.tm_year + 1900; }

}  // namespace

int intern_wd11(const std::tm& t, int offset) {
    // Stepping over a year moves the weekday by its length modulo 7; this
    // stays exact at the ends of the engine's years, where an encoded
    // 1 January of the neighbouring year would not exist.
    const int y = year_of(t);
    int j = jan1_weekday(t);
    // A year is 365 or 366 days, 1 or 2 modulo 7, and adding 6 stands for subtracting 1 without
    // going negative. From 1 January 2009, a Thursday (4), back over leap year 2008: (4 + 6 - 1) %
    // 7 = 2, a Tuesday.
    if (offset < 0) j = (j + 6 - is_leap_year(y - 1)) % 7;
    if (offset > 0) j = (j + 1 + is_leap_year(y)) % 7;
    return j + 1;
}

int sunday_week(const std::tm& t) {
    const int y = t.tm_yday, w = t.tm_wday;
    const int j = jan1_weekday(t);
    // y - w is the day of year of the week's Sunday, at least -6, so adding 7 keeps the dividend
    // positive. A year not starting on Sunday has a partial first week, which the last term
    // counts. 31 December 2000: (365 - 0 + 7) / 7 = 53, plus 1 is 54.
    return (y - w + 7) / 7 + (j != 0);
}

YearWeek i_week_of_year(const std::tm& t) {
    const int year = year_of(t);
    const int j = jan1_weekday(t);
    const int s = t.tm_yday - t.tm_wday;  // day of year of the week's Sunday
    if (s < 0) {
        // The week began in the old year; with 1 January no later than Wednesday it still has four
        // January days.
        if (j <= 3) return {year, 1};
        // The previous year has 53 weeks if it began on a Wednesday, or on a Tuesday in a leap
        // year. Seen from this year's 1 January, that is a Thursday, or a Friday after a leap
        // year.
        const bool long_year = j == 4 || (j == 5 && is_leap_year(year - 1));
        return {year - 1, long_year ? 53 : 52};
    }
    // With j > 3 the first Sunday of the year opens week 1; otherwise it opens week 2, unless 1
    // January is itself that Sunday.
    const int week = j > 3 ? s / 7 + 1 : (s + j + 7) / 7;
    if (week > 52) {
        // Only these years keep four days of a 53rd week. For 31 December 2000, s = 365 and j = 6
        // give week 53, which becomes week 1 of 2001.
        if (j == 3 || (j == 2 && is_leap_year(year))) return {year, 53};
        return {year + 1, 1};
    }
    return {year, week};
}

int intern_kalenderwoche(const std::tm& t) {
    // 1 January of this, the previous and the next year, 0 = Monday.
    auto monday_based = [](int v) { return v == 1 ? 6 : v - 2; };
    const int b = monday_based(intern_wd11(t, 0));
    const int e = monday_based(intern_wd11(t, -1));
    const int f = monday_based(intern_wd11(t, 1));
    // Days since the Monday that begins week 1.
    const int d = t.tm_yday + (b <= 3 ? b : b - 7);
    // Before week 1 the day belongs to the previous year, which has 53 weeks if it began or ended
    // on a Thursday. 3 January 2010: b = 4, d = 2 + 4 - 7 = -1, so 53.
    if (d < 0) return (b == 4 || e == 3) ? 53 : 52;
    const int week = d / 7 + 1;
    // The same Thursday rule applied to this year: f == 4 means it ends on a Thursday. 29 December
    // 2008 has d = 363 + 1 = 364, week 53, but b = 1 and f = 3, so it is week 1.
    if (d > 360 && week > 52) return (b == 3 || f == 4) ? 53 : 1;
    return week;
}

YearWeek iso_year_week(const std::tm& t) {
    const int week = intern_kalenderwoche(t);
    int year = year_of(t);
    // The month tells which way the week crosses the year: a January day's own weeks are far below
    // 52, and a December day's far above 1.
    if (week >= 52 && t.tm_mon == 0) --year;
    if (week == 1 && t.tm_mon == 11) ++year;
    return {year, week};
}

}  // namespace velmo

using namespace velmo;

namespace {

char* printed(const char* format, YearWeek yw) {
    char buf[32];
    int n = std::snprintf(buf, sizeof buf, format, yw.year, yw.week);
    // Two ints print as at most 22 characters, so n stays within buf; a failed snprintf gives an
    // empty text.
    return text_result(std::string_view(buf, n > 0 ? static_cast<std::size_t>(n) : 0));
}

}  // namespace

int* week(const ISC_TIMESTAMP* moment) {
    if (any_null(moment)) return nullptr;
    return result(sunday_week(decode(*moment)));
}

int* weekofyear(const ISC_TIMESTAMP* moment) {
    if (any_null(moment)) return nullptr;
    return result(i_week_of_year(decode(*moment)).week);
}

int* yearofyear(const ISC_TIMESTAMP* moment) {
    if (any_null(moment)) return nullptr;
    return result(i_week_of_year(decode(*moment)).year);
}

char* woy(const ISC_TIMESTAMP* moment) {
    if (any_null(moment)) return nullptr;
    return printed("%d%02d", i_week_of_year(decode(*moment)));
}

int* kalenderwoche(const ISC_TIMESTAMP* moment) {
    if (any_null(moment)) return nullptr;
    return result(intern_kalenderwoche(decode(*moment)));
}

char* woyiso(const ISC_TIMESTAMP* moment) {
    if (any_null(moment)) return nullptr;
    return printed("%04d%02d", iso_year_week(decode(*moment)));
}

// Week-numbering years stay within 1-9999, so the texts have six digits.
VELMO_FAMILY(date_week_numbers, "date", "Week numbers",
    VELMO_FN(week, .sample = "TIMESTAMP '2000-12-31 10:00:00'", .expect = "54",
             .params = "moment",
             .doc = "The week number, 1 to 54, of weeks from Sunday to Saturday, where week 1 is the week holding 1 January however few of its days lie in January. Unlike EXTRACT(WEEK …), which counts ISO weeks.",
             .search = "week number"),
    VELMO_FN(weekofyear, .sample = "TIMESTAMP '2009-01-01 10:00:00'", .expect = "53",
             .params = "moment",
             .doc = "The week number, 1 to 53, of weeks from Sunday to Saturday, where week 1 is the first week with at least four days in January (the one holding the first Wednesday). Days before it belong to the last week of the previous year and the last days of December can belong to week 1 of the next; `yearofyear` gives the year the week belongs to.",
             .search = "week number"),
    VELMO_FN(yearofyear, .sample = "TIMESTAMP '2009-01-01 10:00:00'", .expect = "2008",
             .params = "moment",
             .doc = "The year to which the `weekofyear` week of the moment belongs: the previous year for early January days in its last week, the next year for late December days in its week 1.",
             .search = "week number, year of the week"),
    VELMO_FN(woy, .result_length = 8, .sample = "TIMESTAMP '2000-12-31 10:00:00'", .expect = "200101",
             .params = "moment",
             .doc = "The `yearofyear` year and the `weekofyear` week as one text, the year unpadded and the week with two digits.",
             .search = "week number"),
    VELMO_FN(kalenderwoche, .sample = "TIMESTAMP '2010-01-03 23:59:59'", .expect = "53",
             .params = "moment",
             .doc = "The ISO 8601 week number, 1 to 53: weeks from Monday to Sunday, week 1 holding the first Thursday of January. Early January days can belong to week 52 or 53 and late December days to week 1. The same as EXTRACT(WEEK …).",
             .search = "ISO week, week number, calendar week, EXTRACT"),
    VELMO_FN(woyiso, .result_length = 8, .sample = "TIMESTAMP '2008-12-29 00:00:00'", .expect = "200901",
             .params = "moment",
             .doc = "The ISO 8601 week-numbering year (four digits) and week (two digits) as one text, the year being the one the `kalenderwoche` week belongs to.",
             .search = "ISO week, week number, calendar week"))
