// Roots, logarithms, powers, circular and hyperbolic functions against the
// engine's SQRT, LN, LOG10, LOG, EXP, POWER, SIN ... ATAN2, SINH, COSH, TANH
// and ASINH, ACOSH, ATANH over generated rows.
#include "support/sweeps.hpp"

#include <gtest/gtest.h>

using namespace velmo::engine;

namespace {

// x: both signs, never zero; y: small exponents and bases, never zero;
// u: inside (-1, 1); p: positive; d: degrees over a full turn either way.
const std::string values = rows(
    "(i - 500) / 7.0e0 + j / 113.0e0 + 0.001e0 AS x, (j - 9.5e0) / 3 AS y,"
    " ((i - 500) / 7.0e0 + j / 113.0e0 + 0.001e0) / 80 AS u,"
    " ABS((i - 500) / 7.0e0 + j / 113.0e0 + 0.001e0) AS p,"
    " ((i - 500) / 7.0e0 + j / 113.0e0 + 0.001e0) * 5.1e0 AS d,"
    " CAST(j - 10 AS INTEGER) AS e", 20);

// Within a relative 1e-12: for the area functions, which use their own formula.
void expect_close(const std::string& ours, const std::string& theirs, const std::string& where = "1 = 1") {
    expect_same(values, "IIF(ABS((" + ours + ") - (" + theirs + ")) <= 1e-12 * (1 + ABS(" + theirs + ")), 1, 0)", "1",
                where);
}

// A NaN or infinite double cannot reach SQL: the engine refuses it.
void expect_engine_error(const std::string& call, const std::string& message) {
    try {
        Value v = eval(call);
        ADD_FAILURE() << call << " gave " << v.render();
    } catch (const EngineError& error) {
        EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << call << ": " << error.what();
    }
}

}  // namespace

TEST(NumericMathTranscendentalEngine, RootsLogarithmsAndPowersMatchTheBuiltins) {
    EXPECT_EQ(expect_same_double(values, "f_sqrt(p)", "SQRT(p)"), 20000);
    expect_same_double(values, "f_ln(p)", "LN(p)");
    expect_same_double(values, "f_log10(p)", "LOG10(p)");
    // LOG takes the base first; f_log takes it second.
    expect_same_double(values, "f_log(p, ABS(y))", "LOG(ABS(y), p)");
    expect_same_double(values, "f_exp(x)", "EXP(x)");
    expect_same_double(values, "f_power(p, y)", "POWER(p, y)");
    expect_same_double(values, "f_power(x, e)", "POWER(x, e)");
}

TEST(NumericMathTranscendentalEngine, CircularFunctionsInRadiansMatchTheBuiltins) {
    expect_same_double(values, "sin_rad(x)", "SIN(x)");
    expect_same_double(values, "cos_rad(x)", "COS(x)");
    expect_same_double(values, "tan_rad(x)", "TAN(x)");
    expect_same_double(values, "cot_rad(x)", "COT(x)");
    expect_same_double(values, "arcsin_rad(u)", "ASIN(u)");
    expect_same_double(values, "arccos_rad(u)", "ACOS(u)");
    expect_same_double(values, "arctan_rad(x)", "ATAN(x)");
    expect_same_double(values, "arctan2_rad(y, x)", "ATAN2(y, x)");
    // The reciprocal of the arctangent, which never meets the complementary angle.
    expect_same_double(values, "arccot_rad(x)", "1 / ATAN(x)");
    expect_same(values, "IIF(ABS(arccot_rad(x) - (PI() / 2 - ATAN(x))) < 0.1, 1, 0)", "0");
}

TEST(NumericMathTranscendentalEngine, CircularFunctionsInDegrees) {
    // The forward conversion is exact to the last place, the engine's plain
    // double arithmetic is not always: close, not equal.
    expect_close("sin_deg(d)", "SIN(d / 180 * PI())");
    expect_close("cos_deg(d)", "COS(d / 180 * PI())");
    expect_close("tan_deg(x)", "TAN(x / 180 * PI())");
    expect_close("cot_deg(x)", "1 / TAN(x / 180 * PI())");
    expect_same_double(values, "arcsin_deg(u)", "ASIN(u) / PI() * 180");
    expect_same_double(values, "arccos_deg(u)", "ACOS(u) / PI() * 180");
    expect_same_double(values, "arctan_deg(x)", "ATAN(x) / PI() * 180");
    expect_same_double(values, "arccot_deg(x)", "1 / ATAN(x) / PI() * 180");
}

TEST(NumericMathTranscendentalEngine, HyperbolicAndAreaFunctions) {
    expect_same_double(values, "sinhyp(x)", "SINH(x)");
    expect_same_double(values, "coshyp(x)", "COSH(x)");
    expect_same_double(values, "tanhyp(x)", "TANH(x)");
    expect_same_double(values, "cothyp(x)", "1 / TANH(x)");
    expect_close("arsinh(x)", "ASINH(x)");
    expect_close("arcosh(1 + p)", "ACOSH(1 + p)");
    expect_close("artanh(u)", "ATANH(u)");
    expect_close("arcoth(1 + p)", "ATANH(1 / (1 + p))");
    expect_close("arcoth(-1 - p)", "ATANH(-1 / (1 + p))");
}

TEST(NumericMathTranscendentalEngine, DomainGuardsGiveNullAndInfinitiesAreEngineErrors) {
    expect_renderings({
        {"arcsin_rad(1.0000001)", "<null>"}, {"arccos_rad(-1.0000001)", "<null>"}, {"arcsin_deg(2)", "<null>"},
        {"arccos_deg(-1.5)", "<null>"}, {"cothyp(0)", "<null>"}, {"arcosh(0.5)", "<null>"},
        {"artanh(1)", "<null>"}, {"artanh(-1)", "<null>"}, {"arcoth(1)", "<null>"}, {"arcoth(0.5)", "<null>"},
        {"arcsin_rad(1)", "1.5707963267948966"}, {"arccos_deg(-1)", "180"}, {"arcosh(1)", "0"},
        {"arctan2_rad(1, 0)", "1.5707963267948966"}, {"cos_deg(90)", "6.123233995736766e-17"},
    });
    // Both editions fail under the same first line, the UDF edition's.
    for (const char* call : {"f_sqrt(-1)", "f_power(-8, 0.5)", "f_ln(-1)"})
        expect_engine_error(call, ": expression evaluation not supported; Invalid floating point value returned by UDF");
    for (const char* call : {"cot_rad(0)", "arccot_rad(0)", "cot_deg(0)", "f_ln(0)", "f_log(2, 1)", "prozente(1, 0)"})
        expect_engine_error(call, ": expression evaluation not supported; Floating point overflow in result from UDF");
}
