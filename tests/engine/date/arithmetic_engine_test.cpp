// The date arithmetic against the engine's own DATEADD over thousands of
// whole-second moments from 1600 to 2400.
#include "support/sweeps.hpp"

#include <gtest/gtest.h>

using namespace velmo::engine;

namespace {

// 20000 moments spread over 1600-2400 with varied times of day, each with a
// signed amount `k` that the unit scales (`spread` is the amount's range).
std::string moments(long spread) {
    return rows("DATEADD(MOD(i * 7919 + j * 104729, 86400) SECOND TO"
                " DATEADD(i * 292 + j * 13 + MOD(i, 11) DAY TO TIMESTAMP '1600-01-01 00:00:00')) AS t,"
                " MOD(i * 7933 + j * 1013, " + std::to_string(2 * spread + 1) + ") - " + std::to_string(spread) + " AS k",
                20);
}

void expect_same(long spread, const std::string& ours, const std::string& theirs) {
    EXPECT_EQ(velmo::engine::expect_same(moments(spread), ours, theirs), 20000);
}

// Calendar steps built from the engine's calendar: move the first of the
// month (which never clamps), then take the day, capped at the target
// month's length. DATEADD itself moves 29 February of a leap year to the
// target month's end when the step reaches into a later year, which velmo
// deliberately does not do.
std::string step(const std::string& t, const std::string& amount, const char* unit) {
    std::string first = "DATEADD(1 - EXTRACT(DAY FROM " + t + ") DAY TO " + t + ")";
    std::string target = "DATEADD(" + amount + " " + unit + " TO " + first + ")";
    std::string length = "EXTRACT(DAY FROM DATEADD(-1 DAY TO DATEADD(1 MONTH TO " + target + ")))";
    return "DATEADD(MINVALUE(EXTRACT(DAY FROM " + t + "), " + length + ") - 1 DAY TO " + target + ")";
}

}  // namespace

TEST(DateArithmeticEngine, ClockUnitsMatchDateadd) {
    expect_same(3000, "addday(t, k)", "DATEADD(k DAY TO t)");
    expect_same(3000, "addweek(t, k)", "DATEADD(k WEEK TO t)");
    expect_same(500000, "addhour(t, k)", "DATEADD(k HOUR TO t)");
    expect_same(30000000, "addminute(t, k)", "DATEADD(k MINUTE TO t)");
    expect_same(2000000000, "addsecond(t, k)", "DATEADD(k SECOND TO t)");
}

TEST(DateArithmeticEngine, CalendarUnitsMatchDateadd) {
    expect_same(1500, "addmonth(t, k)", step("t", "k", "MONTH"));
    // Where the day fits the target month, DATEADD agrees directly.
    expect_same(1500, "addmonth(t, k)",
                "IIF(EXTRACT(DAY FROM t) <= 28, DATEADD(k MONTH TO t), " + step("t", "k", "MONTH") + ")");
    // incdate: months, then years with 29 February clamped to 28, then days.
    std::string calendar = step(step("t", "MOD(k, 37)", "MONTH"), "MOD(k, 5)", "YEAR");
    expect_same(1000, "incdate(t, k, MOD(k, 37), MOD(k, 5))", "DATEADD(k DAY TO " + calendar + ")");
    expect_same(1000, "incdatetime(t, MOD(k, 11), MOD(k, 37), MOD(k, 5), k, -k, 3 * k)",
                "DATEADD(3 * k SECOND TO DATEADD(-k MINUTE TO DATEADD(k HOUR TO DATEADD(MOD(k, 11) DAY TO " +
                    calendar + "))))");
}

TEST(DateArithmeticEngine, AddyearMovesALost29FebruaryTo1March) {
    // DATEADD clamps to 28 February; addyear goes on to 1 March instead.
    expect_same(200, "addyear(t, k)",
                "IIF(EXTRACT(MONTH FROM t) = 2 AND EXTRACT(DAY FROM t) = 29"
                "    AND EXTRACT(DAY FROM DATEADD(k YEAR TO t)) = 28,"
                "  DATEADD(1 DAY TO DATEADD(k YEAR TO t)), DATEADD(k YEAR TO t))");
    Database& db = shared_database();
    EXPECT_EQ(db.scalar("SELECT addyear(TIMESTAMP '2008-02-29 10:00:00', 1) FROM rdb$database").render(),
              "2009-03-01 10:00:00.0000");
    EXPECT_EQ(db.scalar("SELECT addyear(TIMESTAMP '2008-02-29 10:00:00', -4) FROM rdb$database").render(),
              "2004-02-29 10:00:00.0000");
}

TEST(DateArithmeticEngine, ResultsBeyondTheEnginesYearsAreNull) {
    expect_renderings({
        {"addday(TIMESTAMP '9999-12-31 23:59:59', 1)", "<null>"},
        {"addsecond(TIMESTAMP '0001-01-01 00:00:00', -1)", "<null>"},
        {"addmonth(TIMESTAMP '9999-12-01 00:00:00', 1)", "<null>"},
        {"addyear(TIMESTAMP '2000-01-01 00:00:00', 2147483647)", "<null>"},
        {"addday(TIMESTAMP '2000-01-01 00:00:00', 100000)", "2273-10-16 00:00:00.0000"},
        {"addhour(TIMESTAMP '2000-01-01 00:00:00.5', 1000000)", "2114-01-29 16:00:00.0000"},
    });
}
