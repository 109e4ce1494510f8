#include "date/industrial_minutes.hpp"

#include "support/moments.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace velmo;
using velmo::test::take;
using velmo::test::ts;

namespace {

std::string between(const ISC_TIMESTAMP& a, const ISC_TIMESTAMP& b) {
    auto r = take(indminutesbetween(&a, &b));
    return r ? std::to_string(*r) : "<null>";
}

// Both bounded members with the same bounds (NULL where a pointer is null).
struct Bounds {
    const SqlTime* start;
    const int* start_flag;
    const SqlTime* end;
    const int* end_flag;
};

std::string bounded(const ISC_TIMESTAMP& a, const ISC_TIMESTAMP& b, Bounds k) {
    auto by_time = take(indminutesbetweenthr(&a, &b, k.start, k.start_flag, k.end, k.end_flag));
    // The timestamp member reads hour and minute of its bounds only.
    ISC_TIMESTAMP start{}, end{};
    if (k.start) start = ISC_TIMESTAMP{54000, k.start->ticks + 59 * 10000};
    if (k.end) end = ISC_TIMESTAMP{-3, k.end->ticks + 7 * 10000};
    auto by_stamp = take(indminutesbetweenthrib(&a, &b, k.start ? &start : nullptr, k.start_flag,
                                                k.end ? &end : nullptr, k.end_flag));
    const std::string x = by_time ? std::to_string(*by_time) : "<null>";
    const std::string y = by_stamp ? std::to_string(*by_stamp) : "<null>";
    return x == y ? x : x + " / " + y;
}

}  // namespace

TEST(DateIndustrialMinutes, SpansInHundredthsOfAnHour) {
    const ISC_TIMESTAMP eight = ts(2009, 3, 5, 8);
    const struct { ISC_TIMESTAMP a, b; const char* expected; } cases[] = {
        {eight, ts(2009, 3, 5, 9), "100"}, {ts(2009, 3, 5, 9), eight, "100"},
        {eight, ts(2009, 3, 5, 8, 45), "75"}, {eight, ts(2009, 3, 5, 8, 1), "2"},
        {eight, ts(2009, 3, 5, 8, 10), "17"}, {eight, ts(2009, 3, 5, 8, 20), "33"},
        {eight, ts(2009, 3, 5, 8, 0, 29), "0"}, {eight, ts(2009, 3, 5, 8, 0, 30), "2"},
        {eight, ts(2009, 3, 5, 8, 0, 29, 9999), "0"},  // fractions of a second do not count
        {eight, eight, "0"},
        // Up to 32 bits of industrial minutes, about 2450 years.
        {ts(1, 1, 1), ts(2001, 1, 1), "1753164000"},  // 730485 days
        {ts(1, 1, 1), ts(9999, 12, 31, 23, 59, 59), "<null>"},
    };
    for (const auto& c : cases) EXPECT_EQ(between(c.a, c.b), c.expected);
    EXPECT_EQ(indminutesbetween(&eight, nullptr), nullptr);
}

TEST(DateIndustrialMinutes, EveryClockMinuteAndSecondRounds) {
    // n clock minutes are the integer nearest to n * 5 / 3; seconds round
    // to the nearest minute, 30 seconds up.
    for (long long seconds = 0; seconds < 3 * 86400; ++seconds) {
        const long long n = (seconds + 30) / 60;
        auto r = industrial_minutes(seconds);
        ASSERT_TRUE(r);
        ASSERT_EQ(*r, (10 * n + 3) / 6) << seconds;
        ASSERT_EQ(industrial_minutes(-seconds), r);
    }
    for (long long n = 1; n < 1288490189; n += 7919) ASSERT_EQ(*industrial_minutes(n * 60), (10 * n + 3) / 6) << n;
    EXPECT_EQ(industrial_minutes(1288490188LL * 60), 2147483647);
    EXPECT_EQ(industrial_minutes(1288490189LL * 60), std::nullopt);
}

TEST(DateIndustrialMinutes, WorkingTimeBounds) {
    const SqlTime eight = test::time(8, 0, 0), five = test::time(17, 0, 0);
    const int on = 1, off = 0, two = 2;
    const ISC_TIMESTAMP from = ts(2009, 3, 5, 7, 30), to = ts(2009, 3, 5, 18, 15);
    const struct { ISC_TIMESTAMP a, b; Bounds bounds; const char* expected; } cases[] = {
        {from, to, {&eight, &on, &five, &on}, "900"},
        {to, from, {&eight, &on, &five, &on}, "900"},
        {from, to, {&eight, &off, &five, &off}, "1075"},
        {from, to, {&eight, &on, &five, &off}, "1025"},
        {from, to, {&eight, &two, &five, &two}, "1075"},  // only 1 switches a bound on
        {from, ts(2009, 3, 6, 18, 15), {&eight, &on, &five, &on}, "3300"},
        // Inside the bounds nothing moves; only the first and last day are bounded.
        {ts(2009, 3, 5, 9), ts(2009, 3, 5, 16), {&eight, &on, &five, &on}, "700"},
        {ts(2009, 3, 5, 20), ts(2009, 3, 7, 6), {&eight, &on, &five, &on}, "3400"},
        // The seconds stay when a bound moves hour and minute.
        {ts(2009, 3, 5, 7, 30, 45), ts(2009, 3, 5, 8, 30), {&eight, &on, nullptr, &off}, "48"},
        // A NULL bound is 00:00: at the start it changes nothing, at the end
        // it moves the end to the day's midnight.
        {from, to, {nullptr, &on, &five, &off}, "1075"},
        {from, ts(2009, 3, 6, 18, 15), {nullptr, &off, nullptr, &on}, "1650"},
        // A NULL flag is off.
        {from, to, {&eight, nullptr, &five, nullptr}, "1075"},
        // The end may move before the start; the span counts as it is.
        {ts(2009, 3, 5, 18), ts(2009, 3, 5, 19), {nullptr, nullptr, &five, &on}, "100"},
    };
    for (const auto& c : cases) EXPECT_EQ(bounded(c.a, c.b, c.bounds), c.expected);
    EXPECT_EQ(indminutesbetweenthr(&from, nullptr, &eight, &on, &five, &on), nullptr);
    EXPECT_EQ(indminutesbetweenthrib(nullptr, &to, nullptr, &on, nullptr, &on), nullptr);
}
