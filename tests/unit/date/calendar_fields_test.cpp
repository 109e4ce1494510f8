/*
 * Reads single calendar and clock fields from fixed moments and compares them with known numbers,
 * through one table of function pointers. The cases pin down where each numbering starts, which
 * differs between functions with similar names.
 */
#include "date/calendar_fields.hpp"

#include "support/moments.hpp"

#include <gtest/gtest.h>

using namespace velmo;
using velmo::test::show;
using velmo::test::take;
using velmo::test::ts;

namespace {

using Field = int* (*)(const ISC_TIMESTAMP*);

// A null result becomes -1, a value no case expects, so it fails the comparison instead of being
// dereferenced.
int field(Field f, const ISC_TIMESTAMP& t) {
    auto r = take(f(&t));
    return r ? *r : -1;
}

}  // namespace

TEST(DateCalendarFields, FieldsOfMoments) {
    struct Case { ISC_TIMESTAMP t; Field f; int expected; };
    // Sunday 4 January is 1, 0 and 7 in the three weekday numberings, and Saturday 7, 6 and 6.
    // dayofyear starts at 1 but r_yearday at 0, hence 366 and 365 for the same last day of 2008.
    const Case cases[] = {
        {ts(2009, 1, 4), dayofweek, 1},  {ts(2009, 1, 4), r_weekday, 0},  {ts(2009, 1, 4), r_dow, 7},
        {ts(2009, 1, 10), dayofweek, 7}, {ts(2009, 1, 10), r_weekday, 6}, {ts(2009, 1, 10), r_dow, 6},
        {ts(2009, 1, 5), r_dow, 1},
        {ts(2008, 12, 31), dayofyear, 366}, {ts(2008, 12, 31), r_yearday, 365},
        {ts(2009, 12, 31), dayofyear, 365}, {ts(2009, 1, 1), r_yearday, 0},
        {ts(2009, 3, 31), quarter, 1}, {ts(2009, 4, 1), quarter, 2}, {ts(2009, 9, 30), quarter, 3},
        {ts(2009, 10, 1), quarter, 4}, {ts(2009, 12, 31), quarter, 4},
        {ts(1899, 12, 31, 23, 59, 59), year, 1899}, {ts(1, 1, 1), year, 1}, {ts(9999, 12, 31), year, 9999},
        {ts(1899, 12, 31, 23, 59, 59), month, 12}, {ts(1899, 12, 31, 23, 59, 59), dayofmonth, 31},
        {ts(2008, 2, 29, 23, 58, 57, 9999), hour, 23}, {ts(2008, 2, 29, 23, 58, 57, 9999), minute, 58},
        {ts(2008, 2, 29, 23, 58, 57, 9999), second, 57}, {ts(2008, 2, 29, 23, 58, 57, 9999), millisecond, 9999},
        {ts(2008, 2, 29), hour, 0}, {ts(2008, 2, 29), millisecond, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(field(c.f, c.t), c.expected) << show(c.t);
}

TEST(DateCalendarFields, MillisecondIsTheFractionOfTheSecondInTicks) {
    ISC_TIMESTAMP t = ts(2009, 1, 1);
    // Set directly in ticks, 10000 to the second: 123456789 is 12345 whole seconds and 6789 ticks.
    t.timestamp_time = 123456789;
    EXPECT_EQ(field(millisecond, t), 6789);
    EXPECT_EQ(field(second, t), 45);  // 12345 s = 03:25:45
    EXPECT_EQ(t.timestamp_time, 123456789u);
}
