/*
 * Checks the leap year rule and month lengths, asking each question through two functions that
 * must agree.
 */
#include "date/calendar_rules.hpp"

#include "support/moments.hpp"

#include <gtest/gtest.h>

using namespace velmo;
using velmo::test::take;
using velmo::test::ts;

TEST(DateCalendarRules, LeapYearsOfMomentsAndNumbers) {
    struct Case { int year; int leap; };
    for (Case c : {Case{1900, 0}, {2000, 1}, {2004, 1}, {2100, 0}, {1600, 1}, {1700, 0}, {2009, 0}}) {
        ISC_TIMESTAMP moment = ts(c.year, 7, 1, 12);
        EXPECT_EQ(*take(isleapyear(&moment)), c.leap) << c.year;
        EXPECT_EQ(*take(r_isleapyear(&c.year)), c.leap) << c.year;
    }
    // The rule works on the signed year, whatever the engine's range.
    for (int year : {0, -4, -400}) EXPECT_EQ(*take(r_isleapyear(&year)), 1) << year;
    // C++ remainders keep the sign: -1 % 4 is -1, not 0, and -100 % 400 is -100, so neither year
    // is a leap year.
    for (int year : {-1, -100}) EXPECT_EQ(*take(r_isleapyear(&year)), 0) << year;
}

TEST(DateCalendarRules, MonthLengthsIncludingUncheckedMonths) {
    struct Case { int month, year, days; };
    // Months outside 1 to 12 are not rejected but give 31.
    for (Case c : {Case{2, 2008, 29}, {2, 1900, 28}, {2, 2000, 29}, {4, 2009, 30}, {13, 2009, 31},
                   {0, 2009, 31}, {-5, 2009, 31}, {12, 2009, 31}, {11, 2009, 30}}) {
        EXPECT_EQ(*take(daysofmonth(&c.month, &c.year)), c.days) << c.month << "/" << c.year;
        // lastday takes the year first, daysofmonth the month; both are int pointers, so a swap
        // would compile.
        EXPECT_EQ(*take(lastday(&c.year, &c.month)), c.days) << c.month << "/" << c.year;
    }
    // The value counts ticks: 86400 seconds * 10000.
    EXPECT_EQ(msec_in_day, 864000000.0);
}
