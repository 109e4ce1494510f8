/*
 * Checks the Easter date and the feasts that hang on it. Easter is compared year by year with a
 * second, unrelated algorithm, then the century values M and N behind it are checked directly,
 * along with known dates and the widening of short years. The other feasts are tested as fixed
 * distances in days from osterdatum, so they rest on the earlier tests.
 */
#include "date/easter.hpp"

#include "support/moments.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <string>

using namespace velmo;
using velmo::test::show;
using velmo::test::take;
using velmo::test::ts;

namespace {

using Feast = ISC_TIMESTAMP* (*)(const int*);

std::string on(Feast f, int year) {
    auto r = take(f(&year));
    return r ? show(*r) : "<null>";
}

// The anonymous Gregorian computus (Meeus, Jones, Butcher), which shares no
// step with Gauss's century values.
ISC_TIMESTAMP anonymous_gregorian_easter(int y) {
    // For 2009: a = 14, b = 20, c = 9, d = 5, e = 0, f = 1, g = 6, h = 20, i = 2, k = 1, l = 1, m
    // = 0 and n = 135. Then 135 / 31 = 4 and 135 % 31 + 1 = 12, which is 12 April.
    const int a = y % 19, b = y / 100, c = y % 100, d = b / 4, e = b % 4;
    const int f = (b + 8) / 25, g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4, k = c % 4;
    const int l = (32 + 2 * e + 2 * i - h - k) % 7;
    // Takes a week off the latest dates. In 1981 h = 29 and l = 6 make m = 456 / 451 = 1, so n is
    // 142, 19 April, and not 149, 26 April.
    const int m = (a + 11 * h + 22 * l) / 451;
    const int n = h + l - 7 * m + 114;
    return ts(y, n / 31, n % 31 + 1);
}

}  // namespace

TEST(DateEaster, EveryGregorianYearTo9999AgreesWithTheAnonymousComputus) {
    // Beyond 2299 the century values come from the general rule; 9999 is the
    // last year a timestamp holds.
    for (int y = 1583; y <= 9999; ++y) {
        auto r = take(osterdatum(&y));
        // An assertion that ends the test, because the next line dereferences r.
        ASSERT_TRUE(r) << y;
        EXPECT_EQ(show(*r), show(anonymous_gregorian_easter(y))) << y;
    }
}

TEST(DateEaster, TheCenturyTableHoldsWhereItHasRows) {
    // The general rule reproduces the table's rows from 1700 on ...
    const struct { int year, m, n; } rows[] = {
        {1700, 23, 3}, {1799, 23, 3}, {1800, 23, 4}, {1900, 24, 5}, {2099, 24, 5},
        {2100, 24, 6}, {2200, 25, 0}, {2299, 25, 0}, {2300, 26, 1}, {2400, 25, 1},
    };
    for (const auto& row : rows) {
        // For 1900 Gauss's rule gives M = (15 - 6 + 19 - 4) % 30 = 24 and N = (4 + 19 - 4) % 7 =
        // 5.
        EXPECT_EQ(easter_century(row.year).m, row.m) << row.year;
        EXPECT_EQ(easter_century(row.year).n, row.n) << row.year;
    }
    // ... while years before 1700 keep its first row, also those before the
    // Gregorian calendar (the general rule would give M 20, N 5 for 1000).
    for (int year : {100, 1000, 1582, 1699}) {
        EXPECT_EQ(easter_century(year).m, 22) << year;
        EXPECT_EQ(easter_century(year).n, 2) << year;
    }
    // With M 22 and N 2 the year 100 has d = 27 and e = 4, so Easter is 22 + 27 + 4 = 53 days into
    // March, 22 April.
    EXPECT_EQ(on(osterdatum, 100), "0100-04-22 00:00:00.0000");
    EXPECT_EQ(on(osterdatum, 1000), "1000-04-03 00:00:00.0000");
}

TEST(DateEaster, KnownYearsExceptionsAndTwoDigitYears) {
    // 81 and 99 gain 1900, while 80 and below, negative years included, gain 2000: -5 becomes
    // 1995. A year outside 1 to 9999 after that gives null.
    const struct { int year; const char* expected; } cases[] = {
        {2009, "2009-04-12 00:00:00.0000"}, {2008, "2008-03-23 00:00:00.0000"},
        {2010, "2010-04-04 00:00:00.0000"}, {2011, "2011-04-24 00:00:00.0000"},
        {1981, "1981-04-19 00:00:00.0000"},  // April 26 becomes 19
        {1954, "1954-04-18 00:00:00.0000"}, {2049, "2049-04-18 00:00:00.0000"},  // April 25 becomes 18
        {9, "2009-04-12 00:00:00.0000"},    {81, "1981-04-19 00:00:00.0000"},
        {99, "1999-04-04 00:00:00.0000"},   {80, "2080-04-07 00:00:00.0000"},
        {0, "2000-04-23 00:00:00.0000"},    {-5, "1995-04-16 00:00:00.0000"},
        {-1900, "0100-04-22 00:00:00.0000"},  // widened once, to the year 100
        {-2000, "<null>"},                   // widened to the year 0
        {INT_MIN, "<null>"},
        {9999, "9999-03-28 00:00:00.0000"},  {10000, "<null>"}, {INT_MAX, "<null>"},
    };
    for (const auto& c : cases) EXPECT_EQ(on(osterdatum, c.year), c.expected) << c.year;
    const int year = 9;
    auto r = take(osterdatum(&year));
    EXPECT_EQ(year, 9);  // the argument is widened on a copy
    EXPECT_EQ(osterdatum(nullptr), nullptr);
}

TEST(DateEaster, FeastsOf2009AndTheirDistanceFromEasterInEveryYear) {
    const struct { Feast f; int offset; const char* in_2009; } feasts[] = {
        {weiberfastnacht, -52, "2009-02-19"}, {rosenmontag, -48, "2009-02-23"},
        {karnevalsdienstag, -47, "2009-02-24"}, {aschermittwoch, -46, "2009-02-25"},
        {palmsonntag, -7, "2009-04-05"},      {gruendonnerstag, -3, "2009-04-09"},
        {karfreitag, -2, "2009-04-10"},       {ostersamstag, -1, "2009-04-11"},
        {osterdatum, 0, "2009-04-12"},        {ostermontag, 1, "2009-04-13"},
        {himmelfahrt, 39, "2009-05-21"},      {pfingstsonntag, 49, "2009-05-31"},
        {pfingstmontag, 50, "2009-06-01"},    {fronleichnam, 60, "2009-06-11"},
    };
    for (const auto& feast : feasts) {
        EXPECT_EQ(on(feast.f, 2009), std::string(feast.in_2009) + " 00:00:00.0000");
        EXPECT_EQ(feast.f(nullptr), nullptr);
        // The years 1 and 2 are widened to 2001 and 2002 in both calls. 1981 and 2049 are the
        // moved Easters, and 2299 and 2300 lie on either side of the end of the century table.
        for (int y : {1, 2, 1583, 1981, 2049, 2299, 2300, 9999}) {
            auto easter = take(osterdatum(&y)), day = take(feast.f(&y));
            ASSERT_TRUE(easter && day) << y;
            // The date field counts days, so the difference holds across months and leap days.
            EXPECT_EQ(day->timestamp_date - easter->timestamp_date, feast.offset) << y;
            EXPECT_EQ(day->timestamp_time, 0u);
        }
    }
}
