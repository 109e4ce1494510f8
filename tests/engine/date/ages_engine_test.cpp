// Ages and differences against the engine's own DATEDIFF, EXTRACT and
// DATEADD over thousands of whole-second moments from 1600 to 2400.
#include "support/engine.hpp"

#include <gtest/gtest.h>

using namespace velmo::engine;

namespace {

// 20000 rows: `a` and `b` spread independently over 1600-2400 (far pairs),
// `c` within about 30 years of `a` at scales from seconds to years (near
// pairs), `k` a small signed number, all with varied times of day.
const std::string pairs =
    "WITH RECURSIVE n AS (SELECT 0 AS i FROM rdb$database UNION ALL SELECT i + 1 FROM n WHERE i < 999),"
    " m AS (SELECT 0 AS j FROM rdb$database UNION ALL SELECT j + 1 FROM m WHERE j < 19),"
    " q AS (SELECT i, j,"
    "   DATEADD(MOD(i * 7919 + j * 104729, 86400) SECOND TO"
    "     DATEADD(i * 292 + j * 13 + MOD(i, 11) DAY TO TIMESTAMP '1600-01-01 00:00:00')) AS a,"
    "   DATEADD(MOD(i * 104723 + j * 7907, 86400) SECOND TO"
    "     DATEADD(MOD(i * 7877 + j * 31193, 292200) DAY TO TIMESTAMP '1600-01-01 00:00:00')) AS b,"
    "   (MOD(i * 7933 + j * 1013, 20001) - 10000) *"
    "     CASE MOD(j, 4) WHEN 0 THEN 1 WHEN 1 THEN 61 WHEN 2 THEN 3607 ELSE 100003 END AS d,"
    "   MOD(i * 31 + j * 17, 4001) - 2000 AS k"
    "   FROM n CROSS JOIN m),"
    " s AS (SELECT i, j, a, b, DATEADD(d SECOND TO a) AS c, k FROM q) ";

// Counts the rows where `ours` and `theirs` differ and shows a few of them.
void expect_same(const std::string& ours, const std::string& theirs) {
    Database& db = shared_database();
    // Both queries below share this clause, so the sample shows rows that were counted. IS
    // DISTINCT FROM treats two NULLs as equal and NULL against a value as a difference; with <>
    // such a row would drop out unnoticed.
    std::string differ = " FROM s WHERE " + ours + " IS DISTINCT FROM " + theirs;
    Value mismatches = db.scalar(pairs + "SELECT COUNT(*)" + differ);
    if (mismatches.integer != 0) {
        std::string shown;
        for (const Row& r : db.query(pairs + "SELECT FIRST 3 a, b, c, " + ours + ", " + theirs + differ))
            shown += "\n  a " + r[0].render() + ", b " + r[1].render() + ", c " + r[2].render() + ": " +
                     r[3].render() + " vs " + r[4].render();
        // A non-fatal failure: the caller goes on to its next comparison, so one run reports each
        // pair of expressions that differs.
        ADD_FAILURE() << mismatches.integer << " rows where " << ours << " differs from " << theirs << shown;
    }
}

// Evaluates one expression on the single row of rdb$database and returns it as text; a NULL comes
// back as "<null>".
std::string scalar(const std::string& expr) {
    return shared_database().scalar("SELECT " + expr + " FROM rdb$database").render();
}

}  // namespace

// Guards the other tests against a one-sided sweep: of 1000 * 20 rows, between a fifth and four
// fifths must have `a` before both `b` and `c`, so that forward and backward differences are both
// well represented.
TEST(DateAgesEngine, SweepHasTheIntendedSpread) {
    Value rows = shared_database().scalar(pairs + "SELECT COUNT(*) FROM s WHERE a < b AND a < c");
    Value all = shared_database().scalar(pairs + "SELECT COUNT(*) FROM s");
    EXPECT_EQ(all.integer, 20000);
    EXPECT_GT(rows.integer, 4000);
    EXPECT_LT(rows.integer, 16000);
}

TEST(DateAgesEngine, CalendarUnitsMatchDatediff) {
    for (const char* to : {"b", "c"}) {
        std::string t = to;
        expect_same("ageindays(a, " + t + ")", "DATEDIFF(DAY FROM a TO " + t + ")");
        expect_same("ageinweeksiso(a, " + t + ")", "DATEDIFF(WEEK FROM a TO " + t + ")");
        expect_same("ageinmonths(a, " + t + ")", "DATEDIFF(MONTH FROM a TO " + t + ")");
        expect_same("ageinyears(a, " + t + ")", "DATEDIFF(YEAR FROM a TO " + t + ")");
    }
    // Day 0 is 1900-01-01 itself, so 1899-12-31 gives -1 and most of the sweep before 1900 is
    // negative. The cast drops the time of day.
    expect_same("dtime(a)", "DATEDIFF(DAY FROM DATE '1900-01-01' TO CAST(a AS DATE))");
}

