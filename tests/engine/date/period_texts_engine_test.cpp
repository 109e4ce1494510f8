// Period texts against the engine's own integer arithmetic and text
// building.
#include "support/sweeps.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace velmo::engine;

namespace {

// The period text of the BIGINT expression v, built in SQL; NULL outside
// 32 bits.
std::string period_text(const std::string& v) {
    const std::string a = "ABS(" + v + ")";
    // IIF of '0' and '' is a CHAR(1), so the empty side needs its TRIM.
    auto two = [](const std::string& e) { return "TRIM(IIF((" + e + ") < 10, '0', '')) || (" + e + ")"; };
    return "CASE WHEN " + v + " BETWEEN -2147483648 AND 2147483647 THEN TRIM(IIF(" + v + " < 0, '-', '')) || IIF(" + a +
           " >= 86400, " + two(a + " / 86400") + " || ':', '') || " + two("MOD(" + a + ", 86400) / 3600") +
           " || ':' || " + two("MOD(" + a + ", 3600) / 60") + " || ':' || " + two("MOD(" + a + ", 60)") + " END";
}

}  // namespace

TEST(DatePeriodTextsEngine, WrittenReadAddedAndSubtracted) {
    // Values spread over the whole 32-bit range, and small ones.
    const std::string cte = rows("CAST(i AS BIGINT) * 4294967 - 2147483648 + j * 1234567 AS x,"
                                 " CAST(MOD(i * 7919 + j * 31, 200001) AS BIGINT) - 100000 AS y", 3);
    Database& db = shared_database();
    expect_same_in(db, cte, "r", "seconds2period(x)", period_text("x"), "x BETWEEN -2147483648 AND 2147483647", true);
    expect_same_in(db, cte, "r", "seconds2period(y)", period_text("y"), "1 = 1", true);
    expect_same_in(db, cte, "r", "period2seconds(seconds2period(x))", "x", "x BETWEEN -2147483648 AND 2147483647",
                   false);
    expect_same_in(db, cte, "r", "addperiod(seconds2period(x), seconds2period(y))", period_text("x + y"),
                   "x BETWEEN -2147483648 AND 2147483647", true);
    expect_same_in(db, cte, "r", "subperiod(seconds2period(x), seconds2period(y))", period_text("x - y"),
                   "x BETWEEN -2147483648 AND 2147483647", true);
    // Fields without upper limits, days or not.
    const std::string fields = rows("MOD(i, 30) AS d, MOD(i * 7, 100) AS h, MOD(i * 13 + j, 200) AS mi,"
                                    " MOD(i * 17 + j * 5, 5000) AS s", 2);
    expect_same_in(db, fields, "r", "period2seconds(h || ':' || mi || ':' || s)", "h * 3600 + mi * 60 + s", "1 = 1",
                   false);
    expect_same_in(db, fields, "r", "period2seconds('-' || d || ':' || h || ':' || mi || ':' || s || ' h')",
                   "-(d * 86400 + h * 3600 + mi * 60 + s)", "1 = 1", false);
    expect_renderings({
        {"seconds2period(-2147483648)", "-24855:03:14:08"},
        {"seconds2period(90061)", "01:01:01:01"},
        {"period2seconds('1:-5:00')", "<null>"},
        {"period2seconds('1:00')", "<null>"},
        {"period2seconds('99999999999:00:00')", "<null>"},
        {"period2seconds('-596523:14:08')", "-2147483648"},
        {"addperiod('596523:14:07', '0:0:1')", "<null>"},
        {"subperiod('01:00:00', '02:30:00')", "-01:30:00"},
        {"addperiod(NULL, '01:00:00')", "<null>"},
    });
}
