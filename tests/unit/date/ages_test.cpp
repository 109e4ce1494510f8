/*
 * Checks the age functions of each unit in three ways: against fixed dates with known answers,
 * against one another, and against slow day-by-day counts over random dates. The functions take
 * pointers and return a pointer that may be null; value and age pass it through take and turn null
 * into an empty optional, so "no value" and 0 stay distinct. The units table lets one loop run the
 * same checks on each row, with the plain age as the reference for the derived members. Fixed
 * seeds make a failing random pair turn up again on the next run.
 */
#include "date/ages.hpp"
#include "date/working_days.hpp"

#include "support/moments.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>

using namespace velmo;
using velmo::test::show;
using velmo::test::take;
using velmo::test::ts;

namespace {

using Plain = int* (*)(const ISC_TIMESTAMP*, const ISC_TIMESTAMP*);
using Bounded = int* (*)(const ISC_TIMESTAMP*, const ISC_TIMESTAMP*, const int*, const int*, const int*, const int*);

struct Unit {
    const char* name;
    Plain plain, null;
    Bounded threshold, thresholdnull;
    Plain between;
};

// The entries must follow the field order of Unit. plain, null and between share one type, as do
// the two bounded members, so two swapped names would still compile and show up only as failing
// expectations.
const Unit units[] = {
    {"years", ageinyears, ageinyearsnull, ageinyearsthreshold, ageinyearsthresholdnull, yearsbetween},
    {"months", ageinmonths, ageinmonthsnull, ageinmonthsthreshold, ageinmonthsthresholdnull, monthsbetween},
    {"weeks", ageinweeks, ageinweeksnull, ageinweeksthreshold, ageinweeksthresholdnull, weeksbetween},
    {"weeksiso", ageinweeksiso, ageinweeksnulliso, ageinweeksthresholdiso, ageinweeksthresholdnulliso,
     weeksbetweeniso},
    {"days", ageindays, ageindaysnull, ageindaysthreshold, ageindaysthresholdnull, daysbetween},
    {"hours", ageinhours, ageinhoursnull, ageinhoursthreshold, ageinhoursthresholdnull, hoursbetween},
    {"minutes", ageinminutes, ageinminutesnull, ageinminutesthreshold, ageinminutesthresholdnull, minutesbetween},
    {"seconds", ageinseconds, ageinsecondsnull, ageinsecondsthreshold, ageinsecondsthresholdnull, secondsbetween},
};

std::optional<int> value(int* block) {
    auto owned = take(block);
    if (!owned) return std::nullopt;
    return *owned;
}

std::optional<int> age(Plain f, ISC_TIMESTAMP s, ISC_TIMESTAMP r) { return value(f(&s, &r)); }

// The bounds and flags arrive by value and are passed on by address; these copies live until the
// call returns.
std::optional<int> age(Bounded f, ISC_TIMESTAMP s, ISC_TIMESTAMP r, int lo, int lo_on, int hi, int hi_on) {
    return value(f(&s, &r, &lo, &lo_on, &hi, &hi_on));
}

const std::optional<int> null = std::nullopt;

// A random whole-second moment in 1600-2400.
ISC_TIMESTAMP random_moment(std::mt19937& rng) {
    std::uniform_int_distribution<int> day(ts(1600, 1, 1).timestamp_date, ts(2400, 12, 31).timestamp_date);
    std::uniform_int_distribution<int> second(0, 86399);
    // Braces evaluate from left to right, so the day is drawn before the second and the sequence
    // for a seed does not depend on the compiler's argument order. The largest product is 86399 *
    // 10000 = 863990000 ticks, which fits 32 bits.
    return ISC_TIMESTAMP{day(rng), static_cast<ISC_TIME>(second(rng)) * TICKS_PER_SECOND};
}

// ISO weekday of a day number as the client library's decoder reports it.
int iso_weekday(ISC_DATE day) {
    // tm_wday counts from Sunday = 0, while ISO puts Sunday last as 7; Monday to Saturday are 1 to
    // 6 in both.
    int w = decode(ISC_TIMESTAMP{day, 0}).tm_wday;
    return w == 0 ? 7 : w;
}

// Day by day over the dates of both moments, both included.
int brute_weekdays(const ISC_TIMESTAMP& a, const ISC_TIMESTAMP& b, int weekday) {
    ISC_DATE first = std::min(a.timestamp_date, b.timestamp_date), last = std::max(a.timestamp_date, b.timestamp_date);
    int count = 0;
    for (ISC_DATE d = first; d <= last; ++d) count += iso_weekday(d) == weekday;
    return count;
}

// Takes the signed day difference and moves it by the count of each excluded weekday, read as
// decimal digits from the right. 5 to 12 January 2009 with 67: 7 days, less one Sunday is 6, less
// one Saturday is 5. Digits 0, 8 and 9 match no day, a repeated digit counts twice, and zero or a
// negative number skips the loop.
std::int64_t brute_working_days(const ISC_TIMESTAMP& s, const ISC_TIMESTAMP& r, int excluded) {
    std::int64_t days = static_cast<std::int64_t>(r.timestamp_date) - s.timestamp_date;
    for (; excluded > 0; excluded /= 10) {
        int c = brute_weekdays(s, r, excluded % 10);
        // The sign is tested again for each digit, and a count of 0 goes to the adding side: two
        // moments on the same Saturday with 6 excluded give 0 + 1 = 1.
        days = days > 0 ? days - c : days + c;
    }
    return days;
}

}  // namespace

