/*
 * Converts times of day to decimal and industrial hours and back, and compares the results
 * exactly. Decimal hours keep the second; industrial hours keep the minute in hundredths of an
 * hour. The fixed cases pin the rounding and the limits of the day, and the loops then cover each
 * second and each minute of a day.
 */
#include "conv/clock_time.hpp"

#include "support/moments.hpp"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

using namespace velmo::test;

namespace {

std::string dec_to_time(double hours) {
    auto t = take(dectime2time(&hours));
    return t ? show(*t) : "<null>";
}
std::string ind_to_time(double hours) {
    auto t = take(indtime2time(&hours));
    return t ? show(*t) : "<null>";
}
// These two helpers dereference the block at once, so they suit only calls that give a value. The
// number is copied before the temporary owner goes.
double time_to_dec(const ISC_TIMESTAMP& t) { return *take(time2dectime(&t)); }
double time_to_ind(const ISC_TIMESTAMP& t) { return *take(time2indtime(&t)); }

}  // namespace

TEST(ConvClockTime, DocumentedCases) {
    EXPECT_EQ(time_to_dec(ts(2009, 2, 28, 10, 30, 36)), 10.51);
    EXPECT_EQ(time_to_dec(ts(2009, 2, 28, 0, 0, 1)), 1.0 / 3600);
    // The dates lie at opposite ends of the range and the times are equal, so only the time of day
    // may count.
    EXPECT_EQ(time_to_dec(ts(1858, 11, 17, 23, 59, 59, 9999)), time_to_dec(ts(9999, 12, 31, 23, 59, 59, 9999)));

    struct Ind { int h, m, s; double expected; };
    // The seconds round the minute first, then minute / 0.6 is cut to whole hundredths: 10:02
    // gives 3.33, so 10.03, and 10:59:30 becomes minute 60, so 11.0.
    for (const Ind& c : {Ind{10, 30, 0, 10.5}, Ind{10, 1, 0, 10.01}, Ind{10, 2, 0, 10.03}, Ind{10, 59, 30, 11.0},
                         Ind{23, 59, 45, 24.0}, Ind{10, 59, 29, 10.98}, Ind{0, 0, 0, 0.0}, Ind{10, 45, 0, 10.75}})
        EXPECT_EQ(time_to_ind(ts(2009, 2, 28, c.h, c.m, c.s)), c.expected) << c.h << ":" << c.m << ":" << c.s;

    struct Back { double hours; const char* dec; const char* ind; };
    // 10.51 hours are 10 hours and 30.6 minutes: the decimal reading gives 36 seconds, the
    // industrial one rounds to minute 31.
    const Back cases[] = {
        {10.5, "10:30:00.0000", "10:30:00.0000"},   {10.51, "10:30:36.0000", "10:31:00.0000"},
        {10.99999, "11:00:00.0000", "11:00:00.0000"}, {1.51, "01:30:36.0000", "01:31:00.0000"},
        {0.01, "00:00:36.0000", "00:01:00.0000"},     {0, "00:00:00.0000", "00:00:00.0000"},
        // 29.5 seconds already count as half a minute.
        {(29.5001 / 60) / 60, "00:00:30.0000", "00:01:00.0000"},
        {(29.4 / 60) / 60, "00:00:29.0000", "00:00:00.0000"},
        {23.99, "23:59:24.0000", "23:59:00.0000"},
    };
    for (const Back& c : cases) {
        EXPECT_EQ(dec_to_time(c.hours), c.dec) << c.hours;
        EXPECT_EQ(ind_to_time(c.hours), c.ind) << c.hours;
    }
}

TEST(ConvClockTime, HoursOutsideTheDayGiveNull) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case { double hours; const char* dec; const char* ind; };
    // The limit applies after rounding: 23.9998 hours are 86399.28 seconds, still 23:59:59, but
    // the nearest minute is 24:00. The sign counts before rounding, since -0.4 seconds would
    // otherwise become midnight.
    const Case cases[] = {
        {std::nan(""), "<null>", "<null>"}, {inf, "<null>", "<null>"}, {-inf, "<null>", "<null>"},
        {-1, "<null>", "<null>"}, {-0.5, "<null>", "<null>"}, {-0.01, "<null>", "<null>"},
        {24, "<null>", "<null>"}, {24.5, "<null>", "<null>"}, {1e300, "<null>", "<null>"},
        {-1e300, "<null>", "<null>"}, {DBL_MAX, "<null>", "<null>"}, {2147483648.0, "<null>", "<null>"},
        // Round up to 24:00.
        {23.99999, "<null>", "<null>"}, {23.9999, "<null>", "<null>"}, {23.9998, "23:59:59.0000", "<null>"},
        {23.0 + 59.5 / 60, "23:59:30.0000", "<null>"}, {23.0 + 59.49 / 60, "23:59:29.0000", "23:59:00.0000"},
        // Negative hours, however close to midnight; -0.0 is midnight.
        {-1e-300, "<null>", "<null>"}, {-0.4 / 3600, "<null>", "<null>"}, {-0.0, "00:00:00.0000", "00:00:00.0000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dec_to_time(c.hours), c.dec) << c.hours;
        EXPECT_EQ(ind_to_time(c.hours), c.ind) << c.hours;
    }
}

TEST(ConvClockTime, EveryTimeOfDayComesBack) {
    for (int second = 0; second < 86400; ++second) {
        ISC_TIMESTAMP t = ts(2009, 2, 28, 0, 0, 0);
        // timestamp_time counts ten-thousandths of a second.
        t.timestamp_time = second * 10000;
        auto dec = take(dectime2time(take(time2dectime(&t)).get()));
        ASSERT_TRUE(dec && dec->ticks == t.timestamp_time) << show(t);
        // Industrial time keeps the minute, rounded by the seconds.
        auto ind = take(indtime2time(take(time2indtime(&t)).get()));
        unsigned expected_minutes = (second + 30) / 60;
        // From 23:59:30 on, time2indtime gives 24.0, which indtime2time refuses as outside the
        // day.
        if (expected_minutes == 1440) {
            ASSERT_FALSE(ind) << show(t);
            continue;
        }
        ASSERT_TRUE(ind && ind->ticks == expected_minutes * 600000u) << show(t) << " gave " << (ind ? show(*ind) : "<null>");
    }
}

TEST(ConvClockTime, IndustrialHundredthsAreTheMinuteDividedByPointSix) {
    for (int hour = 0; hour < 24; ++hour)
        for (int minute = 0; minute < 60; ++minute)
            for (int second : {0, 29, 30, 59}) {
                int rounded = minute + (second >= 30 ? 1 : 0);
                // Minute 60 gives exactly 100 hundredths and so carries into the next hour.
                long long hundredths = hour * 100 + static_cast<long long>(std::trunc(rounded / 0.6));
                ASSERT_EQ(time_to_ind(ts(2009, 2, 28, hour, minute, second)), hundredths / 100.0)
                    << hour << ":" << minute << ":" << second;
            }
}
