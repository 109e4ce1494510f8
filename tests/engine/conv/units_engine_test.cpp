// Every unit conversion through the engine, generated from the unit table:
// each factor as the engine reads it back, forward and reverse against the
// engine's own multiplication and division, the formulas against the same
// formula in SQL.
#include "conv/units.hpp"
#include "support/sweeps.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

using namespace velmo::engine;

namespace {

// 1000 quantities of both signs from 1e-6 to 1e7, and 0.
const std::string QUANTITIES = rows("(i - 500) / 7.0e0 * POWER(10e0, MOD(i, 13) - 6) AS x");

// The formulas as the engine computes them in double precision.
const std::map<std::string, std::string> SQL_FORMULAS = {
    {"in2m", "(2.54e0 * x) / 100"},       {"m2in", "(x / 2.54e0) * 100"},
    {"c2f", "1.8e0 * x + 32"},            {"f2c", "(x - 32) / 1.8e0"},
    {"degtorad", "(x / 180) * PI()"},     {"radtodeg", "(x / PI()) * 180"},
    {"mpusgal2lp100km", "235.2145968e0 / x"}, {"mpgbgal2lp100km", "282.4809363e0 / x"},
};

std::string rendered(double d) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.17g", d);
    return buf;
}

}  // namespace

TEST(ConvUnitsEngine, EveryConversionMatchesTheEnginesArithmetic) {
    for (const velmo::UnitPair& u : velmo::UNIT_PAIRS) {
        std::string forward = u.forward_name, reverse = u.reverse_name;
        EXPECT_EQ(eval(forward + "(1)").render(), rendered(u.factor)) << forward;
        EXPECT_EQ(eval(reverse + "(" + forward + "(1))").render(), "1") << reverse;
        EXPECT_EQ(expect_same_double(QUANTITIES, forward + "(x)", "x * " + forward + "(1)"), 1000) << forward;
        // A real division: x * (1 / factor) differs from it in the last bit
        // for many x.
        expect_same_double(QUANTITIES, reverse + "(x)", "x / " + forward + "(1)");
    }
    for (const velmo::UnitFormula& f : velmo::UNIT_FORMULAS) {
        auto sql = SQL_FORMULAS.find(f.name);
        ASSERT_NE(sql, SQL_FORMULAS.end()) << f.name << " has no SQL formula here";
        expect_same_double(QUANTITIES, std::string(f.name) + "(x)", sql->second, "x <> 0");
    }
}

TEST(ConvUnitsEngine, DocumentedValuesAndInfiniteResults) {
    expect_renderings({
        {"c2f(-40)", "-40"}, {"f2c(212)", "100"}, {"in2m(100)", "2.54"}, {"degtorad(180)", "3.1415926535897931"},
        {"kw2ps(0.73549875)", "1"}, {"g2t(10000)", "1"}, {"t2g(1)", "10000"}, {"cwt2g(1)", "5359.2370000000001"},
        {"mpusgal2lp100km(-30)", "-7.8404865600000004"}, {"ft2m(NULL)", "<null>"}, {"mpgbgal2lp100km(NULL)", "<null>"},
    });
    // An infinite double is no value the engine accepts.
    for (const char* call : {"mpusgal2lp100km(0)", "m2ft(1.7e308)", "t2g(1e305)"}) {
        try {
            Value v = eval(call);
            ADD_FAILURE() << call << " gave " << v.render();
        } catch (const EngineError& error) {
            EXPECT_NE(std::string(error.what()).find("Floating point overflow in result from UDF"), std::string::npos)
                << call << ": " << error.what();
        }
    }
}