// Years and months subtract calendar numbers, not elapsed time: one second across New Year is
// already a year, and 1 March 2009 back to 30 November 1899 is -110 * 12 + 8 = -1312 months.
TEST(DateAgesUnit, PlainAgesPerUnit) {
    // The optional lets a row expect no value as well as a number. The rows with ticks show that
    // seconds drop both fractions before subtracting: 0.9999 to 1.0000 is one tick apart, yet
    // gives 1 - 0 = 1.
    struct Case { Plain f; ISC_TIMESTAMP s, r; std::optional<int> expected; };
    // The ageinweeksiso rows from Thursday 15 January go back 8, 7 and 6 days. The last gives 0
    // although Friday 9 January lies in the previous Monday-to-Sunday week, so these rows must not
    // be rewritten as plain calendar weeks.
    const Case cases[] = {
        {ageinyears, ts(2008, 12, 31, 23, 59, 59), ts(2009, 1, 1), 1},
        {ageinyears, ts(2009, 12, 31), ts(1990, 1, 1), -19},
        {ageinmonths, ts(2009, 1, 31), ts(2009, 2, 1), 1},
        {ageinmonths, ts(2009, 3, 1), ts(1899, 11, 30), -1312},
        // Saturday 3 to Sunday 4 January 2009: a new calendar week, no seven-day span.
        {ageinweeks, ts(2009, 1, 3, 23), ts(2009, 1, 4, 1), 1},
        {ageinweeksiso, ts(2009, 1, 3, 23), ts(2009, 1, 4, 1), 0},
        {ageinweeks, ts(2009, 1, 4), ts(2009, 1, 10, 23, 59, 59), 0},
        {ageinweeks, ts(2009, 1, 11), ts(2009, 1, 10), -1},
        {ageinweeksiso, ts(2009, 1, 15), ts(2009, 1, 7), -1},
        {ageinweeksiso, ts(2009, 1, 15), ts(2009, 1, 8), -1},
        {ageinweeksiso, ts(2009, 1, 15), ts(2009, 1, 9), 0},
        {ageindays, ts(1899, 12, 31, 23, 59, 59), ts(1900, 1, 1), 1},
        {ageindays, ts(2009, 1, 1, 0, 0, 1), ts(2009, 1, 1, 23, 59, 59), 0},
        // Clock units truncate the elapsed time toward zero.
        {ageinhours, ts(2009, 1, 1, 10, 30), ts(2009, 1, 1, 9), -1},
        {ageinhours, ts(2009, 1, 1, 23, 59, 59), ts(2009, 1, 2, 0, 59, 58), 0},
        {ageinminutes, ts(2009, 1, 1, 10, 30, 59), ts(2009, 1, 1, 10, 29), -1},
        {ageinminutes, ts(2009, 1, 1, 10, 30, 59), ts(2009, 1, 1, 10, 31, 58), 0},
        {ageinseconds, ts(2009, 1, 1, 0, 0, 0, 9000), ts(2008, 12, 31, 23, 59, 59, 1000), -1},
        {ageinseconds, ts(2009, 1, 1, 0, 0, 0, 9999), ts(2009, 1, 1, 0, 0, 1, 0), 1},
        // Beyond 32 bits there is no value.
        {ageinseconds, ts(1950, 1, 1), ts(2018, 1, 19, 3, 14, 7), 2147483647},
        {ageinseconds, ts(1950, 1, 1), ts(2018, 1, 19, 3, 14, 8), null},
        {ageinseconds, ts(2018, 1, 19, 3, 14, 8), ts(1950, 1, 1), -2147483647 - 1},
        {ageinminutes, ts(1, 1, 1), ts(9999, 12, 31, 23, 59, 59), null},
        {ageinhours, ts(1, 1, 1), ts(9999, 12, 31, 23, 59, 59), 87649415},
    };
    for (const Case& c : cases) EXPECT_EQ(age(c.f, c.s, c.r), c.expected) << show(c.s) << " -> " << show(c.r);
}