TEST(DateAgesEngine, CalendarWeeksCountTheSundaysBetween) {
    // Each side steps back to the Sunday that opens its week (weekday 0).
    auto sunday = [](const std::string& t) {
        // For Wednesday 2009-03-04 the weekday is 3, which leads back to Sunday 2009-03-01; a
        // Sunday stays where it is.
        return "DATEADD(-EXTRACT(WEEKDAY FROM " + t + ") DAY TO CAST(" + t + " AS DATE))";
    };
    // Both ends are Sundays, so the day count is a multiple of 7 and the integer division is exact
    // in either direction. Saturday 2009-03-07 to Sunday 2009-03-08 is one day but counts as one
    // week.
    expect_same("ageinweeks(a, b)", "DATEDIFF(DAY FROM " + sunday("a") + " TO " + sunday("b") + ") / 7");
    expect_same("ageinweeks(a, c)", "DATEDIFF(DAY FROM " + sunday("a") + " TO " + sunday("c") + ") / 7");
}

TEST(DateAgesEngine, SecondsMatchDatediffAndBeyond32BitsAreNull) {
    // `c` lies at most 10000 * 100003 = 1000030000 seconds from `a`, which fits 32 bits, so no
    // NULL is expected here.
    expect_same("ageinseconds(a, c)", "DATEDIFF(SECOND FROM a TO c)");
    // Far pairs mostly lie more than 68 years apart.
    expect_same("ageinseconds(a, b)",
                "IIF(ABS(DATEDIFF(SECOND FROM a TO b)) <= 2147483647, DATEDIFF(SECOND FROM a TO b), NULL)");
    // Minutes over 800 years come to about 421 million, so the far pairs that are NULL in seconds
    // still have a value here.
    expect_same("ageinminutes(a, b)", "DATEDIFF(SECOND FROM a TO b) / 60");
}

TEST(DateAgesEngine, HoursAndMinutesTruncateElapsedTimeWhereDatediffCountsBoundaries) {
    // Elapsed whole hours and minutes, truncated toward zero.
    expect_same("ageinhours(a, c)", "DATEDIFF(SECOND FROM a TO c) / 3600");
    expect_same("ageinminutes(a, c)", "DATEDIFF(SECOND FROM a TO c) / 60");
    // DATEDIFF zeroes the lower fields first: it counts one more hour when the
    // later moment's minutes and seconds lie before the earlier one's.
    const std::string within_hour_a = "(EXTRACT(MINUTE FROM a) * 60 + EXTRACT(SECOND FROM a))";
    // The position inside the hour, in seconds: 0 at the full hour, 3599 one second before the
    // next.
    const std::string within_hour_c = "(EXTRACT(MINUTE FROM c) * 60 + EXTRACT(SECOND FROM c))";
    // The correction takes one step back toward zero. From 10:59:59 to 11:00:00 DATEDIFF gives 1
    // and 0 < 3599, so 1 - 1 = 0; from 10:30:00 back to 09:45:00 it gives -1 and 2700 > 1800, so
    // -1 + 1 = 0.
    expect_same("ageinhours(a, c)",
                "DATEDIFF(HOUR FROM a TO c) - IIF(c >= a, IIF(" + within_hour_c + " < " + within_hour_a +
                    ", 1, 0), IIF(" + within_hour_c + " > " + within_hour_a + ", -1, 0))");
    // The same correction one unit lower, where the seconds field alone decides: 10:00:59 to
    // 10:01:00 crosses a minute boundary in one second, 1 - 1 = 0.
    expect_same("ageinminutes(a, c)",
                "DATEDIFF(MINUTE FROM a TO c) - IIF(c >= a, IIF(EXTRACT(SECOND FROM c) < EXTRACT(SECOND FROM a), 1, 0),"
                " IIF(EXTRACT(SECOND FROM c) > EXTRACT(SECOND FROM a), -1, 0))");
    // The two counts really do part ways on a good share of the rows.
    Value parted = shared_database().scalar(pairs + "SELECT COUNT(*) FROM s WHERE ageinhours(a, c) <> DATEDIFF(HOUR FROM a TO c)");
    // If the two counts hardly ever differed, the correction terms above would be close to
    // untested.
    EXPECT_GT(parted.integer, 1000);

    struct Case { const char* from; const char* to; const char* hours; const char* datediff; };
    for (Case c : {Case{"2009-01-01 10:59:59", "2009-01-01 11:00:00", "0", "1"},
                   Case{"2009-01-01 11:00:00", "2009-01-01 10:59:59", "0", "-1"},
                   Case{"2009-01-01 10:30:00", "2009-01-01 09:00:00", "-1", "-1"},
                   Case{"2009-01-01 10:30:00", "2009-01-01 09:45:00", "0", "-1"},
                   Case{"2009-01-01 10:00:00", "2009-01-01 11:59:59", "1", "1"}}) {
        std::string args = std::string("TIMESTAMP '") + c.from + "', TIMESTAMP '" + c.to + "'";
        EXPECT_EQ(scalar("ageinhours(" + args + ")"), c.hours) << args;
        // Pins the engine's boundary count as well, since the corrections above are built on it.
        EXPECT_EQ(scalar("DATEDIFF(HOUR FROM TIMESTAMP '" + std::string(c.from) + "' TO TIMESTAMP '" + c.to + "')"),
                  c.datediff)
            << args;
    }
}

