/*
 * Checks the weekday and month names that a timestamp gives in 29 languages. The helpers build a
 * date for a chosen weekday or month, a member is called with it, and the returned block becomes a
 * string to compare. The first test walks whole tables and gets its expected bytes from UTF-8
 * through latin1; the later ones compare with literal bytes, so an error in that converter cannot
 * hide in both. The last test covers the members that take no language code.
 */
#include "date/day_month_names.hpp"

#include "support/moments.hpp"
#include "unit/date/day_month_names_utf8.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace velmo::test;

namespace {

using Namer = char* (*)(const ISC_TIMESTAMP*, const char*);

// The moment is a by-value parameter, so its address is valid for the call even when the caller
// passes a temporary. A null result becomes the text "<null>" and shows up as a plain mismatch.
std::string named(Namer f, ISC_TIMESTAMP moment, const char* code) {
    auto r = take(f(&moment, code));
    return r ? std::string(r.get()) : "<null>";
}

// 1 March 2009 is a Sunday.
ISC_TIMESTAMP weekday(int wday) { return ts(2009, 3, 1 + wday, 13, 45, 30); }
// Months count from 0, so in_month(1) is 28 February. Day 28 exists in every month, and the last
// tick of the day would expose a time of day that spills into the date.
ISC_TIMESTAMP in_month(int mon) { return ts(2009, mon + 1, 28, 23, 59, 59, 9999); }

}  // namespace

// Every cell of the three tables, read through the entry points, against
// names written out independently in UTF-8.
TEST(DateNames, EveryNameHasItsIsoLatin1Bytes) {
    for (int row = 0; row < 29; ++row) {
        const char* code = LANGUAGE_CODES_IN_ORDER[row];
        for (int d = 0; d < 7; ++d) {
            EXPECT_EQ(named(cdowlonglang, weekday(d), code), latin1(LONG_WEEKDAYS_UTF8[row][d])) << code << d;
            // The cut to four comes after the conversion, when one byte is one character: "Miér"
            // is four bytes in ISO-8859-1 but five in UTF-8.
            EXPECT_EQ(named(cdowshortlang, weekday(d), code), latin1(SHORT_WEEKDAYS_UTF8[row][d]).substr(0, 4))
                << code << d;
        }
        for (int m = 0; m < 12; ++m) {
            EXPECT_EQ(named(cmonthlonglang, in_month(m), code), latin1(MONTHS_UTF8[row][m])) << code << m;
            if (row != 2) {  // French has its own rule for June and July
                // Short months have no table of their own; they are the first three characters of
                // the long name. The French row is left out for all twelve months, and
                // ShortFormsAndCodes checks four of them instead.
                EXPECT_EQ(named(cmonthshortlang, in_month(m), code), latin1(MONTHS_UTF8[row][m]).substr(0, 3))
                    << code << m;
            }
        }
    }
}

TEST(DateNames, ExactBytes) {
    EXPECT_EQ(named(cmonthlonglang, in_month(2), "de"), "\x4d\xe4\x72\x7a");
    EXPECT_EQ(named(cdowlonglang, weekday(3), "b1"), "Dimerc\x92" "her");
    EXPECT_EQ(named(cdowshortlang, weekday(3), "b1"), "Dime");
    EXPECT_EQ(named(cdowlonglang, weekday(6), "is"), "Laugardagur");
    EXPECT_EQ(named(cdowlonglang, weekday(2), "is"), "\xde" "ri\xf0judagur");
    // Shorter than the limit of four, so it comes back whole.
    EXPECT_EQ(named(cdowshortlang, weekday(1), "pt"), "2\xaa");
    EXPECT_EQ(named(cmonthlonglang, in_month(1), "b1"), "C'hwevrer");  // an ASCII apostrophe here
    EXPECT_EQ(named(cmonthlonglang, in_month(5), "s2"), "an t-\xd2g-mhios");
}

TEST(DateNames, ShortFormsAndCodes) {
    struct Case { Namer f; ISC_TIMESTAMP moment; const char* code; const char* expected; };
    const Case cases[] = {
        {cdowlonglang, weekday(0), "pt", "Domingo"},
        {cdowlonglang, weekday(1), "pt", "Segunda-feira"},
        {cdowshortlang, weekday(0), "nl", "Zond"},
        {cdowshortlang, weekday(0), "ie", "D\xe9 D"},
        {cdowshortlang, weekday(0), "de", "So"},
        {cdowshortlang, weekday(3), "es", "Mi\xe9r"},
        {cmonthshortlang, in_month(5), "fr", "Jun"},
        {cmonthshortlang, in_month(6), "fr", "Jul"},
        {cmonthshortlang, in_month(7), "fr", "Ao\xfb"},
        {cmonthshortlang, in_month(0), "fr", "Jan"},
        {cmonthshortlang, in_month(2), "de", "M\xe4r"},
        // The French rule needs the code written exactly "fr".
        {cmonthshortlang, in_month(5), "FR", "Jui"},
        {cmonthshortlang, in_month(6), "Fr", "Jui"},
        {cmonthshortlang, in_month(6), "fra", "Jui"},
        {cmonthshortlang, in_month(5), "de", "Jun"},
        {cmonthshortlang, in_month(6), "de", "Jul"},
        {cmonthlonglang, in_month(6), "FR-ch", "Juillet"},
        {cdowlonglang, weekday(4), "US", "Thursday"},
        {cdowlonglang, weekday(4), "k-", "Thursday"},
        {cmonthlonglang, in_month(0), "zz", "???"},
        {cmonthshortlang, in_month(0), "zz", "???"},
        {cdowshortlang, weekday(0), "zz", "???"},
        {cdowlonglang, weekday(0), "", "???"},
        {cdowlonglang, weekday(0), "d", "???"},
    };
    for (const Case& c : cases) EXPECT_EQ(named(c.f, c.moment, c.code), c.expected) << show(c.moment) << " " << c.code;
}

TEST(DateNames, PlainMembersAreEnglishAcrossTheCalendar) {
    using Plain = char* (*)(const ISC_TIMESTAMP*);
    auto plain = [](Plain f, ISC_TIMESTAMP moment) {
        auto r = take(f(&moment));
        return r ? std::string(r.get()) : "<null>";
    };
    EXPECT_EQ(plain(cdowlong, weekday(0)), "Sunday");
    EXPECT_EQ(plain(cdowshort, weekday(0)), "Sun");
    EXPECT_EQ(plain(cmonthlong, in_month(0)), "January");
    EXPECT_EQ(plain(cmonthshort, in_month(0)), "Jan");
    // Year 1, the Julian-Gregorian switch and year 9999 (1 January 0001 was a Monday).
    EXPECT_EQ(plain(cdowlong, ts(1, 1, 1)), "Monday");
    EXPECT_EQ(plain(cdowlong, ts(1582, 10, 15)), "Friday");
    // 17 November 1858 is day 0 of the timestamp's date count, so the earlier dates here have
    // negative day numbers and test the weekday arithmetic below zero.
    EXPECT_EQ(plain(cdowlong, ts(1858, 11, 17)), "Wednesday");
    EXPECT_EQ(plain(cdowshort, ts(9999, 12, 31, 23, 59, 59, 9999)), "Fri");
    EXPECT_EQ(plain(cmonthshort, ts(9999, 12, 31)), "Dec");
}