// Computes what the other four members must return from the plain age alone, so a change to the
// plain rule carries over to them here without new expected values.
TEST(DateAgesUnit, DerivedMembersOfEveryUnitFollowThePlainAge) {
    std::mt19937 rng(20090128);
    // The flag also takes the value 2, because only exactly 1 switches a bound on; a test for
    // nonzero would fail here.
    std::uniform_int_distribution<int> bound(-3000, 3000), flag(0, 2);
    for (const Unit& u : units) {
        SCOPED_TRACE(u.name);
        for (int n = 0; n < 400; ++n) {
            ISC_TIMESTAMP s = random_moment(rng), r = random_moment(rng);
            // Every other pair lies close together so that small ages show up.
            if (n % 2) r = ISC_TIMESTAMP{s.timestamp_date + bound(rng) % 40, r.timestamp_time};
            std::optional<int> v = age(u.plain, s, r);
            int lo = bound(rng), hi = bound(rng), lo_on = flag(rng), hi_on = flag(rng);
            // Seconds over centuries pass 32 bits and leave v empty. The bounded members are
            // skipped then, since they work on the full value, which an empty optional no longer
            // holds.
            if (!v) {
                EXPECT_EQ(age(u.null, s, r), null);
                continue;
            }
            // Only negative ages become null; 0 is kept.
            EXPECT_EQ(age(u.null, s, r), *v < 0 ? null : v) << show(s) << " -> " << show(r);
            EXPECT_EQ(age(u.between, s, r), std::abs(*v)) << show(s) << " -> " << show(r);
            EXPECT_EQ(age(u.between, r, s), std::abs(*v)) << show(s) << " -> " << show(r);
            // The lower bound is tested first, which decides the result when lo is above hi.
            int b = lo_on == 1 && *v < lo ? lo : hi_on == 1 && *v > hi ? hi : *v;
            EXPECT_EQ(age(u.threshold, s, r, lo, lo_on, hi, hi_on), b) << show(s) << " -> " << show(r);
            // The sign is judged after bounding, not before: an age of -5 with an active lower
            // bound of 2 becomes 2 and is returned, not null.
            EXPECT_EQ(age(u.thresholdnull, s, r, lo, lo_on, hi, hi_on), b < 0 ? null : std::optional<int>(b));
        }
    }
}

