// Rounding and fixed-point text through the engine: against the engine's own
// FLOOR, TRUNC, SIGN, ABS, MOD, ROUND on exact numerics and NUMERIC text over
// thousands of values, and rows of SQL-made doubles against the exact steps.
#include "support/sweeps.hpp"
#include "unit/numeric/rounding_model.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using namespace velmo::engine;
namespace model = velmo::test::model;

namespace {

// A signed integer spread over +-100000 by the row numbers i and j.
const std::string K = "(MOD(i * 7919 + j * 104729, 200001) - 100000)";

// 20000 rows of k = K and x = `x` (an expression over K, i and j).
std::string values(const std::string& x) { return rows(K + " AS k, " + x + " AS x", 20); }

// Every one of the 20000 rows agrees.
void expect_all(const std::string& cte, const std::string& ours, const std::string& theirs) {
    EXPECT_EQ(velmo::engine::expect_same(cte, ours, theirs), 20000);
}

// Eighths (exact halves and quarters) and thousandths, both signs.
const std::string EIGHTHS_AND_THOUSANDTHS = values("CAST(" + K + " AS DOUBLE PRECISION) / IIF(MOD(j, 2) = 0, 8, 1000)");

std::string hex(double v) {
    char text[40];
    std::snprintf(text, sizeof text, "%a", v);
    return text;
}

}  // namespace

TEST(NumericRoundingEngine, WholeNumbersMatchFloorTruncAndSign) {
    const std::string nearest = "SIGN(x) * FLOOR(ABS(x) + 0.5)";
    expect_all(EIGHTHS_AND_THOUSANDTHS, "zahlrunden(x, 0)", nearest);
    expect_all(EIGHTHS_AND_THOUSANDTHS, "f_round(x)", nearest);
    expect_all(EIGHTHS_AND_THOUSANDTHS, "f_truncate(x)", "TRUNC(x)");
    expect_all(EIGHTHS_AND_THOUSANDTHS, "softround(x, 0)", "IIF(ABS(x) < 1, x, " + nearest + ")");
    // Beyond 32 bits the integer results are the indefinite value.
    const std::string beyond = values(K + " * 1e5 + 2147483648e0 * SIGN(" + K + ")");
    EXPECT_GT(velmo::engine::expect_same(beyond, "f_truncate(x)", "-2147483648", "k <> 0"), 19000);
    EXPECT_GT(velmo::engine::expect_same(beyond, "f_round(x)", "-2147483648", "k <> 0"), 19000);
}

TEST(NumericRoundingEngine, HalvesGoToTheEvenNeighbour) {
    // x = k / 2: an odd k lies on a half, whose even neighbour is whichever
    // of (k - 1) / 2 and (k + 1) / 2 is even.
    expect_all(values("CAST(" + K + " AS DOUBLE PRECISION) / 2"), "roundtoeven(x, 0)",
               "IIF(MOD(k, 2) = 0, k / 2, IIF(MOD((k - 1) / 2, 2) = 0, (k - 1) / 2, (k + 1) / 2))");
    // x = k / 8 at two decimals: 100 x = 25 k / 2, a half for every odd k.
    const std::string even = "IIF(MOD(25 * k, 2) = 0, 25 * k / 2, IIF(MOD((25 * k - 1) / 2, 2) = 0, "
                             "(25 * k - 1) / 2, (25 * k + 1) / 2))";
    expect_all(values("CAST(" + K + " AS DOUBLE PRECISION) / 8"),
               "CAST(ROUND(roundtoeven(x, 2) * 100, 0) AS BIGINT)", even);
}

TEST(NumericRoundingEngine, StepsAndNegativeDecimalCounts) {
    for (const char* step : {"0.5", "-0.5", "5", "0.25", "-8"})
        expect_all(EIGHTHS_AND_THOUSANDTHS, std::string("roundfloat(x, ") + step + ")",
                   std::string("FLOOR(x / ") + step + " + 0.5) * " + step);
    expect_all(EIGHTHS_AND_THOUSANDTHS, "roundfloat(x, 0)", "0");
    // Negative counts round to tens, hundreds, ... as ROUND does on integers.
    for (int decimals : {-1, -2, -3})
        expect_all(values("CAST(" + K + " AS DOUBLE PRECISION)"),
                   "zahlrunden(x, " + std::to_string(decimals) + ")",
                   "ROUND(k, " + std::to_string(decimals) + ")");
}

TEST(NumericRoundingEngine, DecimalHalvesFollowTheExactSteps) {
    // The nearest doubles to decimal halves such as 2.675, made by the engine
    // and rounded through it, against the exact replay of each step.
    Database& db = shared_database();
    auto found = db.query(rows("IIF(MOD(i, 2) = 0, 1, -1) * CAST(2 * (i * 997 + j * 50021) + 1 AS DOUBLE PRECISION)"
                               " / (2 * POWER(10, MOD(j, 6))) AS x, MOD(j, 6) AS d", 20) +
                          "SELECT x, d, zahlrunden(x, d), roundtoeven(x, d), softround(x, d) FROM r");
    ASSERT_EQ(found.size(), 20000u);
    int mismatches = 0;
    for (const Row& row : found) {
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
    expect_renderings({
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
    });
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
    const std::string quarters = rows("CAST(" + K + " AS DOUBLE PRECISION) / 4 AS x, CAST(CAST(" + K +
                                      " AS NUMERIC(18, 2)) / 4 AS VARCHAR(40)) AS t", 20);
    expect_all(quarters, "fixedpoint(x, 2)", "t");
    expect_all(quarters, "dollarval(x)", "'$' || t");
    expect_all(quarters, "euroval(x)", "t || ' EUR'");
    expect_all(quarters, "fixedpointlang(x, 2, '.', '')", "t");
    expect_all(quarters, "fixedpointlang(x, 2, ',', '')", "REPLACE(t, '.', ',')");
}
