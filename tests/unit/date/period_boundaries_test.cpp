/*
 * Checks the functions that find the first and last day of a week, month or quarter, given either
 * a timestamp or a week number and year. Fixed tables cover turns of the year and the limits of
 * years 1 to 9999. A day-by-day walk then compares the week functions with weeks found by plain
 * counting, and the last test derives month and quarter ends from the first day of the following
 * period. Results are compared as printed midnights or as day numbers.
 */
#include "date/period_boundaries.hpp"

#include "support/moments.hpp"
#include "week_walk.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <string>

using namespace velmo;
using velmo::test::show;
using velmo::test::take;
using velmo::test::ts;

namespace {

using Boundary = ISC_TIMESTAMP* (*)(const ISC_TIMESTAMP*);
using NumberedWeek = ISC_TIMESTAMP* (*)(const int*, const int*);

// Overloaded on the function type, so the tables can hold either kind of function and still call
// the same name. The returned block is owned by the local and released on return.
std::string at(Boundary f, const ISC_TIMESTAMP& t) {
    auto r = take(f(&t));
    return r ? show(*r) : "<null>";
}

std::string at(NumberedWeek f, int week, int year) {
    auto r = take(f(&week, &year));
    return r ? show(*r) : "<null>";
}

// Prints a day number the way at() prints a result, so that both sides of a comparison are plain
// text.
std::string midnight(ISC_DATE day) { return show(ISC_TIMESTAMP{day, 0}); }

}  // namespace

TEST(DatePeriods, BoundariesOfAMomentsWeekMonthAndQuarter) {
    struct Case { Boundary f; ISC_TIMESTAMP t; const char* expected; };
    // A Thursday, and the last tick of the Sunday after it. That Sunday closes the Monday-based
    // week of 2 March but opens the Sunday-based week of 8 March, so it tells the two kinds apart.
    const ISC_TIMESTAMP thu = ts(2009, 3, 5, 13, 45, 30, 1234), sun = ts(2009, 3, 8, 23, 59, 59, 9999);
    const Case cases[] = {
        {firstdayweek, thu, "2009-03-01 00:00:00.0000"},   {lastdayweek, thu, "2009-03-07 00:00:00.0000"},
        {firstdayweekiso, thu, "2009-03-02 00:00:00.0000"}, {lastdayweekiso, thu, "2009-03-08 00:00:00.0000"},
        {firstdaymonth, thu, "2009-03-01 00:00:00.0000"},  {lastdaymonth, thu, "2009-03-31 00:00:00.0000"},
        {firstdayquarter, thu, "2009-01-01 00:00:00.0000"}, {lastdayquarter, thu, "2009-03-31 00:00:00.0000"},
        {firstdayweekiso, sun, "2009-03-02 00:00:00.0000"}, {lastdayweekiso, sun, "2009-03-08 00:00:00.0000"},
        {firstdayweek, sun, "2009-03-08 00:00:00.0000"},   {lastdayweek, sun, "2009-03-14 00:00:00.0000"},
        {firstdayweek, ts(2009, 1, 1), "2008-12-28 00:00:00.0000"},
        {lastdayweek, ts(2009, 12, 31), "2010-01-02 00:00:00.0000"},
        {lastdaymonth, ts(2008, 2, 10), "2008-02-29 00:00:00.0000"},
        {lastdaymonth, ts(1900, 2, 10), "1900-02-28 00:00:00.0000"},
        {lastdayquarter, ts(2009, 8, 5), "2009-09-30 00:00:00.0000"},
        {firstdayquarter, ts(2009, 12, 31), "2009-10-01 00:00:00.0000"},
        {lastdayquarter, ts(2009, 11, 1), "2009-12-31 00:00:00.0000"},
        {lastdayquarter, ts(2009, 4, 1), "2009-06-30 00:00:00.0000"},
        // At the ends of the engine's years a week may reach past them.
        {firstdayweek, ts(1, 1, 1), "<null>"},              // a Monday
        {firstdayweekiso, ts(1, 1, 1), "0001-01-01 00:00:00.0000"},
        {lastdayweek, ts(9999, 12, 31), "<null>"},          // a Friday
        {lastdayweekiso, ts(9999, 12, 31), "<null>"},
        {lastdaymonth, ts(9999, 12, 31, 23, 59, 59, 9999), "9999-12-31 00:00:00.0000"},
    };
    for (const Case& c : cases) EXPECT_EQ(at(c.f, c.t), c.expected) << show(c.t);
}