// The age is 2009 - 1990 = 19 even though 1 March comes before the nineteenth anniversary on 19
// May. Flags other than 1 leave it at 19, and the last row caps it at -2, which the null variant
// then turns into no value.
TEST(DateAgesUnit, BoundsAndTheirFlags) {
    // Nineteen years.
    const ISC_TIMESTAMP s = ts(1990, 5, 19), r = ts(2009, 3, 1);
    struct Case { int lo, lo_on, hi, hi_on; std::optional<int> threshold, thresholdnull; };
    const Case cases[] = {
        {21, 1, 30, 0, 21, 21},
        {0, 0, 16, 1, 16, 16},
        {21, 0, 16, 0, 19, 19},
        {21, 2, 16, -1, 19, 19},
        {25, 1, 16, 1, 25, 25},  // crossed bounds: the lower one wins
        {-5, 1, -2, 1, -2, null},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(age(ageinyearsthreshold, s, r, c.lo, c.lo_on, c.hi, c.hi_on), c.threshold) << c.lo << "/" << c.hi;
        EXPECT_EQ(age(ageinyearsthresholdnull, s, r, c.lo, c.lo_on, c.hi, c.hi_on), c.thresholdnull);
    }
    // A negative age bounded below by 0 is 0, not NULL.
    EXPECT_EQ(age(ageinyearsthresholdnull, ts(2012, 1, 1), ts(2009, 1, 1), 0, 1, 0, 0), 0);
    // Five months back within one calendar year is a difference of 0, not a negative age, so the
    // null variant keeps it.
    EXPECT_EQ(age(ageinyearsnull, ts(2009, 6, 1), ts(2009, 1, 1)), 0);
    // The bounds apply to the full value, even one beyond 32 bits.
    EXPECT_EQ(age(ageinsecondsthreshold, ts(1, 1, 1), ts(9999, 1, 1), 0, 0, 100, 1), 100);
    EXPECT_EQ(age(ageinsecondsthreshold, ts(9999, 1, 1), ts(1, 1, 1), -7, 1, 0, 0), -7);
    // With both flags off nothing brings the value into 32 bits, so there is none; the next line
    // shows the same for the absolute value.
    EXPECT_EQ(age(ageinsecondsthresholdnull, ts(1, 1, 1), ts(9999, 1, 1), 0, 0, 0, 0), null);
    EXPECT_EQ(age(secondsbetween, ts(9999, 1, 1), ts(1, 1, 1)), null);
}

// Runs through the combinations of null and non-null arguments as bit masks: bit k set makes
// argument k null. Masks start at 1 because 0 would be the call with all arguments present.
TEST(DateAgesUnit, AnyNullArgumentGivesNull) {
    const ISC_TIMESTAMP t = ts(2009, 1, 1);
    const int n = 1;
    const ISC_TIMESTAMP* moments[] = {&t, nullptr};
    const int* ints[] = {&n, nullptr};
    for (const Unit& u : units) {
        for (int mask = 1; mask < 64; ++mask) {
            auto m = [&](int bit) { return moments[(mask >> bit) & 1]; };
            auto i = [&](int bit) { return ints[(mask >> bit) & 1]; };
            // The raw pointer is compared without take, as a null result leaves nothing to own.
            EXPECT_EQ(u.threshold(m(0), m(1), i(2), i(3), i(4), i(5)), nullptr) << u.name << mask;
            EXPECT_EQ(u.thresholdnull(m(0), m(1), i(2), i(3), i(4), i(5)), nullptr) << u.name << mask;
            // The two-argument members see just bits 0 and 1. From mask 4 on both moments can be
            // present, and the result would rightly not be null.
            if (mask < 4) {
                EXPECT_EQ(u.plain(m(0), m(1)), nullptr);
                EXPECT_EQ(u.null(m(0), m(1)), nullptr);
                EXPECT_EQ(u.between(m(0), m(1)), nullptr);
            }
        }
    }
    // Seven arguments here, so 127 masks; bit 6 stands for the excluded weekdays.
    for (int mask = 1; mask < 128; ++mask) {
        auto m = [&](int bit) { return moments[(mask >> bit) & 1]; };
        auto i = [&](int bit) { return ints[(mask >> bit) & 1]; };
        EXPECT_EQ(ageinworkingdaysthreshold(m(0), m(1), i(2), i(3), i(4), i(5), i(6)), nullptr) << mask;
        if (mask < 8) {
            EXPECT_EQ(ageinworkingdays(m(0), m(1), i(2)), nullptr);
            EXPECT_EQ(workingdaysbetween(m(0), m(1), i(2)), nullptr);
            EXPECT_EQ(countweekdays(m(0), m(1), i(2)), nullptr);
            // The unit is a string and cannot come from the ints table, so bit 2 is tested by
            // hand.
            EXPECT_EQ(zeitdifferenz(m(0), m(1), (mask & 4) ? nullptr : "t"), nullptr);
        }
    }
    EXPECT_EQ(dtime(nullptr), nullptr);
}

