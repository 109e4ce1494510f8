// Rounding and fixed-point text through the engine: against the engine's own
// FLOOR, TRUNC, SIGN, ABS, MOD, ROUND on exact numerics and NUMERIC text over
// thousands of values, and rows of SQL-made doubles against the exact steps.
#include "support/engine.hpp"
#include "unit/numeric/rounding_model.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using namespace velmo::engine;
namespace model = velmo::test::model;

namespace {

// 20000 rows: `i` 0..999, `j` 0..19, and a signed integer `k` spread over
// +-100000 from them.
const std::string ROWS =
    "WITH RECURSIVE n AS (SELECT 0 AS i FROM rdb$database UNION ALL SELECT i + 1 FROM n WHERE i < 999),"
    " m AS (SELECT 0 AS j FROM rdb$database UNION ALL SELECT j + 1 FROM m WHERE j < 19),"
    " r AS (SELECT i, j, MOD(i * 7919 + j * 104729, 200001) - 100000 AS k FROM n CROSS JOIN m) ";

// Counts the rows of `values` (a SELECT over r giving column x and others)
// where `ours` differs from `theirs`, showing a few.
void expect_same(const std::string& values, const std::string& ours, const std::string& theirs) {
    Database& db = shared_database();
    std::string from = ROWS + ", v AS (" + values + ") ";
    std::string differ = " FROM v WHERE " + ours + " IS DISTINCT FROM " + theirs;
    Value total = db.scalar(from + "SELECT COUNT(*) FROM v");
    EXPECT_EQ(total.integer, 20000);
    Value mismatches = db.scalar(from + "SELECT COUNT(*)" + differ);
    if (mismatches.integer != 0) {
        std::string shown;
        for (const Row& row : db.query(from + "SELECT FIRST 3 x, " + ours + ", " + theirs + differ))
            shown += "\n  x = " + row[0].render() + ": " + row[1].render() + " vs " + row[2].render();
        ADD_FAILURE() << mismatches.integer << " rows where " << ours << " differs from " << theirs << shown;
    }
}

// Eighths (exact halves and quarters) and thousandths, both signs.
const std::string EIGHTHS_AND_THOUSANDTHS =
    "SELECT k, CAST(k AS DOUBLE PRECISION) / IIF(MOD(j, 2) = 0, 8, 1000) AS x FROM r";

std::string hex(double v) {
    char text[40];
    std::snprintf(text, sizeof text, "%a", v);
    return text;
}

}  // namespace

TEST(NumericRoundingEngine, WholeNumbersMatchFloorTruncAndSign) {
    const std::string nearest = "SIGN(x) * FLOOR(ABS(x) + 0.5)";
    expect_same(EIGHTHS_AND_THOUSANDTHS, "zahlrunden(x, 0)", nearest);
    expect_same(EIGHTHS_AND_THOUSANDTHS, "f_round(x)", nearest);
    expect_same(EIGHTHS_AND_THOUSANDTHS, "f_truncate(x)", "TRUNC(x)");
    expect_same(EIGHTHS_AND_THOUSANDTHS, "softround(x, 0)", "IIF(ABS(x) < 1, x, " + nearest + ")");
    // Far beyond 32 bits the integer results are the indefinite value.
    expect_same("SELECT k, k * 1e5 + 2147483648e0 * SIGN(k) AS x FROM r WHERE k <> 0 UNION ALL "
                "SELECT k, 1 AS x FROM r WHERE k = 0",
                "f_truncate(x)", "IIF(x = 1, 1, -2147483648)");
}

TEST(NumericRoundingEngine, HalvesGoToTheEvenNeighbour) {
    // x = k / 2: an odd k lies on a half, whose even neighbour is whichever
    // of (k - 1) / 2 and (k + 1) / 2 is even.
    expect_same("SELECT k, CAST(k AS DOUBLE PRECISION) / 2 AS x FROM r", "roundtoeven(x, 0)",
                "IIF(MOD(k, 2) = 0, k / 2, IIF(MOD((k - 1) / 2, 2) = 0, (k - 1) / 2, (k + 1) / 2))");
    // x = k / 8 at two decimals: 100 x = 25 k / 2, a half for every odd k.
    const std::string even = "IIF(MOD(25 * k, 2) = 0, 25 * k / 2, IIF(MOD((25 * k - 1) / 2, 2) = 0, "
                             "(25 * k - 1) / 2, (25 * k + 1) / 2))";
    expect_same("SELECT k, CAST(k AS DOUBLE PRECISION) / 8 AS x FROM r",
                "CAST(ROUND(roundtoeven(x, 2) * 100, 0) AS BIGINT)", even);
}

TEST(NumericRoundingEngine, StepsAndNegativeDecimalCounts) {
    for (const char* step : {"0.5", "-0.5", "5", "0.25", "-8"})
        expect_same(EIGHTHS_AND_THOUSANDTHS, std::string("roundfloat(x, ") + step + ")",
                    std::string("FLOOR(x / ") + step + " + 0.5) * " + step);
    expect_same(EIGHTHS_AND_THOUSANDTHS, "roundfloat(x, 0)", "0");
    // Negative counts round to tens, hundreds, ... as ROUND does on integers.
    for (int decimals : {-1, -2, -3})
        expect_same("SELECT k, CAST(k AS DOUBLE PRECISION) AS x FROM r",
                    "zahlrunden(x, " + std::to_string(decimals) + ")",
                    "ROUND(k, " + std::to_string(decimals) + ")");
}