TEST(DateAgesEngine, DerivedMembersFollowThePlainAge) {
    const std::string d = "DATEDIFF(DAY FROM a TO b)";
    // A difference of 0 days stays 0; only a negative one becomes NULL.
    expect_same("ageindaysnull(a, b)", "IIF(" + d + " < 0, NULL, " + d + ")");
    expect_same("daysbetween(a, b)", "ABS(" + d + ")");
    // Bounds vary per row; the upper bound is switched on in half the rows.
    const std::string upper_on = "MOD(i, 2)", lower = "k * 50", upper = "k * 50 + 40000";
    // Each bound is followed by its switch in the argument list. With k = 10 the bounds are 500
    // and 40500: -3 days give 500, while 50000 days give 40500 for odd i and stay 50000 for even
    // i. The upper bound is always 40000 above the lower, so the two never cross.
    const std::string bounded = "IIF(" + d + " < " + lower + ", " + lower + ", IIF(" + upper_on + " = 1 AND " + d +
                                " > " + upper + ", " + upper + ", " + d + "))";
    expect_same("ageindaysthreshold(a, b, " + lower + ", 1, " + upper + ", " + upper_on + ")", bounded);
    // The sign is tested after the bounds are applied. With k = 0 an age of -5 is lifted to 0 and
    // kept; with k = -10 the lower bound is -500, so -5 stays negative and becomes NULL.
    expect_same("ageindaysthresholdnull(a, b, " + lower + ", 1, " + upper + ", " + upper_on + ")",
                "IIF(" + bounded + " < 0, NULL, " + bounded + ")");
    expect_same("yearsbetween(a, b)", "ABS(DATEDIFF(YEAR FROM a TO b))");
    expect_same("weeksbetweeniso(a, c)", "ABS(DATEDIFF(WEEK FROM a TO c))");
    // Rows at the scales of 1 and 61 seconds stay within these bounds (at most 610000), and the
    // two coarser scales reach far past them, so both the clamped and the untouched case occur.
    expect_same("ageinsecondsthreshold(a, c, -1000000, 1, 1000000, 1)",
                "MAXVALUE(-1000000, MINVALUE(1000000, DATEDIFF(SECOND FROM a TO c)))");
}

TEST(DateAgesEngine, ZeitdifferenzIsTheFractionalDifference) {
    // The end moment is the first argument, the reverse of the age functions: the result is `c`
    // minus `a`.
    expect_same("zeitdifferenz(c, a, 's')", "CAST(DATEDIFF(SECOND FROM a TO c) AS DOUBLE PRECISION)");
    // Extended precision may round the last bit differently from one division.
    for (auto [unit, per] : {std::pair{"t", "86400e0"}, {"h", "3600e0"}, {"m", "60e0"}}) {
        // The divisors are written with e0 to force a double precision division; an integer one
        // would lose the fraction.
        std::string exact = "DATEDIFF(SECOND FROM a TO c) / " + std::string(per);
        // The tolerance is relative, so equal moments must give exactly 0. A NULL result makes the
        // comparison unknown, falls to the 1 branch and is reported as a mismatch.
        expect_same("IIF(ABS(zeitdifferenz(c, a, '" + std::string(unit) + "') - " + exact + ") <= ABS(" + exact +
                        ") * 1e-15, 0, 1)",
                    "0");
    }
    EXPECT_EQ(scalar("zeitdifferenz(TIMESTAMP '2009-01-02 12:00:00', TIMESTAMP '2009-01-01 00:00:00', 'h')"), "36");
    // The unit must match as a whole: 'hh' is not taken for 'h', and the answer is 0 rather than
    // NULL.
    EXPECT_EQ(scalar("zeitdifferenz(TIMESTAMP '2009-01-02 12:00:00', TIMESTAMP '2009-01-01 00:00:00', 'hh')"), "0");
    EXPECT_EQ(scalar("zeitdifferenz(TIMESTAMP '2009-01-02 12:00:00', TIMESTAMP '2009-01-01 00:00:00', '')"), "0");
}