// The result is the first moment minus the second, here 36 hours or 1.5 days. The unit must be
// exactly one known lowercase letter; other strings give 0.
TEST(DateAgesUnit, ZeitdifferenzByUnitLetter) {
    const ISC_TIMESTAMP a = ts(2009, 1, 2, 12), b = ts(2009, 1, 1);
    struct Case { const char* unit; double expected; };
    for (Case c : {Case{"t", 1.5}, {"h", 36}, {"m", 2160}, {"s", 129600}, {"x", 0}, {"H", 0}, {"hh", 0}, {"", 0},
                   {"ts", 0}}) {
        EXPECT_EQ(*take(zeitdifferenz(&a, &b, c.unit)), c.expected) << c.unit;
        // For the unknown units this compares with -0.0, which equals 0.0.
        EXPECT_EQ(*take(zeitdifferenz(&b, &a, c.unit)), -c.expected) << c.unit;
    }
    // Whole seconds only, and the intermediate keeps extended precision.
    const ISC_TIMESTAMP later = ts(2009, 1, 1, 0, 0, 1, 9999);
    EXPECT_EQ(*take(zeitdifferenz(&later, &b, "s")), 1.0);
    EXPECT_EQ(intern_zeitdifferenz(later, b, 't'), 1.0L / 86400.0L);
    // Holds only where long double is wider than double; with equal widths both sides would be the
    // same number.
    EXPECT_NE(intern_zeitdifferenz(later, b, 't'), static_cast<long double>(1.0 / 86400.0));
    // The double result is the extended sum rounded once more; a division and
    // an addition in double precision end one bit off on these pairs.
    struct Close { const char* unit; ISC_TIMESTAMP b; long double seconds, per, whole; };
    for (Close c : {Close{"t", ts(2009, 1, 4, 23, 59, 54), -86394, 86400, -3},
                    Close{"h", ts(2009, 1, 4, 23, 59, 55), -86395, 3600, -72},
                    Close{"m", ts(2009, 1, 4, 23, 59, 58), -86398, 60, -4320}}) {
        const double extended = static_cast<double>(c.seconds / c.per + c.whole);
        const double in_double = static_cast<double>(c.seconds) / static_cast<double>(c.per) +
                                 static_cast<double>(c.whole);
        // Guards the pair itself: if both ways of rounding agreed, the next check could not tell
        // them apart.
        ASSERT_NE(extended, in_double) << c.unit;
        EXPECT_EQ(*take(zeitdifferenz(&b, &c.b, c.unit)), extended) << c.unit;
    }
    // Centuries apart in minutes and seconds stay exact.
    const ISC_TIMESTAMP first = ts(1, 1, 1), last = ts(9999, 12, 31, 23, 59, 59);
    // The span is 3652058 days and 86399 seconds, one second short of 3652059 days. The product is
    // far below 2^53, so a double holds it exactly.
    EXPECT_EQ(*take(zeitdifferenz(&last, &first, "s")), 3652059.0 * 86400 - 1);
    EXPECT_EQ(*take(zeitdifferenz(&last, &first, "m")), 3652059.0 * 1440 - 1.0 / 60);
}

// The day number is that of the date alone, with 1 January 1900 as 0: noon on the day before is
// -1, not a rounded half. 17 November 1858, day 0 of ISC_DATE, gives -15020.
TEST(DateAgesUnit, DayCountFrom1900) {
    struct Case { ISC_TIMESTAMP t; int expected; };
    for (Case c : {Case{ts(1900, 1, 1), 0}, {ts(1900, 1, 1, 23, 59, 59), 0}, {ts(1899, 12, 31, 12), -1},
                   {ts(2009, 1, 1), 39812}, {ts(1858, 11, 17), -15020}, {ts(1, 1, 1), -693595}})
        EXPECT_EQ(*take(dtime(&c.t)), c.expected) << show(c.t);
}

