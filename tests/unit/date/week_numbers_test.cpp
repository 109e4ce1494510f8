/*
 * Checks the week, weekday and day-of-year numbers of a timestamp. A table pins the days around
 * New Year, where the numberings disagree, and check_walk compares long runs of days with counters
 * that know nothing of the formulas. Three week rules are involved: Sunday weeks from 1 January,
 * Sunday weeks owned by the year of their Wednesday, and Monday weeks owned by the year of their
 * Thursday.
 */
#include "date/calendar_fields.hpp"
#include "date/week_numbers.hpp"

#include "support/moments.hpp"
#include "week_walk.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using namespace velmo;
using velmo::test::show;
using velmo::test::take;
using velmo::test::ts;

namespace {

// Null becomes -1, which none of the compared numberings uses; the lowest counts start at 0.
int number(int* (*f)(const ISC_TIMESTAMP*), const ISC_TIMESTAMP& t) {
    auto r = take(f(&t));
    return r ? *r : -1;
}

std::string text(char* (*f)(const ISC_TIMESTAMP*), const ISC_TIMESTAMP& t) {
    auto r = take(f(&t));
    return r ? std::string(r.get()) : "<null>";
}

std::string printed(const char* format, int year, int week) {
    char buf[32];
    std::snprintf(buf, sizeof buf, format, year, week);
    return buf;
}

// Checks every week numbering of every day in the walk; counts failures so
// a systematic fault reports a handful of days, not thousands.
void check_walk(const ISC_TIMESTAMP& first, const ISC_TIMESTAMP& last, ISC_TIME time) {
    int failures = 0;
    long checked = 0;
    test::walk_days(first, last, time, [&](const test::WalkDay& d) {
        // Skipped days are not counted as checked either.
        if (failures >= 10) return;
        ++checked;
        const ISC_TIMESTAMP& t = d.moment;
        bool ok = number(week, t) == d.jan1_week;
        // Three weekday scales: dayofweek runs from 1 for Sunday to 7, r_weekday from 0 for Sunday
        // to 6, and r_dow from 1 for Monday to 7 for Sunday.
        ok = ok && number(dayofweek, t) == d.weekday + 1 && number(r_weekday, t) == d.weekday &&
             number(r_dow, t) == (d.weekday == 0 ? 7 : d.weekday);
        ok = ok && number(dayofyear, t) == d.day_of_year && number(r_yearday, t) == d.day_of_year - 1;
        // An owned week is compared only once its counter has seen a year begin. The year is not
        // padded in woy but takes four digits in woyiso, so year 1 gives "101" and "000101".
        if (d.wednesday.known)
            ok = ok && number(weekofyear, t) == d.wednesday.week && number(yearofyear, t) == d.wednesday.year &&
                 text(woy, t) == printed("%d%02d", d.wednesday.year, d.wednesday.week);
        if (d.thursday.known)
            ok = ok && number(kalenderwoche, t) == d.thursday.week &&
                 text(woyiso, t) == printed("%04d%02d", d.thursday.year, d.thursday.week);
        if (!ok) {
            ++failures;
            ADD_FAILURE() << show(t) << ": week " << number(week, t) << " (counted " << d.jan1_week << "), weekofyear "
                          << text(woy, t) << " (counted " << d.wednesday.year << "/" << d.wednesday.week
                          << "), iso " << text(woyiso, t) << " (counted " << d.thursday.year << "/"
                          << d.thursday.week << "), weekday " << number(r_weekday, t) << " (counted " << d.weekday
                          << "), yearday " << number(dayofyear, t) << " (counted " << d.day_of_year << ")";
        }
    });
    // Without this a walk that visited no day would pass.
    EXPECT_GT(checked, 300);
}

}  // namespace

TEST(DateCalendarWeeks, TurnOfTheYearCases) {
    struct Case { ISC_TIMESTAMP t; int week, weekofyear, yearofyear; const char* woy; int kw; const char* woyiso; };
    // 1 January 2009 is a Thursday: its Sunday week has its Wednesday on 31 December, so it is
    // week 53 of 2008, while the ISO week is already the first of 2009. The year 2000 began on a
    // Saturday and was a leap year, so its last day, a Sunday, opens week 54.
    const Case cases[] = {
        {ts(2009, 1, 1), 1, 53, 2008, "200853", 1, "200901"},
        {ts(2009, 1, 4), 2, 1, 2009, "200901", 1, "200901"},
        {ts(2008, 12, 29), 53, 53, 2008, "200853", 1, "200901"},
        {ts(2009, 12, 31), 53, 52, 2009, "200952", 53, "200953"},
        {ts(2010, 1, 3), 2, 1, 2010, "201001", 53, "200953"},
        {ts(2000, 12, 31), 54, 1, 2001, "200101", 52, "200052"},
        {ts(2005, 1, 1), 1, 52, 2004, "200452", 53, "200453"},
        // The ends of the engine's years: 1 January 0001 is a Monday.
        {ts(1, 1, 1), 1, 1, 1, "101", 1, "000101"},
        {ts(1, 1, 7), 2, 2, 1, "102", 1, "000101"},
        {ts(9999, 12, 31, 23, 59, 59, 9999), 53, 52, 9999, "999952", 52, "999952"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(show(c.t));
        EXPECT_EQ(number(week, c.t), c.week);
        EXPECT_EQ(number(weekofyear, c.t), c.weekofyear);
        EXPECT_EQ(number(yearofyear, c.t), c.yearofyear);
        EXPECT_EQ(text(woy, c.t), c.woy);
        EXPECT_EQ(number(kalenderwoche, c.t), c.kw);
        EXPECT_EQ(text(woyiso, c.t), c.woyiso);
    }
}

TEST(DateCalendarWeeks, EveryDayFrom1582To2400MatchesCountedWeeks) {
    // The walk starts a year early so that the counters are settled by 1583.
    check_walk(ts(1581, 12, 1), ts(2400, 12, 31), 0);
}

TEST(DateCalendarWeeks, TheFirstAndLastCenturiesMatchCountedWeeks) {
    // The owned weeks join the comparison with year 2, since the walk enters year 1 with fresh
    // counters; the other numbers are checked from the first day.
    check_walk(ts(1, 1, 1), ts(120, 12, 31), 123456789);
    // 863999999 is the last tick of a day, which must not push any number on to the next day.
    check_walk(ts(9880, 1, 1), ts(9999, 12, 31), 863999999);
}
