/*
 * Checks the functions that build dates, times and timestamps from numbers, strip one half of a
 * timestamp, or compare two of them. Results are turned into text by shown, with "<null>" for
 * rejected input, so tables can list valid and invalid cases side by side. Functions that do the
 * same job with another argument order are run on the same rows.
 */
#include "date/construction.hpp"

#include "support/moments.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <string>

using namespace velmo;
using velmo::test::show;
using velmo::test::take;
using velmo::test::ts;

namespace {

// A template because the functions return blocks of different types; show then prints a date, a
// time or both to suit the type.
template <class T>
std::string shown(T* block) {
    auto r = take(block);
    return r ? show(*r) : "<null>";
}

std::string date3(SqlDate* (*f)(const int*, const int*, const int*), int a, int b, int c) {
    return shown(f(&a, &b, &c));
}

}  // namespace

TEST(DateConstruction, DatesFromFields) {
    // The plain member accepts days 1 to 31 in each month and lets the surplus run on: February
    // 2009 has 28 days, so day 31 is 3 March. The null member rejects such dates. Day 32 fails in
    // both.
    const struct { int y, m, d; const char* plain; const char* null_member; } cases[] = {
        {2009, 2, 31, "2009-03-03", "<null>"},  // the day runs on past the month's end
        {2008, 2, 29, "2008-02-29", "2008-02-29"},
        {2009, 2, 29, "2009-03-01", "<null>"},
        {2009, 4, 31, "2009-05-01", "<null>"},
        {2009, 12, 31, "2009-12-31", "2009-12-31"},
        {2009, 13, 1, "<null>", "<null>"},
        {2009, 0, 1, "<null>", "<null>"},
        {2009, 1, 0, "<null>", "<null>"},
        {2009, 1, 32, "<null>", "<null>"},
        {2009, INT_MIN, 1, "<null>", "<null>"},
        // Only the engine's years 1 to 9999.
        {1, 1, 1, "0001-01-01", "0001-01-01"},
        {9999, 12, 31, "9999-12-31", "9999-12-31"},
        {0, 12, 31, "<null>", "<null>"},
        {-1, 1, 1, "<null>", "<null>"},
        {10000, 1, 1, "<null>", "<null>"},
        {INT_MAX, 1, 1, "<null>", "<null>"},
        {INT_MIN, 1, 1, "<null>", "<null>"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(date3(encodedate, c.y, c.m, c.d), c.plain) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(date3(encodedatenull, c.y, c.m, c.d), c.null_member) << c.y << "-" << c.m << "-" << c.d;
    }
    const int y = 2009, m = 3, d = 5;
    // Takes day, month, year, the reverse of encodedate, and returns a timestamp at midnight
    // instead of a bare date.
    EXPECT_EQ(shown(r_encodedate(&d, &m, &y)), "2009-03-05 00:00:00.0000");
    EXPECT_EQ(encodedate(&y, &m, nullptr), nullptr);
    EXPECT_EQ(r_encodedate(nullptr, &m, &y), nullptr);
}

TEST(DateConstruction, TimesAndTimestampsFromFields) {
    // Each field must be within its own range; unlike surplus days, 24 hours or 60 seconds do not
    // carry over, and here both members agree.
    const struct { int h, mi, s; const char* expected; } times[] = {
        {0, 0, 0, "00:00:00.0000"}, {23, 59, 59, "23:59:59.0000"}, {18, 30, 0, "18:30:00.0000"},
        {24, 0, 0, "<null>"}, {-1, 0, 0, "<null>"}, {0, 60, 0, "<null>"}, {0, 0, 60, "<null>"},
        {0, -1, 0, "<null>"}, {0, 0, INT_MIN, "<null>"},
    };
    for (const auto& c : times) {
        EXPECT_EQ(shown(encodetime(&c.h, &c.mi, &c.s)), c.expected) << c.h << ":" << c.mi << ":" << c.s;
        EXPECT_EQ(shown(encodetimenull(&c.h, &c.mi, &c.s)), c.expected);
    }
    // The date part follows the plain rule, so 31 February becomes 3 March with its time kept. One
    // bad field, in the date or the time, makes the whole result null.
    const struct { int y, mo, d, h, mi, s; const char* expected; } stamps[] = {
        {2009, 12, 24, 18, 30, 0, "2009-12-24 18:30:00.0000"},
        {2009, 2, 31, 23, 59, 59, "2009-03-03 23:59:59.0000"},
        {9999, 12, 31, 23, 59, 59, "9999-12-31 23:59:59.0000"},
        {2009, 12, 24, 24, 0, 0, "<null>"},
        {2009, 12, 24, 0, 0, 60, "<null>"},
        {0, 12, 31, 23, 59, 59, "<null>"},
        {10000, 1, 1, 0, 0, 0, "<null>"},
        {INT_MIN, 1, 1, 0, 0, 0, "<null>"},
    };
    for (const auto& c : stamps) {
        EXPECT_EQ(shown(encodetimestamp(&c.y, &c.mo, &c.d, &c.h, &c.mi, &c.s)), c.expected) << c.y;
        EXPECT_EQ(shown(r_encodedatetime(&c.d, &c.mo, &c.y, &c.h, &c.mi, &c.s)), c.expected) << c.y;
    }
    const int one = 1;
    EXPECT_EQ(encodetimestamp(&one, &one, &one, &one, &one, nullptr), nullptr);
    EXPECT_EQ(encodetime(nullptr, &one, &one), nullptr);
}

// stripdate keeps the time on a fixed day, number 15019 or 31 December 1899, and striptime keeps
// the date at midnight. Both drop the fraction of a second, here 7000 ticks.
TEST(DateConstruction, StrippingDateOrTime) {
    const ISC_TIMESTAMP t = ts(2009, 3, 5, 14, 15, 16, 7000);
    EXPECT_EQ(shown(stripdate(&t)), "1899-12-31 14:15:16.0000");
    EXPECT_EQ(take(stripdate(&t))->timestamp_date, 15019);
    EXPECT_EQ(shown(striptime(&t)), "2009-03-05 00:00:00.0000");
    const ISC_TIMESTAMP first = ts(1, 1, 1, 23, 59, 59, 9999), last = ts(9999, 12, 31, 23, 59, 59, 9999);
    EXPECT_EQ(shown(stripdate(&first)), "1899-12-31 23:59:59.0000");
    EXPECT_EQ(shown(striptime(&last)), "9999-12-31 00:00:00.0000");
    EXPECT_EQ(stripdate(nullptr), nullptr);
    EXPECT_EQ(striptime(nullptr), nullptr);
}

TEST(DateConstruction, LaterEarlierAndEqual) {
    // These differ only in ticks: maxdate and mindate tell them apart, while equaldatetime
    // compares whole seconds and calls them equal.
    const ISC_TIMESTAMP early = ts(2009, 3, 5, 10, 0, 0, 1000), late = ts(2009, 3, 5, 10, 0, 0, 6000);
    // Dates before 17 November 1858 have negative day numbers; compared as unsigned, 1800 would
    // come out later than 2009.
    const ISC_TIMESTAMP next_day = ts(2009, 3, 6), before_1858 = ts(1800, 1, 1, 23);
    const struct { ISC_TIMESTAMP a, b; const char* max; const char* min; int same_day, same_second; } cases[] = {
        {early, late, "2009-03-05 10:00:00.6000", "2009-03-05 10:00:00.1000", 1, 1},
        {late, early, "2009-03-05 10:00:00.6000", "2009-03-05 10:00:00.1000", 1, 1},
        {early, next_day, "2009-03-06 00:00:00.0000", "2009-03-05 10:00:00.1000", 0, 0},
        {before_1858, early, "2009-03-05 10:00:00.1000", "1800-01-01 23:00:00.0000", 0, 0},
        {early, ts(2009, 3, 5, 10, 0, 1), "2009-03-05 10:00:01.0000", "2009-03-05 10:00:00.1000", 1, 0},
        {early, ts(2009, 3, 5, 23, 59, 59), "2009-03-05 23:59:59.0000", "2009-03-05 10:00:00.1000", 1, 0},
        {early, ts(2010, 3, 5, 10), "2010-03-05 10:00:00.0000", "2009-03-05 10:00:00.1000", 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shown(maxdate(&c.a, &c.b)), c.max) << show(c.a) << " " << show(c.b);
        EXPECT_EQ(shown(mindate(&c.a, &c.b)), c.min) << show(c.a) << " " << show(c.b);
        EXPECT_EQ(*take(equaldate(&c.a, &c.b)), c.same_day) << show(c.a) << " " << show(c.b);
        EXPECT_EQ(*take(equaldatetime(&c.a, &c.b)), c.same_second) << show(c.a) << " " << show(c.b);
    }
    // The last tick of a day against the first of the next.
    const ISC_TIMESTAMP evening{100, TICKS_PER_DAY - 1}, morning{101, 0};
    EXPECT_EQ(show(*take(maxdate(&evening, &morning))), show(morning));
    EXPECT_EQ(show(*take(mindate(&morning, &evening))), show(evening));
    EXPECT_EQ(maxdate(&early, nullptr), nullptr);
    EXPECT_EQ(equaldate(nullptr, &early), nullptr);
}
