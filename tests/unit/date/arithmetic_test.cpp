/*
 * Checks functions that move a moment by months, years, days or clock units, comparing the
 * formatted result with a fixed string. The single-unit functions go through moved, which passes
 * its copies by address and writes "<null>" for a null result, so one text column covers both
 * outcomes. The combined functions are tested apart because they apply several amounts in a set
 * order and treat 29 February differently from addyear.
 */
#include "date/arithmetic.hpp"

#include "support/moments.hpp"

#include <gtest/gtest.h>

#include <climits>

using namespace velmo;
using velmo::test::show;
using velmo::test::take;
using velmo::test::ts;

namespace {

using Mover = ISC_TIMESTAMP* (*)(const ISC_TIMESTAMP*, const int*);

std::string moved(Mover f, ISC_TIMESTAMP from, int amount) {
    auto r = take(f(&from, &amount));
    return r ? show(*r) : "<null>";
}

}  // namespace

TEST(DateArithmetic, CalendarAndClockCases) {
    struct Case { Mover f; ISC_TIMESTAMP from; int amount; const char* expected; };
    // addmonth cuts the day to the end of the target month, while addyear lets 29 February run on
    // to 1 March. From March of year 1, 14 months back is January of year 0, outside the range.
    // addminute with 0 still drops the 1234 ticks.
    const Case cases[] = {
        {addmonth, ts(2009, 1, 31), 1, "2009-02-28 00:00:00.0000"},
        {addmonth, ts(2008, 1, 31), 1, "2008-02-29 00:00:00.0000"},
        {addmonth, ts(2009, 3, 31), 1, "2009-04-30 00:00:00.0000"},
        {addmonth, ts(2009, 5, 31), -1, "2009-04-30 00:00:00.0000"},
        {addmonth, ts(2009, 12, 15), 1, "2010-01-15 00:00:00.0000"},
        {addmonth, ts(1899, 2, 10), 0, "1899-02-10 00:00:00.0000"},
        {addmonth, ts(1899, 2, 10), -2, "1898-12-10 00:00:00.0000"},
        {addmonth, ts(1, 3, 31), -14, "<null>"},
        {addyear, ts(2008, 2, 29), 1, "2009-03-01 00:00:00.0000"},
        {addyear, ts(2008, 2, 29), 4, "2012-02-29 00:00:00.0000"},
        {addyear, ts(2008, 2, 29), 8000, "<null>"},
        {addyear, ts(2008, 2, 29), INT_MIN, "<null>"},
        {addday, ts(2009, 12, 31, 23), 1, "2010-01-01 23:00:00.0000"},
        {addsecond, ts(2009, 1, 1), -1, "2008-12-31 23:59:59.0000"},
        {addhour, ts(2009, 3, 1, 0, 30), -1, "2009-02-28 23:30:00.0000"},
        {addminute, ts(2009, 3, 1, 0, 30, 0, 1234), 0, "2009-03-01 00:30:00.0000"},
        {addweek, ts(2009, 12, 31, 6), 1, "2010-01-07 06:00:00.0000"},
        // Beyond the 32-bit offsets the arithmetic is widened, not wrapped.
        {addday, ts(2000, 1, 1), 100000, "2273-10-16 00:00:00.0000"},
        {addday, ts(2000, 1, 1), -700000, "0083-06-19 00:00:00.0000"},
        {addweek, ts(2000, 1, 1), 10000, "2191-08-27 00:00:00.0000"},
        {addhour, ts(2000, 1, 1), 1000000, "2114-01-29 16:00:00.0000"},
        {addminute, ts(2000, 1, 1), INT_MIN, "<null>"},
        {addsecond, ts(2000, 1, 1), INT_MAX, "2068-01-19 03:14:07.0000"},
        {addday, ts(9999, 12, 31, 23, 59, 59), 1, "<null>"},
        {addsecond, ts(1, 1, 1), -1, "<null>"},
        {addday, ts(2000, 1, 1), INT_MAX, "<null>"},
    };
    for (const Case& c : cases) EXPECT_EQ(moved(c.f, c.from, c.amount), c.expected) << show(c.from) << " + " << c.amount;
}

TEST(DateArithmetic, IncdateAppliesMonthsThenYearsThenDays) {
    auto inc = [](ISC_TIMESTAMP from, int days, int months, int years) {
        auto r = take(incdate(&from, &days, &months, &years));
        return r ? show(*r) : "<null>";
    };
    EXPECT_EQ(inc(ts(2008, 2, 29), 0, 0, 1), "2009-02-28 00:00:00.0000");
    // 31 January 2004 plus a month is 29 February, and the year then cuts that to 28 February
    // 2005.
    EXPECT_EQ(inc(ts(2004, 1, 31), 0, 1, 1), "2005-02-28 00:00:00.0000");
    EXPECT_EQ(inc(ts(2008, 1, 31, 8), 1, 1, 0), "2008-03-01 08:00:00.0000");
    EXPECT_EQ(inc(ts(2000, 1, 1), 100000, 0, 0), "2273-10-16 00:00:00.0000");
    EXPECT_EQ(inc(ts(2000, 1, 1), 0, 0, 8000), "<null>");

    ISC_TIMESTAMP from = ts(2008, 2, 29, 8);
    int d = 1, m = 0, y = 1, h = 1, mi = 1, s = 1;
    // The year gives 28 February 2009, the day 1 March, and the clock amounts turn 08:00:00 into
    // 09:01:01.
    EXPECT_EQ(show(*take(incdatetime(&from, &d, &m, &y, &h, &mi, &s))), "2009-03-01 09:01:01.0000");
    // A sum past 32 bits of seconds is still exact.
    d = 24855; h = 24; mi = 0; s = 0; y = 0;
    EXPECT_EQ(show(*take(incdatetime(&from, &d, &m, &y, &h, &mi, &s))), "2076-03-19 08:00:00.0000");
}

// The amounts would change both the date and the time if a function wrote through its pointer;
// copy is not const, so such a write would show in the comparison with from.
TEST(DateArithmetic, ArgumentsStayUntouched) {
    const ISC_TIMESTAMP from = ts(2009, 1, 31, 1, 2, 3, 4567);
    ISC_TIMESTAMP copy = from;
    const int n = 13;
    take(addmonth(&copy, &n));
    take(addseconds(&copy, -100));
    EXPECT_EQ(copy.timestamp_date, from.timestamp_date);
    EXPECT_EQ(copy.timestamp_time, from.timestamp_time);
    EXPECT_EQ(n, 13);
}
