// Constructors against CAST and DATEADD, stripping and comparison against
// the engine's own fields, MAXVALUE and MINVALUE.
#include "day_sweep.hpp"
#include "support/sweeps.hpp"
#include "year_days.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace velmo::engine;

namespace {

// Years y, months mo -1..14 and days d -1..33 of a grid, with the engine's
// own date for the valid combinations (the day counted on from the first
// of the month) and NULL for the others.
std::string field_grid() {
    // Counting on from the first lets a day run past the month's end: 31 February 2009 is 1
    // February plus 30 days, 3 March. The CASE has no ELSE, so invalid fields leave `e` NULL, and
    // its condition keeps them away from the CAST, which would fail on them.
    return "WITH RECURSIVE yy AS (SELECT 1 AS y FROM rdb$database UNION ALL SELECT 2 FROM rdb$database"
           " UNION ALL SELECT 4 FROM rdb$database UNION ALL SELECT 100 FROM rdb$database"
           " UNION ALL SELECT 1582 FROM rdb$database UNION ALL SELECT 1900 FROM rdb$database"
           " UNION ALL SELECT 2000 FROM rdb$database UNION ALL SELECT 2008 FROM rdb$database"
           " UNION ALL SELECT 2009 FROM rdb$database UNION ALL SELECT 9999 FROM rdb$database"
           " UNION ALL SELECT 0 FROM rdb$database UNION ALL SELECT -1 FROM rdb$database"
           " UNION ALL SELECT 10000 FROM rdb$database UNION ALL SELECT 2147483647 FROM rdb$database"
           " UNION ALL SELECT -2147483648 FROM rdb$database),"
           " mm AS (SELECT -1 AS mo FROM rdb$database UNION ALL SELECT mo + 1 FROM mm WHERE mo < 14),"
           " dd AS (SELECT -1 AS d FROM rdb$database UNION ALL SELECT d + 1 FROM dd WHERE d < 33),"
           " r AS (SELECT y, mo, d, CASE WHEN y BETWEEN 1 AND 9999 AND mo BETWEEN 1 AND 12 AND d BETWEEN 1 AND 31"
           "   THEN DATEADD(d - 1 DAY TO CAST(LPAD(y, 4, '0') || '-' || LPAD(mo, 2, '0') || '-01' AS DATE)) END AS e"
           "   FROM yy CROSS JOIN mm CROSS JOIN dd) ";
}

}  // namespace

TEST(DateConstructionEngine, DatesAndTimestampsFromFieldsAgainstDateadd) {
    // 15 years, 16 months and 35 days make 8400 combinations, a count that also guards against a
    // grid that came out short.
    const long cells = 15 * 16 * 35;
    // encodedate rolls a surplus day over, while encodedatenull refuses it: 31 April becomes 1
    // May, whose month 5 is not 4, so NULL is expected. Where `e` is NULL the comparison is
    // unknown and also ends in NULL. The r_ forms take day, month, year in that order. 86399
    // seconds are 23:59:59 and 43201 are 12:00:01.
    expect_no_mismatch(field_grid(), cells, {
        {"encodedate(y, mo, d) IS DISTINCT FROM e", "y, mo, d, encodedate(y, mo, d), e"},
        {"encodedatenull(y, mo, d) IS DISTINCT FROM IIF(EXTRACT(MONTH FROM e) = mo, e, NULL)",
         "y, mo, d, encodedatenull(y, mo, d), e"},
        {"r_encodedate(d, mo, y) IS DISTINCT FROM CAST(e AS TIMESTAMP)", "y, mo, d, r_encodedate(d, mo, y)"},
        {"encodetimestamp(y, mo, d, 23, 59, 59) IS DISTINCT FROM DATEADD(86399 SECOND TO CAST(e AS TIMESTAMP))",
         "y, mo, d, encodetimestamp(y, mo, d, 23, 59, 59)"},
        {"r_encodedatetime(d, mo, y, 12, 0, 1) IS DISTINCT FROM DATEADD(43201 SECOND TO CAST(e AS TIMESTAMP))",
         "y, mo, d, r_encodedatetime(d, mo, y, 12, 0, 1)"},
    });
    // Every hour, minute and second, and each just outside its range.
    const std::string clock =
        "WITH RECURSIVE hh AS (SELECT -1 AS h FROM rdb$database UNION ALL SELECT h + 1 FROM hh WHERE h < 24),"
        " mm AS (SELECT -1 AS mi FROM rdb$database UNION ALL SELECT mi + 1 FROM mm WHERE mi < 60),"
        " r AS (SELECT h, mi, MOD(h * 61 + mi, 62) - 1 AS s FROM hh CROSS JOIN mm) ";
    // The seconds are derived from hour and minute instead of being crossed with them: from hour 1
    // on, the 62 minute values of an hour take s once through -1 to 60, so both invalid edges
    // occur without a third dimension.
    const std::string valid = "h BETWEEN 0 AND 23 AND mi BETWEEN 0 AND 59 AND s BETWEEN 0 AND 59";
    // Hours -1 to 24 are 26 values and minutes -1 to 60 are 62. One field out of range must make
    // the whole result NULL, without any carry into the next field.
    expect_no_mismatch(clock, 26 * 62, {
        {"encodetime(h, mi, s) IS DISTINCT FROM CASE WHEN " + valid +
             " THEN DATEADD(h * 3600 + mi * 60 + s SECOND TO TIME '00:00:00') END",
         "h, mi, s, encodetime(h, mi, s)"},
        {"encodetimenull(h, mi, s) IS DISTINCT FROM encodetime(h, mi, s)", "h, mi, s, encodetimenull(h, mi, s)"},
        {"encodetimestamp(2009, 3, 5, h, mi, s) IS DISTINCT FROM CASE WHEN " + valid +
             " THEN DATEADD(h * 3600 + mi * 60 + s SECOND TO TIMESTAMP '2009-03-05 00:00:00') END",
         "h, mi, s, encodetimestamp(2009, 3, 5, h, mi, s)"},
    });
}

