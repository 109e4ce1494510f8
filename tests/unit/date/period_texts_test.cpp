/*
 * Checks periods written as text, days:hours:minutes:seconds with the days optional, against whole
 * seconds in a 32-bit int. Writing, reading, adding and subtracting each get a table of cases with
 * the limits of int among them. The last test joins the first two directions, reading back what
 * was written for values across the whole int range.
 */
#include "date/period_texts.hpp"

#include "support/moments.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <string>

using namespace velmo;
using velmo::test::take;

namespace {

std::string text(char* block) {
    auto r = take(block);
    return r ? std::string(r.get()) : "<null>";
}

// Gives the number as text, so one table column can hold both values and the null result.
std::string seconds_of(const char* period) {
    auto r = take(period2seconds(period));
    return r ? std::to_string(*r) : "<null>";
}

std::string period_of(int seconds) { return text(seconds2period(&seconds)); }

}  // namespace

TEST(DatePeriodTexts, SecondsWrittenAsPeriods) {
    // The days appear only from 86400 seconds on, and a single minus covers the whole period.
    // INT_MIN has no positive counterpart in int, yet its magnitude 2147483648 must come out as
    // 24855 days and 03:14:08.
    const struct { int seconds; const char* expected; } cases[] = {
        {90061, "01:01:01:01"}, {3661, "01:01:01"}, {-3661, "-01:01:01"}, {0, "00:00:00"},
        {8640000, "100:00:00:00"}, {86399, "23:59:59"}, {86400, "01:00:00:00"}, {-86400, "-01:00:00:00"},
        {INT_MAX, "24855:03:14:07"}, {INT_MIN, "-24855:03:14:08"},
    };
    for (const auto& c : cases) EXPECT_EQ(period_of(c.seconds), c.expected) << c.seconds;
    EXPECT_EQ(seconds2period(nullptr), nullptr);
}

TEST(DatePeriodTexts, PeriodsRead) {
    // Fields may exceed their usual range: 0:90:00 is 90 * 60 = 5400. A leading sign applies to
    // the total, and text after the last field is ignored unless it brings another colon.
    const struct { const char* period; const char* seconds; } cases[] = {
        {"0:90:00", "5400"}, {"-1:00:00:00", "-86400"}, {"12:00:00 h", "43200"}, {"1:2:3:4", "93784"},
        {"00:00:00", "0"}, {"-0:0:0", "0"}, {" 1: 2: 3", "3723"}, {"+1:00:00", "3600"}, {"1:-0:00", "3600"},
        // Not two or three colons, a field missing or negative.
        {"1:00", "<null>"}, {"1:-5:00", "<null>"}, {"1:2:3:4:5", "<null>"}, {"", "<null>"}, {"-", "<null>"},
        {"::", "<null>"}, {"1::2", "<null>"}, {"1 :00:00", "<null>"}, {"a:b:c", "<null>"}, {"--1:00:00", "<null>"},
        {"12:00:00 h:", "<null>"},  // a fourth field is expected after the third colon
        // The ends of 32 bits, and past them.
        {"596523:14:07", "2147483647"}, {"-596523:14:08", "-2147483648"}, {"596523:14:08", "<null>"},
        {"24855:03:14:07", "2147483647"}, {"0:0:2147483648", "<null>"},
        {"99999999999999999999:00:00", "<null>"}, {"0:0:000000000000000000000000042", "42"},
    };
    for (const auto& c : cases) EXPECT_EQ(seconds_of(c.period), c.seconds) << '"' << c.period << '"';
    EXPECT_EQ(period2seconds(nullptr), nullptr);
}

TEST(DatePeriodTexts, SumsAndDifferences) {
    // A result outside int gives null while the opposite operation on the same pair may still fit:
    // 2147483647 + 1 fails, 2147483647 - 1 does not.
    const struct { const char* a; const char* b; const char* sum; const char* difference; } cases[] = {
        {"23:00:00", "02:00:00", "01:01:00:00", "21:00:00"},
        {"01:00:00", "02:30:00", "03:30:00", "-01:30:00"},
        {"-1:00:00:00", "1:00:00:00", "00:00:00", "-02:00:00:00"},
        {"596523:14:07", "0:0:1", "<null>", "24855:03:14:06"},
        {"-596523:14:08", "0:0:1", "-24855:03:14:07", "<null>"},
        {"-596523:14:07", "0:0:1", "-24855:03:14:06", "-24855:03:14:08"},
        {"1:00", "0:0:1", "<null>", "<null>"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text(addperiod(c.a, c.b)), c.sum) << c.a << " + " << c.b;
        EXPECT_EQ(text(subperiod(c.a, c.b)), c.difference) << c.a << " - " << c.b;
    }
    EXPECT_EQ(addperiod("1:00:00", nullptr), nullptr);
    EXPECT_EQ(subperiod(nullptr, "1:00:00"), nullptr);
}

TEST(DatePeriodTexts, EveryWrittenPeriodReadsBack) {
    // The counter is wider than int, because the last step goes past INT_MAX and would overflow
    // there.
    for (long long s = INT_MIN; s <= INT_MAX; s += 999983) {
        // -s - 1 mirrors a value within the int range, turning INT_MIN into INT_MAX, where -s
        // alone would leave it. The remainder adds periods of little more than a day at most, with
        // both signs.
        for (long long v : {s, -s - 1, s % 100000}) {
            if (v < INT_MIN || v > INT_MAX) continue;
            const std::string written = period_of(static_cast<int>(v));
            EXPECT_EQ(seconds_of(written.c_str()), std::to_string(v)) << written;
        }
    }
    EXPECT_EQ(seconds_of(period_of(INT_MAX).c_str()), std::to_string(INT_MAX));
    EXPECT_EQ(seconds_of(period_of(INT_MIN).c_str()), std::to_string(INT_MIN));
}
