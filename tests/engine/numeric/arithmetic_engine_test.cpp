// The arithmetic and comparison functions against the engine's MOD, integer
// division, ABS, SIGN, FLOOR, CEILING, TRUNC, MAXVALUE and MINVALUE over
// generated rows, and the constants against PI() and EXP.
#include "support/sweeps.hpp"

#include <gtest/gtest.h>

using namespace velmo::engine;

namespace {

// Small pairs with every sign and zero divisors, and pairs near the ends of
// the 32-bit range.
const std::string small_pairs = rows(
    "CAST(MOD(i * 104729 + j * 7919, 2001) - 1000 AS INTEGER) AS a,"
    " CAST(MOD(i * 31 + j * 17, 41) - 20 AS INTEGER) AS b", 20);
const std::string wide_pairs = rows(
    "CAST((i - 500) * 4294967 + j * 131 AS INTEGER) AS a,"
    " CAST(IIF(MOD(i, 2) = 0, 1, -1) * (MOD(i * 7919 + j, 65536) * 32768 + j) AS INTEGER) AS b", 20);

// Doubles of both signs (x never zero, y with zeros) and factors.
const std::string doubles = rows(
    "(i - 500) / 7.0e0 + j / 113.0e0 + 0.001e0 AS x, CAST(MOD(i + j, 9) - 4 AS DOUBLE PRECISION) / 4 AS y", 20);

}  // namespace

TEST(NumericMathArithmeticEngine, IntegerRemainderAndQuotientMatchModAndDivision) {
    for (const std::string& pairs : {small_pairs, wide_pairs}) {
        EXPECT_EQ(expect_same(pairs, "modulo(a, b)", "IIF(b = 0, 0, MOD(a, b))"), 20000);
        expect_same(pairs, "r_div(a, b)", "IIF(b = 0, 0, a / b)");
        expect_same(pairs, "isdivisibleby(a, b)", "IIF(b = 0, 0, IIF(MOD(a, b) = 0, 1, 0))");
        expect_same(pairs, "integerabs(a)", "ABS(a)");
        expect_same(pairs, "evenodd(a)", "IIF(MOD(a, 2) = 0, 1, 0)");
        expect_same(pairs, "equalinteger(a, b) + equalinteger(a, a)", "IIF(a = b, 2, 1)");
    }
    // The quotient beyond 32 bits: no trap, a sound answer each.
    expect_renderings({
        {"modulo(-2147483648, -1)", "0"}, {"r_div(-2147483648, -1)", "<null>"},
        {"isdivisibleby(-2147483648, -1)", "1"}, {"integerabs(-2147483648)", "-2147483648"},
        {"r_div(-2147483648, 1)", "-2147483648"}, {"modulo(7, 0)", "0"}, {"r_div(7, 0)", "0"},
        {"isdivisibleby(5, 0)", "0"},
    });
}

TEST(NumericMathArithmeticEngine, DoubleFunctionsMatchTheBuiltins) {
    EXPECT_EQ(expect_same(doubles, "doubleabs(x)", "ABS(x)"), 20000);
    expect_same(doubles, "doubleabs(y)", "ABS(y)");
    expect_same(doubles, "f_sign(x) * 10 + f_sign(y)", "SIGN(x) * 10 + SIGN(y)");
    expect_same(doubles, "f_floor(x)", "FLOOR(x)");
    expect_same(doubles, "f_ceiling(x)", "CEILING(x)");
    expect_same(doubles, "f_frac(x)", "x - TRUNC(x)");
    expect_same(doubles, "f_frac(y)", "y - TRUNC(y)");
    expect_same(doubles, "maxnum(x, y)", "MAXVALUE(x, y)");
    expect_same(doubles, "minnum(x, y)", "MINVALUE(x, y)");
    expect_same(doubles, "equalfloat(FLOOR(x) / 4, y)", "IIF(FLOOR(x) / 4 = y, 1, 0)");
    expect_same_double(doubles, "prozente(x, y)", "100 / y * x - 100", "y <> 0");
    expect_same_double(doubles, "r_dividezero(x, y, -1)", "IIF(y = 0, -1, x / y)");
    expect_same(doubles, "r_z(x)", "x");
}

TEST(NumericMathArithmeticEngine, FactorialMatchesAnExactProduct) {
    // 20! still fits a BIGINT, so the engine's running product is exact.
    Database& db = shared_database();
    std::string products =
        "WITH RECURSIVE f AS (SELECT 1 AS n, CAST(1 AS BIGINT) AS p FROM rdb$database"
        " UNION ALL SELECT n + 1, p * (n + 1) FROM f WHERE n < 20) ";
    EXPECT_EQ(db.scalar(products + "SELECT COUNT(*) FROM f WHERE fact(n) IS DISTINCT FROM CAST(p AS DOUBLE PRECISION)")
                  .integer,
              0);
    EXPECT_EQ(eval("fact(0)").render(), "0");
    EXPECT_EQ(eval("fact(101)").render(), "0");
    EXPECT_EQ(eval("fact(100)").render(), "9.3326215443944151e+157");
}

TEST(NumericMathArithmeticEngine, ByValueResultsAreNeverNull) {
    EXPECT_EQ(eval("r_z(NULL)").render(), "0");
    EXPECT_EQ(eval("r_dividezero(1, NULL, 5)").render(), "0");
    EXPECT_EQ(eval("r_dividezero(1, -0e0, 5)").render(), "5");
    EXPECT_EQ(eval("r_dividezero(1, 4, 5)").render(), "0.25");
    // An infinite quotient is no value: the statement fails in both editions.
    try {
        Value v = eval("r_dividezero(1e308, 1e-308, 0)");
        ADD_FAILURE() << "r_dividezero(1e308, 1e-308, 0) gave " << v.render();
    } catch (const EngineError& error) {
        EXPECT_NE(std::string(error.what()).find("Floating point overflow"), std::string::npos) << error.what();
    }
}

TEST(NumericMathConstantsEngine, ConstantsMatchTheEngine) {
    EXPECT_EQ(eval("IIF(vm_pi() = PI(), 1, 0)").render(), "1");
    EXPECT_EQ(eval("IIF(euler() = EXP(1), 1, 0)").render(), "1");
    EXPECT_EQ(eval("c()").render(), "299792458");
    EXPECT_EQ(eval("IIF(g() = 9.80665e0 AND k() = -273.15e0 AND k() < 0, 1, 0)").render(), "1");
}
