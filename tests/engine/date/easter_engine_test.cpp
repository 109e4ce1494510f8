// Easter Sunday of every year from 1583 to 9999 against the anonymous
// Gregorian computus written in SQL, and the feasts against DATEADD.
#include "day_sweep.hpp"
#include "support/sweeps.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace velmo::engine;

namespace {

// The last year a timestamp holds.
constexpr int LAST_YEAR = 9999;

// Rows y = 1583..LAST_YEAR with the computus's Easter Sunday as `easter`.
std::string computus() {
    // Both recursions stay below the engine's limit of 1024 levels, so two short series are
    // crossed, and i * 9 + j with j from 0 to 8 yields each year once. Divisions are integer
    // divisions, and the 32 in l keeps its dividend from going negative. z holds month and day
    // together. For 2009, a = 14, b = 20, c = 9, h = 20, l = 1 and z = 135, so the month is 135 /
    // 31 = 4, and 135 mod 31 = 11 days after 1 April is 12 April.
    return "WITH RECURSIVE n AS (SELECT 0 AS i FROM rdb$database UNION ALL SELECT i + 1 FROM n WHERE i < 999),"
           " m AS (SELECT 0 AS j FROM rdb$database UNION ALL SELECT j + 1 FROM m WHERE j < 8),"
           " y0 AS (SELECT 1583 + i * 9 + j AS y FROM n CROSS JOIN m WHERE 1583 + i * 9 + j <= " +
           std::to_string(LAST_YEAR) + "),"
           " g1 AS (SELECT y, MOD(y, 19) AS a, y / 100 AS b, MOD(y, 100) AS c FROM y0),"
           " g2 AS (SELECT y, a, b, c, b / 4 AS d, MOD(b, 4) AS e, (b + 8) / 25 AS f FROM g1),"
           " g3 AS (SELECT y, a, c, e, MOD(19 * a + b - d - (b - f + 1) / 3 + 15, 30) AS h FROM g2),"
           " g4 AS (SELECT y, a, h, MOD(32 + 2 * e + 2 * (c / 4) - h - MOD(c, 4), 7) AS l FROM g3),"
           " g5 AS (SELECT y, h + l - 7 * ((a + 11 * h + 22 * l) / 451) + 114 AS z FROM g4),"
           " r AS (SELECT y, DATEADD(MOD(z, 31) DAY TO CAST(y || '-' || (z / 31) || '-01' AS TIMESTAMP)) AS easter"
           "   FROM g5) ";
}

}  // namespace

TEST(DateEasterEngine, EveryYearTo9999AgreesWithTheAnonymousComputus) {
    // IS DISTINCT FROM also counts a NULL result as a mismatch. The weekday check with <> would
    // let a NULL through, so it relies on the first check for that.
    expect_no_mismatch(computus(), LAST_YEAR - 1583 + 1, {
        {"osterdatum(y) IS DISTINCT FROM easter", "y, osterdatum(y), easter"},
        {"EXTRACT(WEEKDAY FROM osterdatum(y)) <> 0", "y, osterdatum(y)"},
    });
}

TEST(DateEasterEngine, FeastsLieTheirDaysFromEaster) {
    // The names are used as SQL function names. Easter is a Sunday, so an offset fixes the weekday
    // too: 39 = 5 * 7 + 4 is a Thursday.
    const struct { const char* name; int offset; } feasts[] = {
        {"weiberfastnacht", -52}, {"rosenmontag", -48}, {"karnevalsdienstag", -47}, {"aschermittwoch", -46},
        {"palmsonntag", -7}, {"gruendonnerstag", -3}, {"karfreitag", -2}, {"ostersamstag", -1},
        {"ostermontag", 1}, {"himmelfahrt", 39}, {"pfingstsonntag", 49}, {"pfingstmontag", 50},
        {"fronleichnam", 60},
    };
    std::vector<Check> checks;
    for (const auto& f : feasts) {
        const std::string call = std::string(f.name) + "(y)";
        checks.push_back({call + " IS DISTINCT FROM DATEADD(" + std::to_string(f.offset) + " DAY TO easter)",
                          "y, " + call + ", easter"});
    }
    expect_no_mismatch(computus(), LAST_YEAR - 1583 + 1, checks);
}

TEST(DateEasterEngine, TwoDigitYearsAndTheEdges) {
    // 81-99 are 1981-1999, 80 and below (negative too) 2080 and below.
    const std::string cte = computus();
    Database& db = shared_database();
    // The arguments run from 81 to 99 here and from -80 to 80 in the next call; the row counts
    // prove that neither range was empty or cut short.
    EXPECT_EQ(expect_same_in(db, cte, "r", "osterdatum(y - 1900)", "easter", "y BETWEEN 1981 AND 1999", false), 19);
    EXPECT_EQ(expect_same_in(db, cte, "r", "osterdatum(y - 2000)", "easter", "y BETWEEN 1920 AND 2080", false), 161);
    // Easter 9999 plus 60 days is still inside the last year, while -2000 would lead to year 0,
    // which a timestamp can't hold.
    expect_renderings({
        {"osterdatum(100)", "0100-04-22 00:00:00.0000"},
        {"osterdatum(9999)", "9999-03-28 00:00:00.0000"},
        {"fronleichnam(9999)", "9999-05-27 00:00:00.0000"},
        {"osterdatum(10000)", "<null>"},
        {"osterdatum(-2000)", "<null>"},
        {"osterdatum(NULL)", "<null>"},
    });
}
