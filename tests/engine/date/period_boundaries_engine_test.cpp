// Period boundaries of every day from 1583 to 2400, and of numbered weeks,
// against the engine's own calendar.
#include "day_sweep.hpp"
#include "support/sweeps.hpp"

#include <gtest/gtest.h>

using namespace velmo::engine;

namespace {

// Midnight of the day, of the first of its month and of the first of its
// quarter.
const char* day_columns =
    ", CAST(CAST(t AS DATE) AS TIMESTAMP) AS midnight"
    ", CAST(DATEADD(1 - EXTRACT(DAY FROM t) DAY TO CAST(t AS DATE)) AS TIMESTAMP) AS first_of_month"
    ", CAST(DATEADD(-MOD(EXTRACT(MONTH FROM t) - 1, 3) MONTH TO"
    "   DATEADD(1 - EXTRACT(DAY FROM t) DAY TO CAST(t AS DATE))) AS TIMESTAMP) AS first_of_quarter";

// The base may itself be a DATEADD expression, so calls can be nested, as for the last day of the
// ISO week.
std::string days_from(const char* base, const std::string& days) { return "DATEADD(" + days + " DAY TO " + base + ")"; }

}  // namespace

TEST(DatePeriodsEngine, EveryDayLiesInsideItsPeriods) {
    // Shifts the weekday so that Monday is 0: Sunday goes back (0 + 6) mod 7 = 6 days, Thursday (4
    // + 6) mod 7 = 3.
    const std::string monday = days_from("midnight", "-MOD(wd + 6, 7)");
    // The rows carry varied times of day, but the expected values are all midnights, so the
    // functions must drop the time, also for the last day of a period. The last day of a month is
    // found from the first of the next one: 1 February 2008 plus a month less a day is 29
    // February.
    expect_no_mismatch(every_day(day_columns), DAYS_1583_TO_2400, {
        {"firstdayweek(t) IS DISTINCT FROM " + days_from("midnight", "-wd"), "t, firstdayweek(t)"},
        {"lastdayweek(t) IS DISTINCT FROM " + days_from("midnight", "6 - wd"), "t, lastdayweek(t)"},
        {"firstdayweekiso(t) IS DISTINCT FROM " + monday, "t, firstdayweekiso(t)"},
        {"lastdayweekiso(t) IS DISTINCT FROM " + days_from(monday.c_str(), "6"), "t, lastdayweekiso(t)"},
        {"firstdaymonth(t) IS DISTINCT FROM first_of_month", "t, firstdaymonth(t)"},
        {"lastdaymonth(t) IS DISTINCT FROM DATEADD(-1 DAY TO DATEADD(1 MONTH TO first_of_month))", "t, lastdaymonth(t)"},
        {"firstdayquarter(t) IS DISTINCT FROM first_of_quarter", "t, firstdayquarter(t)"},
        {"lastdayquarter(t) IS DISTINCT FROM DATEADD(-1 DAY TO DATEADD(3 MONTH TO first_of_quarter))",
         "t, lastdayquarter(t)"},
    });
}

TEST(DatePeriodsEngine, NumberedWeeksOfEveryWeekFrom1583To2400) {
    // Each Thursday names its ISO week by EXTRACT(WEEK) and its own year;
    // each Sunday its Sunday week, counted from the week of 1 January.
    const std::string thursdays = every_day(day_columns, "wd = 4");
    // An ISO week belongs to the year of its Thursday, so only on that day is EXTRACT(YEAR) sure
    // to fit EXTRACT(WEEK). The 298,769 days are 42,681 whole weeks and two days, a Saturday and a
    // Sunday, so there is one Sunday more than there are Thursdays.
    expect_no_mismatch(thursdays, 42681, {
        {"firstdaykw(EXTRACT(WEEK FROM t), EXTRACT(YEAR FROM t)) IS DISTINCT FROM " + days_from("midnight", "-3"),
         "t, firstdaykw(EXTRACT(WEEK FROM t), EXTRACT(YEAR FROM t))"},
        {"lastdaykw(EXTRACT(WEEK FROM t), EXTRACT(YEAR FROM t)) IS DISTINCT FROM " + days_from("midnight", "3"),
         "t, lastdaykw(EXTRACT(WEEK FROM t), EXTRACT(YEAR FROM t))"},
    });
    // Goes back to 1 January and from there by its weekday to a Sunday. For Sunday 4 January 2009
    // that is 3 + 4 = 7 days, to 28 December 2008, which makes it week 7 / 7 + 1 = 2.
    const std::string jan1_sunday =
        "DATEADD(-EXTRACT(WEEKDAY FROM DATEADD(-EXTRACT(YEARDAY FROM t) DAY TO t)) - EXTRACT(YEARDAY FROM t) DAY TO t)";
    const std::string sunday_week = "(DATEDIFF(DAY FROM " + jan1_sunday + " TO t) / 7 + 1)";
    const std::string sundays = every_day(day_columns, "wd = 0");
    // A Sunday late in December is numbered in its own year, even if its week reaches into the
    // next: 28 December 2008 is tested as week 53 of 2008.
    expect_no_mismatch(sundays, 42682, {
        {"firstdaywoy(" + sunday_week + ", EXTRACT(YEAR FROM t)) IS DISTINCT FROM midnight",
         "t, firstdaywoy(" + sunday_week + ", EXTRACT(YEAR FROM t))"},
        {"lastdaywoy(" + sunday_week + ", EXTRACT(YEAR FROM t)) IS DISTINCT FROM " + days_from("midnight", "6"),
         "t, lastdaywoy(" + sunday_week + ", EXTRACT(YEAR FROM t))"},
    });
}