// Both end dates count whatever their times: Sunday is found although the range ends at 06:00, and
// a range within one Monday holds one Monday.
TEST(DateAgesUnit, CountweekdaysMatchesADayByDayCount) {
    // Monday 5 to Sunday 11 January 2009, either order.
    const ISC_TIMESTAMP mon = ts(2009, 1, 5, 18), sun = ts(2009, 1, 11, 6);
    auto count = [](ISC_TIMESTAMP a, ISC_TIMESTAMP b, int w) { return *take(countweekdays(&a, &b, &w)); };
    EXPECT_EQ(count(mon, sun, 7), 1);
    EXPECT_EQ(count(sun, mon, 1), 1);
    EXPECT_EQ(count(mon, sun, 8), 0);
    EXPECT_EQ(count(mon, mon, 1), 1);
    EXPECT_EQ(count(mon, mon, 2), 0);

    std::mt19937 rng(5);
    std::uniform_int_distribution<int> span(-800, 800), weekday(-1, 9);
    for (int n = 0; n < 3000; ++n) {
        ISC_TIMESTAMP a = random_moment(rng), b = random_moment(rng);
        // Keeps the random time of b but moves its date to within 800, 400 or 266 days of a, so
        // the day-by-day count stays short and close ranges come up often.
        b.timestamp_date = a.timestamp_date + span(rng) / (n % 3 + 1);
        int w = weekday(rng);
        int expected = w >= 1 && w <= 7 ? brute_weekdays(a, b, w) : 0;
        ASSERT_EQ(count(a, b, w), expected) << show(a) << " .. " << show(b) << " weekday " << w;
        ASSERT_EQ(count(b, a, w), expected) << show(b) << " .. " << show(a) << " weekday " << w;
    }
}

TEST(DateAgesUnit, WorkingDaysLeaveOutTheExcludedWeekdays) {
    auto working = [](ISC_TIMESTAMP s, ISC_TIMESTAMP r, int x) { return value(ageinworkingdays(&s, &r, &x)); };
    struct Case { ISC_TIMESTAMP s, r; int excluded; int expected; };
    // Friday 9 to Monday 12 January is 3 - 1 - 1 = 1. Going back from 12 to 5 January the weekend
    // is added, -7 + 1 + 1 = -5. -67 is not split into digits and excludes nothing.
    const Case cases[] = {
        {ts(2009, 1, 5), ts(2009, 1, 12), 67, 5},
        {ts(2009, 1, 9), ts(2009, 1, 12), 67, 1},
        {ts(2009, 1, 12), ts(2009, 1, 5), 67, -5},
        // The Sunday brings the running count to 0, so the Saturday is added.
        {ts(2009, 1, 10), ts(2009, 1, 11), 67, 1},
        {ts(2009, 1, 5), ts(2009, 1, 12), 0, 7},
        {ts(2009, 1, 5), ts(2009, 1, 12), -67, 7},
        {ts(2009, 1, 5), ts(2009, 1, 12), 890, 7},
        {ts(2009, 1, 5), ts(2009, 1, 12), 1, 5},  // two Mondays
    };
    for (const Case& c : cases)
        EXPECT_EQ(working(c.s, c.r, c.excluded), c.expected) << show(c.s) << " -> " << show(c.r) << " " << c.excluded;

    std::mt19937 rng(67);
    std::uniform_int_distribution<int> span(-400, 400), digits(0, 9999999);
    // 77 takes Sundays off twice, 1234567 takes off each weekday, and 0 none.
    const int usual[] = {67, 6, 7, 12345, 1234567, 77, 0};
    for (int n = 0; n < 2000; ++n) {
        ISC_TIMESTAMP s = random_moment(rng), r = random_moment(rng);
        r.timestamp_date = s.timestamp_date + span(rng) / (n % 4 + 1);
        // Odd rounds walk through the usual list, n / 2 giving 0, 1, 2 and so on, so each entry
        // gets its turn; even rounds use random digits.
        int x = n % 2 ? usual[n / 2 % 7] : digits(rng);
        std::int64_t expected = brute_working_days(s, r, x);
        ASSERT_EQ(working(s, r, x), expected) << show(s) << " -> " << show(r) << " " << x;
        ASSERT_EQ(value(workingdaysbetween(&s, &r, &x)), expected < 0 ? -expected : expected);
        // The lower bound is on throughout and the upper one in every third round; spans reach 400
        // days, so both sides of 150 occur.
        int lo = -3, lo_on = 1, hi = 150, hi_on = n % 3 == 0;
        std::int64_t b = expected < lo ? lo : hi_on && expected > hi ? hi : expected;
        // The excluded weekdays come last in the bounded member.
        ASSERT_EQ(value(ageinworkingdaysthreshold(&s, &r, &lo, &lo_on, &hi, &hi_on, &x)), b);
    }
}