TEST(NumericRoundingEngine, DecimalHalvesFollowTheExactSteps) {
    // The nearest doubles to decimal halves such as 2.675, made by the engine
    // and rounded through it, against the exact replay of each step.
    Database& db = shared_database();
    auto rows = db.query(ROWS +
                         "SELECT x, d, zahlrunden(x, d), roundtoeven(x, d), softround(x, d) FROM ("
                         " SELECT IIF(MOD(i, 2) = 0, 1, -1) * CAST(2 * (i * 997 + j * 50021) + 1 AS DOUBLE PRECISION)"
                         "   / (2 * POWER(10, MOD(j, 6))) AS x, MOD(j, 6) AS d FROM r)");
    ASSERT_EQ(rows.size(), 20000u);
    int mismatches = 0;
    for (const Row& row : rows) {
        double x = row[0].real;
        int d = static_cast<int>(row[1].integer);
        double expected[3] = {static_cast<double>(model::zahlrunden(x, d)), model::roundtoeven(x, d),
                              model::softround(x, d)};
        for (int f = 0; f < 3; ++f) {
            if (velmo::test::same(row[2 + f].real, expected[f])) continue;
            if (++mismatches <= 5)
                ADD_FAILURE() << (f == 0 ? "zahlrunden" : f == 1 ? "roundtoeven" : "softround") << "(" << hex(x)
                              << ", " << d << ") gave " << hex(row[2 + f].real) << ", expected " << hex(expected[f]);
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(NumericRoundingEngine, DocumentedValuesAndLimitsThroughSql) {
    Database& db = shared_database();
    struct Case { const char* call; const char* expected; };
    const Case cases[] = {
        {"zahlrunden(2.675, 2) = 2.68", "true"},
        {"zahlrunden(1.005, 2) = 1.0", "true"},
        {"zahlrunden(0.285, 2) = 0.28", "true"},
        // 0.49999999999999994, made exactly (the engine parses that literal as 0.5).
        {"zahlrunden(CAST(9007199254740991 AS DOUBLE PRECISION) / 18014398509481984, 0)", "1"},
        {"zahlrunden(-0.001, 2)", "-0"},
        {"zahlrunden(1, 400)", "1"},
        {"zahlrunden(1, -2147483648)", "0"},
        {"roundtoeven(2.5, 0)", "2"},
        {"roundtoeven(0.375, 2) = 0.38", "true"},
        {"softround(0.004, 2) = 0.004", "true"},
        {"softround(-5.678, 2) = -5.68", "true"},
        {"roundfloat(12.5, 5)", "15"},
        {"roundfloat(-12.5, 5)", "-10"},
        {"f_round(CAST(9007199254740991 AS DOUBLE PRECISION) / 18014398509481984)", "0"},
        {"f_round(2147483647.5)", "-2147483648"},
        {"f_round(-2147483648.4)", "-2147483648"},
        {"f_truncate(3.0e9)", "-2147483648"},
        {"f_truncate(-2147483648.9)", "-2147483648"},
        {"f_truncate(2147483647.9)", "2147483647"},
        {"fixedpoint(2.675, 2)", "2.67"},
        {"fixedpointlang(2.675, 2, '.', '')", "2.68"},
        {"fixedpointlang(-1234.5, 1, '.', ' ')", "-1 234.5"},
        {"fixedpointlang(1234567.891, 2, ',', '.')", "1.234.567,89"},
        {"dollarval(-12.5)", "$-12.50"},
        {"euroval(3)", "3.00 EUR"},
        {"CHAR_LENGTH(fixedpoint(1.5, 100000))", "32765"},
        {"fixedpointlang(1.5, 100000, ',', '')", "<null>"},
        {"fixedpointlang(1234567, 0, ',', RPAD('', 20000, '.'))", "<null>"},
        {"CHAR_LENGTH(fixedpointlang(1234, 0, ',', RPAD('', 20000, '.')))", "20004"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(db.scalar(std::string("SELECT ") + c.call + " FROM rdb$database").render(), c.expected) << c.call;
    // Separator bytes pass unchanged (here the Latin-1 no-break space).
    EXPECT_EQ(db.scalar("SELECT fixedpointlang(-1234567.25, 2, ',', " + text_literal("\xA0") + ") FROM rdb$database")
                  .render(),
              "-1\xA0" "234\xA0" "567,25");
}

TEST(NumericRoundingEngine, InfiniteResultsAreEngineErrors) {
    // The nearest multiple of 1e308, or of 10^308, is past the double range.
    Database& db = shared_database();
    for (const char* call : {"roundfloat(1.7e308, 1e308)", "zahlrunden(1.7e308, -308)"}) {
        try {
            Value v = db.scalar(std::string("SELECT ") + call + " FROM rdb$database");
            ADD_FAILURE() << call << " gave " << v.render();
        } catch (const EngineError& error) {
            EXPECT_NE(std::string(error.what()).find("Floating point overflow in result from UDF"), std::string::npos)
                << call << ": " << error.what();
        }
    }
}

TEST(NumericRoundingEngine, CurrencyTextMatchesNumericText) {
    // k / 4 has at most two decimals, so NUMERIC arithmetic gives the text.
    const std::string values = "SELECT k, CAST(k AS DOUBLE PRECISION) / 4 AS x, "
                               "CAST(CAST(k AS NUMERIC(18, 2)) / 4 AS VARCHAR(40)) AS t FROM r";
    expect_same(values, "fixedpoint(x, 2)", "t");
    expect_same(values, "dollarval(x)", "'$' || t");
    expect_same(values, "euroval(x)", "t || ' EUR'");
    expect_same(values, "fixedpointlang(x, 2, '.', '')", "t");
    expect_same(values, "fixedpointlang(x, 2, ',', '')", "REPLACE(t, '.', ',')");
}