TEST(DatePeriods, NumberedWeeks) {
    struct Case { NumberedWeek f; int week, year; const char* expected; };
    // The kw functions use Monday weeks, where week 1 is the one holding the year's first
    // Thursday; the woy functions use Sunday weeks, where week 1 holds 1 January. Later weeks are
    // plain steps of seven days: woy week 10 of 2009 is 28 December 2008 plus 63 days, 1 March.
    // Week numbers near the ends of int must give null, not wrap round into a valid date.
    const Case cases[] = {
        {firstdaykw, 1, 2009, "2008-12-29 00:00:00.0000"}, {lastdaykw, 1, 2009, "2009-01-04 00:00:00.0000"},
        {firstdaykw, 1, 2010, "2010-01-04 00:00:00.0000"}, {firstdaykw, 1, 2011, "2011-01-03 00:00:00.0000"},
        {firstdaykw, 53, 2009, "2009-12-28 00:00:00.0000"}, {firstdaykw, 10, 2009, "2009-03-02 00:00:00.0000"},
        {firstdaywoy, 1, 2009, "2008-12-28 00:00:00.0000"}, {lastdaywoy, 1, 2009, "2009-01-03 00:00:00.0000"},
        {firstdaywoy, 10, 2009, "2009-03-01 00:00:00.0000"},
        // Unchecked week numbers run on before week 1 and past the year's end.
        {firstdaykw, 0, 2009, "2008-12-22 00:00:00.0000"}, {firstdaykw, 54, 2009, "2010-01-04 00:00:00.0000"},
        {firstdaywoy, 0, 2009, "2008-12-21 00:00:00.0000"}, {lastdaywoy, -51, 2009, "2008-01-05 00:00:00.0000"},
        // Beyond 3550 weeks the offset is still exact.
        {firstdaykw, 5219, 2009, "2108-12-31 00:00:00.0000"},
        {firstdaykw, 1, 1, "0001-01-01 00:00:00.0000"}, {firstdaywoy, 1, 1, "<null>"},
        // A week may begin before 1 January 0001 and still end inside the years.
        {lastdaywoy, 1, 1, "0001-01-06 00:00:00.0000"}, {lastdaykw, 51, 9999, "9999-12-26 00:00:00.0000"},
        {firstdaykw, 52, 9999, "9999-12-27 00:00:00.0000"}, {lastdaykw, 52, 9999, "<null>"},
        {firstdaykw, 1, 0, "<null>"}, {firstdaykw, 1, 10000, "<null>"}, {firstdaykw, INT_MIN, 2009, "<null>"},
        {lastdaywoy, INT_MAX, 2009, "<null>"},
    };
    for (const Case& c : cases) EXPECT_EQ(at(c.f, c.week, c.year), c.expected) << c.week << "/" << c.year;
}

TEST(DatePeriods, EveryDayFrom1582To2400LiesInTheWeeksFound) {
    // Day numbers of midnight results; anything else (NULL, a time of day)
    // can match no day.
    constexpr ISC_DATE NO_DAY = INT_MIN;
    // Takes over the block of each call, so the long chains of comparisons below leak nothing.
    auto day = [](ISC_TIMESTAMP* p) {
        auto r = take(p);
        return r && r->timestamp_time == 0 ? r->timestamp_date : NO_DAY;
    };
    int failures = 0;
    // The walk makes no visit before its first 1 January, so the start in December 1581 means that
    // checking begins with 1582. The 555550000 ticks are 15:25:55, a time of day that the
    // functions have to drop.
    test::walk_days(ts(1581, 12, 1), ts(2400, 12, 31), 555550000, [&](const test::WalkDay& d) {
        // Ten reports are enough; the remaining days are still walked but no longer checked.
        if (failures >= 10) return;
        const ISC_TIMESTAMP* t = &d.moment;
        // A week across the turn of the year has two valid Sunday numbers: the one starting 28
        // December 2008 is week 53 of 2008 and week 1 of 2009. Using the day's own year with its
        // counted week exercises both.
        const int jan1_week = d.jan1_week, year = d.year, iso_week = d.thursday.week, iso_year = d.thursday.year;
        bool ok = day(firstdayweek(t)) == d.sunday && day(lastdayweek(t)) == d.sunday + 6 &&
                  day(firstdayweekiso(t)) == d.monday && day(lastdayweekiso(t)) == d.monday + 6 &&
                  day(firstdaymonth(t)) == t->timestamp_date - (d.mday - 1);
        // Sunday weeks of a year count from the one holding 1 January.
        ok = ok && day(firstdaywoy(&jan1_week, &year)) == d.sunday && day(lastdaywoy(&jan1_week, &year)) == d.sunday + 6;
        // Until the walk has seen a Thursday-owned year begin, its week counter started in
        // mid-year and is no true week number.
        if (d.thursday.known)
            ok = ok && day(firstdaykw(&iso_week, &iso_year)) == d.monday &&
                 day(lastdaykw(&iso_week, &iso_year)) == d.monday + 6;
        if (!ok) {
            ++failures;
            ADD_FAILURE() << show(d.moment) << ": week " << at(firstdayweek, d.moment) << " / "
                          << at(firstdayweekiso, d.moment) << ", numbered " << at(firstdaywoy, jan1_week, year)
                          << " / " << at(firstdaykw, iso_week, iso_year) << ", expected " << midnight(d.sunday)
                          << " / " << midnight(d.monday);
        }
    });
}

TEST(DatePeriods, MonthAndQuarterEndsFollowTheNextFirstDay) {
    // The last day of a month or quarter is the day before the first day of
    // the next one, across four centuries.
    for (int y = 1600; y < 2000; ++y)
        for (int m = 1; m <= 12; ++m) {
            const ISC_TIMESTAMP t = ts(y, m, 15, 12);
            // Only December gives m / 12 = 1 and m % 12 = 0, which makes the next month January of
            // the following year.
            const ISC_TIMESTAMP next_month = ts(y + m / 12, m % 12 + 1, 1);
            // Stepping back one day from the next first leaves leap years to the day numbers: 1
            // March 1900 less one day is 28 February.
            ASSERT_EQ(at(lastdaymonth, t), midnight(next_month.timestamp_date - 1)) << show(t);
            const int q = (m - 1) / 3;
            // Quarters count from 0 here. August has q = 2, so the next quarter starts in month 3
            // * 3 + 1 = 10; for q = 3 the remainder is 0, giving January of the next year.
            const ISC_TIMESTAMP next_quarter = ts(y + (q == 3), (q + 1) % 4 * 3 + 1, 1);
            ASSERT_EQ(at(firstdayquarter, t), midnight(ts(y, 3 * q + 1, 1).timestamp_date)) << show(t);
            ASSERT_EQ(at(lastdayquarter, t), midnight(next_quarter.timestamp_date - 1)) << show(t);
        }
}