TEST(DateConstructionEngine, StrippingComparingAndTheFractionOfASecond) {
    // Pairs a day apart at most, with fractions of a second on both sides.
    const YearBlocks years = {{2, 2}, {1858, 1859}, {1899, 1900}, {2008, 2009}, {9998, 9998}};
    // `a` moves less than or just 5 seconds off `t`; `b` moves by -12, 0 or 12 hours and up to one
    // second more. Years 2 and 9998 rather than 1 and 9999 leave room for these shifts inside the
    // engine's range.
    const std::string cte = days_of_years(
        years, ", DATEADD(MOD(k * 37, 10000) - 5000 MILLISECOND TO t) AS a,"
               " DATEADD(MOD(k * 7, 3) * 43200000 - 43200000 + MOD(k * 13, 2001) - 1000 MILLISECOND TO t) AS b");
    // Equal down to the whole second: EXTRACT returns the seconds with their fraction, so both
    // sides are floored before they are compared.
    auto same_second = [](const char* x, const char* y) {
        return std::string("CAST(") + x + " AS DATE) = CAST(" + y + " AS DATE) AND EXTRACT(HOUR FROM " + x +
               ") = EXTRACT(HOUR FROM " + y + ") AND EXTRACT(MINUTE FROM " + x + ") = EXTRACT(MINUTE FROM " + y +
               ") AND FLOOR(EXTRACT(SECOND FROM " + x + ")) = FLOOR(EXTRACT(SECOND FROM " + y + "))";
    };
    Database& db = shared_database();
    const long long compared = expect_same_in(db, cte, "r", "maxdate(a, b)", "MAXVALUE(a, b)", "1 = 1", false);
    // Checks that the sweep really covered each day of the year blocks; an empty one would pass
    // all comparisons below.
    EXPECT_EQ(compared, days_in_blocks(years));
    expect_same_in(db, cte, "r", "mindate(a, b)", "MINVALUE(a, b)", "1 = 1", false);
    expect_same_in(db, cte, "r", "equaldate(a, b)", "IIF(CAST(a AS DATE) = CAST(b AS DATE), 1, 0)", "1 = 1", false);
    expect_same_in(db, cte, "r", "equaldatetime(a, b)", "IIF(" + same_second("a", "b") + ", 1, 0)", "1 = 1", false);
    expect_same_in(db, cte, "r", "striptime(a)", "CAST(CAST(a AS DATE) AS TIMESTAMP)", "1 = 1", false);
    // The time of day is kept in whole seconds on the fixed date 1899-12-31: 14:15:16.7 becomes
    // 50400 + 900 + 16 = 51316 seconds after its midnight.
    expect_same_in(db, cte, "r", "stripdate(a)",
                   "DATEADD(EXTRACT(HOUR FROM a) * 3600 + EXTRACT(MINUTE FROM a) * 60 + FLOOR(EXTRACT(SECOND FROM a))"
                   " SECOND TO TIMESTAMP '1899-12-31 00:00:00')",
                   "1 = 1", false);
    // The same second on both sides, told apart by the fraction only.
    expect_renderings({
        {"maxdate(TIMESTAMP '2009-03-05 10:00:00.1000', TIMESTAMP '2009-03-05 10:00:00.6000')",
         "2009-03-05 10:00:00.6000"},
        {"mindate(TIMESTAMP '2009-03-05 10:00:00.1000', TIMESTAMP '2009-03-05 10:00:00.6000')",
         "2009-03-05 10:00:00.1000"},
        {"equaldatetime(TIMESTAMP '2009-03-05 10:00:00.1000', TIMESTAMP '2009-03-05 10:00:00.9999')", "1"},
        {"stripdate(TIMESTAMP '2009-03-05 14:15:16.7000')", "1899-12-31 14:15:16.0000"},
        {"encodedate(2009, 2, 31)", "2009-03-03"},
        {"encodedatenull(2009, 2, 31)", "<null>"},
        {"encodetime(24, 0, 0)", "<null>"},
        {"encodedate(10000, 1, 1)", "<null>"},
    });
}