// Brute force: one row per calendar day of each range, weekdays by EXTRACT.
TEST(DateAgesEngine, WeekdayCountsMatchADayByDayCount) {
    // The join yields a row for both end days, so even a range within one day has one row. Ranges
    // span up to 400 days either way, within the 1000 numbers of n. `w` runs from 0 to 8: 7 stands
    // for Sunday, which EXTRACT calls 0, and 0 and 8 name no weekday and must count 0.
    const std::string ranges =
        "WITH RECURSIVE n AS (SELECT 0 AS i FROM rdb$database UNION ALL SELECT i + 1 FROM n WHERE i < 999),"
        " r AS (SELECT i AS id,"
        "   DATEADD(MOD(i * 7919, 86400) SECOND TO DATEADD(i * 292 DAY TO TIMESTAMP '1600-01-01 00:00:00')) AS a,"
        "   DATEADD(MOD(i * 104723, 86400) SECOND TO"
        "     DATEADD(i * 292 + MOD(i * 37, 801) - 400 DAY TO TIMESTAMP '1600-01-01 00:00:00')) AS b,"
        "   MOD(i, 9) AS w FROM n),"
        " g AS (SELECT id, a, b, w,"
        "   SUM(IIF(w BETWEEN 1 AND 7 AND EXTRACT(WEEKDAY FROM DATEADD(n.i DAY TO MINVALUE(a, b))) = MOD(w, 7), 1, 0))"
        "     AS brute,"
        "   SUM(IIF(EXTRACT(WEEKDAY FROM DATEADD(n.i DAY TO MINVALUE(a, b))) = 6, 1, 0)) AS saturdays,"
        "   SUM(IIF(EXTRACT(WEEKDAY FROM DATEADD(n.i DAY TO MINVALUE(a, b))) = 0, 1, 0)) AS sundays,"
        "   DATEDIFF(DAY FROM a TO b) AS days"
        "   FROM r JOIN n ON n.i <= ABS(DATEDIFF(DAY FROM a TO b)) GROUP BY id, a, b, w) ";
    Database& db = shared_database();
    EXPECT_EQ(db.scalar(ranges + "SELECT COUNT(*) FROM g").integer, 1000);
    // The brute count starts from the earlier moment, so swapping the arguments must not change
    // the result.
    for (const char* order : {"a, b", "b, a"}) {
        std::string differ = std::string(" FROM g WHERE countweekdays(") + order + ", w) IS DISTINCT FROM brute";
        Value mismatches = db.scalar(ranges + "SELECT COUNT(*)" + differ);
        EXPECT_EQ(mismatches.integer, 0) << order;
    }
    // Saturdays and Sundays left out (67: Sundays first, then Saturdays), each
    // count taken toward zero as the running value stands before it.
    const std::string after_sundays = "IIF(days > 0, days - sundays, days + sundays)";
    // Monday 2009-01-05 to Monday 2009-01-12: 7 days, less one Sunday is 6, less one Saturday is
    // 5. Saturday to the next day shows the running sign: 1 - 1 = 0, which is no longer positive,
    // so the Saturday is added and the result is 1.
    const std::string after_both = "IIF(" + after_sundays + " > 0, " + after_sundays + " - saturdays, " +
                                   after_sundays + " + saturdays)";
    Value bad = db.scalar(ranges + "SELECT COUNT(*) FROM g WHERE ageinworkingdays(a, b, 67) IS DISTINCT FROM " +
                          after_both + " OR workingdaysbetween(b, a, 67) IS DISTINCT FROM ABS(" + after_both + ")");
    EXPECT_EQ(bad.integer, 0);
}

// "Before" refers to the argument order. The bounds act on the count that is left once the
// weekdays are taken out: 7 days shrink to 5, which an upper bound of 3 cuts to 3 and a lower
// bound of 6 raises to 6. With both switches at 0 the bounds are ignored.
TEST(DateAgesEngine, WorkingDayBoundsComeBeforeTheExcludedWeekdays) {
    const std::string span = "TIMESTAMP '2009-01-05 08:00:00', TIMESTAMP '2009-01-12 17:00:00'";
    EXPECT_EQ(scalar("ageinworkingdays(" + span + ", 67)"), "5");
    EXPECT_EQ(scalar("ageinworkingdaysthreshold(" + span + ", 0, 0, 3, 1, 67)"), "3");
    EXPECT_EQ(scalar("ageinworkingdaysthreshold(" + span + ", 6, 1, 0, 0, 67)"), "6");
    EXPECT_EQ(scalar("ageinworkingdaysthreshold(" + span + ", 0, 0, 0, 0, 0)"), "7");
    EXPECT_EQ(scalar("ageinworkingdaysthreshold(" + span + ", 0, 0, 0, 0, NULL)"), "<null>");
}