TEST(DatePeriodsEngine, WeekNumbersOutsideTheYearRunOn) {
    // Weeks -3 to 60 of every year: ISO week 1 holds 4 January, the Sunday
    // weeks begin on the Sunday on or before 1 January.
    const std::string grid =
        "WITH RECURSIVE n AS (SELECT 1583 AS y FROM rdb$database UNION ALL SELECT y + 1 FROM n WHERE y < 2400),"
        " m AS (SELECT -3 AS w FROM rdb$database UNION ALL SELECT w + 1 FROM m WHERE w < 60),"
        " g AS (SELECT w, y, CAST(y || '-01-04' AS TIMESTAMP) AS jan4, CAST(y || '-01-01' AS TIMESTAMP) AS jan1"
        "   FROM n CROSS JOIN m),"
        " r AS (SELECT w, y, DATEADD(7 * (w - 1) - MOD(EXTRACT(WEEKDAY FROM jan4) + 6, 7) DAY TO jan4) AS iso_monday,"
        "   DATEADD(7 * (w - 1) - EXTRACT(WEEKDAY FROM jan1) DAY TO jan1) AS sunday FROM g) ";
    // The grid has 818 years with 64 week numbers each. For week 0 of 2009, 4 January is a Sunday,
    // so the shift is 7 * (0 - 1) - 6 = -13 days, to Monday 22 December 2008.
    expect_no_mismatch(grid, 818 * 64, {
        {"firstdaykw(w, y) IS DISTINCT FROM iso_monday", "w, y, firstdaykw(w, y), iso_monday"},
        {"lastdaykw(w, y) IS DISTINCT FROM DATEADD(6 DAY TO iso_monday)", "w, y, lastdaykw(w, y)"},
        {"firstdaywoy(w, y) IS DISTINCT FROM sunday", "w, y, firstdaywoy(w, y), sunday"},
        {"lastdaywoy(w, y) IS DISTINCT FROM DATEADD(6 DAY TO sunday)", "w, y, lastdaywoy(w, y)"},
    });
}

TEST(DatePeriodsEngine, EdgesOfTheEnginesYears) {
    // 1 January 0001 is a Monday, so its ISO week starts that day, while its Sunday week would
    // start in year 0 and gives NULL. 31 December 9999 is a Friday, so the Saturday after it is
    // out of range. Week 5219 of 2009 lies 5218 * 7 = 36,526 days after 29 December 2008.
    expect_renderings({
        {"firstdayweek(TIMESTAMP '0001-01-01 10:00:00')", "<null>"},
        {"firstdayweekiso(TIMESTAMP '0001-01-01 10:00:00')", "0001-01-01 00:00:00.0000"},
        {"lastdayweek(TIMESTAMP '9999-12-31 10:00:00')", "<null>"},
        {"lastdayquarter(TIMESTAMP '9999-12-31 23:59:59.9999')", "9999-12-31 00:00:00.0000"},
        {"lastdaywoy(1, 1)", "0001-01-06 00:00:00.0000"},
        {"firstdaywoy(1, 1)", "<null>"},
        {"firstdaykw(1, 10000)", "<null>"},
        {"firstdaykw(5219, 2009)", "2108-12-31 00:00:00.0000"},
    });
}
