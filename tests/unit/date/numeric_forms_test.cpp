/*
 * Checks the conversions between engine timestamps and doubles, where the whole part is the day
 * number and the fraction is the share of the day gone by. Two helpers take over the block a
 * conversion returns and turn a null into a value that can be compared. Fixed cases cover
 * rounding, negative days and the range limits; the last test then sends timestamps to a double
 * and back and expects the same tick.
 */
#include "date/numeric_forms.hpp"

#include "support/moments.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using namespace velmo;
using velmo::test::show;
using velmo::test::take;
using velmo::test::ts;

namespace {

using FromDouble = ISC_TIMESTAMP* (*)(const double*);

std::string from(FromDouble f, double x) {
    auto r = take(f(&x));
    return r ? show(*r) : "<null>";
}

// A null result becomes NaN, which equals nothing, so a comparison with any expected number fails
// instead of reading through a null pointer.
double to(double* (*f)(const ISC_TIMESTAMP*), const ISC_TIMESTAMP& t) {
    auto r = take(f(&t));
    return r ? *r : std::nan("");
}

}  // namespace

TEST(DateNumericForms, DaysAndFractions) {
    EXPECT_EQ(to(datetodouble, ts(1900, 1, 1, 12)), 15020.5);
    EXPECT_EQ(to(timetodouble, ts(2009, 3, 5, 18)), 0.75);
    // Same 0.75 as for 2009 above: the time form leaves the day out altogether.
    EXPECT_EQ(to(timetodouble, ts(1, 1, 1, 18)), 0.75);
    EXPECT_EQ(to(datetodouble, ts(1858, 11, 16, 18)), -0.25);  // day -1 plus three quarters
    // A second has 10000 ticks and a day 864000000, so 5000 ticks are half a second.
    EXPECT_EQ(to(datetodouble, ts(2009, 3, 5, 0, 0, 0, 5000)), 54895 + 5000 / 864000000.0);
    EXPECT_EQ(datetodouble(nullptr), nullptr);
    EXPECT_EQ(timetodouble(nullptr), nullptr);
}

TEST(DateNumericForms, NumbersBackToMoments) {
    const double inf = std::numeric_limits<double>::infinity();
    // Days are rounded down, not toward zero: -99.75 is day -100 plus 0.25, hence 06:00. The
    // fraction is rounded to the nearest tick, so -1e-12 is day -1 plus almost a whole day, which
    // rounds up to day 0 at midnight.
    const struct { FromDouble f; double x; const char* expected; } cases[] = {
        {doubletodate, 15020.5, "1900-01-01 12:00:00.0000"},
        {doubletotime, 15020.25, "1858-11-17 06:00:00.0000"},
        {doubletodate, 0.5 / 86400, "1858-11-17 00:00:00.5000"},
        // Before day 0 the fraction counts back from the next midnight.
        {doubletodate, -0.25, "1858-11-16 18:00:00.0000"},
        {doubletodate, -99.75, "1858-08-09 06:00:00.0000"},
        {doubletotime, -0.25, "1858-11-17 18:00:00.0000"},
        {doubletodate, -1e-12, "1858-11-17 00:00:00.0000"},
        // A fraction that rounds to a whole day carries into the day.
        {doubletodate, 15020.99999999999, "1900-01-02 00:00:00.0000"},
        {doubletodate, -0.99999999999, "1858-11-16 00:00:00.0000"},
        {doubletotime, 15020.99999999999, "1858-11-17 00:00:00.0000"},
        // The engine's first and last moments, and just past them.
        {doubletodate, -678575.0, "0001-01-01 00:00:00.0000"},
        {doubletodate, -678575.5, "<null>"},
        {doubletodate, 2973483 + 86399.9999 / 86400, "9999-12-31 23:59:59.9999"},
        {doubletodate, std::nextafter(2973484.0, 0.0), "<null>"},  // rounds into day 2973484
        {doubletodate, 1e300, "<null>"},
        {doubletodate, -1e300, "<null>"},
        {doubletodate, inf, "<null>"},
        {doubletodate, std::nan(""), "<null>"},
        // Any finite number has a time of day; huge ones are whole days.
        {doubletotime, 1e300, "1858-11-17 00:00:00.0000"},
        {doubletotime, -1e300, "1858-11-17 00:00:00.0000"},
        {doubletotime, 1e9 + 0.5, "1858-11-17 12:00:00.0000"},
        {doubletotime, inf, "<null>"},
        {doubletotime, -inf, "<null>"},
        {doubletotime, std::nan(""), "<null>"},
    };
    for (const auto& c : cases) EXPECT_EQ(from(c.f, c.x), c.expected) << c.x;
    EXPECT_EQ(doubletodate(nullptr), nullptr);
    EXPECT_EQ(doubletotime(nullptr), nullptr);
}

TEST(DateNumericForms, EveryTickOfSampledDaysSurvivesTheRoundTrip) {
    // Ticks straddling a second, the day's ends, across both signs of the
    // day number.
    for (ISC_DATE day : {-678575, -100000, -1, 0, 1, 15020, 54895, 2973483}) {
        // At day 2973483 neighbouring doubles lie 2^-31 of a day apart, about 0.4 tick, so
        // rounding to the nearest tick still recovers the exact one.
        for (ISC_TIME ticks : {0u, 1u, 4999u, 5000u, 9999u, 431999999u, 863999998u, 863999999u}) {
            const ISC_TIMESTAMP t{day, ticks};
            double x = to(datetodouble, t);
            auto back = take(doubletodate(&x));
            // Must stop the test here, because the next lines dereference the result.
            ASSERT_TRUE(back) << day << " " << ticks;
            EXPECT_EQ(back->timestamp_date, day);
            EXPECT_EQ(back->timestamp_time, ticks) << day;
            double fraction = to(timetodouble, t);
            auto time = take(doubletotime(&fraction));
            ASSERT_TRUE(time);
            // A time of day has no date of its own and comes back on day 0, 17 November 1858.
            EXPECT_EQ(time->timestamp_date, 0);
            EXPECT_EQ(time->timestamp_time, ticks);
        }
    }
}
