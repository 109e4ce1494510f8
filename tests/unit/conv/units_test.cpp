// Every factor and formula of the unit table against Debian's GNU units and
// its definitions file, and the arithmetic of the entry points themselves.
#include "conv/units.hpp"

#include "numeric/constants.hpp"
#include "support/moments.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <random>
#include <string>

using velmo::test::take;

namespace {

// Close enough to catch any mistyped digit among the first four significant
// figures, which moves a value by at least 1e-4 of itself.
constexpr double TOLERANCE = 5e-5;

// Factors written with a value that departs from the physical unit by more
// than the tolerance, each with its reason. They stay as written: databases
// that already call these functions rely on their values.
const std::map<std::string, const char*> DEPARTURES = {
    {"cwt2g", "deliberately 5359.237 g; a hundredweight is 45359.237 g (US) or 50802.345 g (UK)"},
    {"t2g", "deliberately 10000 g; a tonne is 10^6 g"},
    {"fm2m", "1.829 m is the fathom of 6 ft (1.8288 m) rounded to four figures"},
    {"cup2ml", "236.56 ml lies 0.03 ml below the US cup of 236.5882 ml"},
    {"gbbu2l", "36.349 l lies 0.02 l below the imperial bushel of 36.36872 l"},
    {"oztr2g", "31.1 g is the troy ounce of 31.1034768 g rounded to three figures"},
    {"lbft2nm", "1.3562811 N m lies 0.05 % above the pound-foot of 1.3558179 N m"},
    {"obu2g", "an ancient weight that varied by place and age; GNU units has the Attic obol of 0.729 g"},
    {"dra2g", "an ancient weight that varied by place and age; GNU units has the Attic drachma of 4.374 g"},
};

// GNU units' value of `quantity` in `target` (terse output, 15 digits).
double gnu_units(const std::string& quantity, const std::string& target) {
    std::string command = "units -d 15 -t -- '" + quantity + "' '" + target + "' 2>&1";
    FILE* out = popen(command.c_str(), "r");
    if (!out) return std::nan("");
    char line[256] = "";
    bool read = std::fgets(line, sizeof line, out) != nullptr;
    pclose(out);
    char* end = nullptr;
    double value = read ? std::strtod(line, &end) : 0;
    if (!read || end == line) {
        ADD_FAILURE() << "units " << quantity << " -> " << target << ": " << line;
        return std::nan("");
    }
    return value;
}

double relative_error(double ours, double theirs) { return std::fabs(ours - theirs) / std::fabs(theirs); }

double call(velmo::UnitFunction f, double x) { return *take(f(&x)); }

bool same_double(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

TEST(ConvUnits, FactorsAgreeWithGnuUnitsInBothDirections) {
    for (const velmo::UnitPair& u : velmo::UNIT_PAIRS) {
        SCOPED_TRACE(u.forward_name);
        double forward = call(u.forward, 1), reverse = call(u.reverse, 1);
        ASSERT_EQ(forward, u.factor);
        double forward_error = relative_error(forward, gnu_units(u.from, u.to));
        double reverse_error = relative_error(reverse, gnu_units(u.to, u.from));
        auto departure = DEPARTURES.find(u.forward_name);
        if (departure == DEPARTURES.end()) {
            EXPECT_LE(forward_error, TOLERANCE) << u.forward_name << " = " << u.factor << " " << u.to << " per " << u.from;
            EXPECT_LE(reverse_error, TOLERANCE) << u.reverse_name;
        } else {
            // The list stays honest: a factor that agrees leaves it.
            EXPECT_GT(forward_error, TOLERANCE) << u.forward_name << " no longer departs (" << departure->second << ")";
            EXPECT_GT(reverse_error, TOLERANCE) << u.reverse_name;
        }
    }
    for (const auto& [name, reason] : DEPARTURES) {
        bool known = false;
        for (const velmo::UnitPair& u : velmo::UNIT_PAIRS) known |= name == u.forward_name;
        EXPECT_TRUE(known) << name << " is listed as a departure but is no unit pair";
    }
}

TEST(ConvUnits, FormulasAgreeWithGnuUnits) {
    for (const velmo::UnitFormula& f : velmo::UNIT_FORMULAS) {
        for (double x : {-40.0, 0.5, 1.0, 37.5, 100.0, 212.0, 1e6}) {
            std::string quantity = f.quantity;
            char number[64];
            std::snprintf(number, sizeof number, "%.17g", x);
            quantity.replace(quantity.find('x'), 1, number);
            EXPECT_LE(relative_error(call(f.function, x), gnu_units(quantity, f.to)), TOLERANCE)
                << f.name << "(" << x << ") as " << quantity << " in " << f.to;
        }
    }
}

TEST(ConvUnits, ForwardMultipliesAndReverseTrulyDivides) {
    std::mt19937_64 rng(122);
    std::uniform_real_distribution<double> mantissa(-10, 10);
    for (const velmo::UnitPair& u : velmo::UNIT_PAIRS) {
        for (int i = 0; i < 2000; ++i) {
            double x = mantissa(rng) * std::pow(10.0, static_cast<int>(rng() % 40) - 20);
            ASSERT_TRUE(same_double(call(u.forward, x), u.factor * x)) << u.forward_name << "(" << x << ")";
            ASSERT_TRUE(same_double(call(u.reverse, x), x / u.factor)) << u.reverse_name << "(" << x << ")";
        }
        // Each pair is inverse: the factor converts back to exactly 1.
        EXPECT_EQ(call(u.reverse, u.factor), 1.0) << u.reverse_name;
        EXPECT_EQ(call(u.forward, 1.0), u.factor) << u.forward_name;
    }
}

TEST(ConvUnits, DocumentedValuesOfTheFormulas) {
    EXPECT_EQ(call(c2f, -40), -40);
    EXPECT_EQ(call(f2c, -40), -40);
    EXPECT_EQ(call(c2f, 100), 212);
    EXPECT_EQ(call(f2c, 212), 100);
    EXPECT_EQ(call(in2m, 100), 2.54);
    EXPECT_EQ(call(m2in, 2.54), 100);
    EXPECT_EQ(call(degtorad, 180), velmo::PI);
    EXPECT_EQ(call(radtodeg, velmo::PI), 180);
    EXPECT_EQ(call(kw2ps, 0.73549875), 1);
    EXPECT_EQ(call(ps2kw, 1), 0.73549875);
    EXPECT_EQ(call(g2t, 10000), 1);
    EXPECT_EQ(call(t2g, 1), 10000);
    EXPECT_EQ(call(cwt2g, 1), 5359.237);
    // No argument is refused: IEEE division by zero and negative consumption.
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(call(mpusgal2lp100km, 0), inf);
    EXPECT_EQ(call(mpgbgal2lp100km, 0), inf);
    EXPECT_EQ(call(mpusgal2lp100km, -0.0), -inf);
    EXPECT_LT(call(mpgbgal2lp100km, -30), 0);
}

TEST(ConvUnits, InfinitiesAndNanPassThroughInKind) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    auto check = [&](const char* name, velmo::UnitFunction f) {
        EXPECT_EQ(call(f, inf), inf) << name;
        EXPECT_EQ(call(f, -inf), -inf) << name;
        EXPECT_TRUE(std::isnan(call(f, nan))) << name;
    };
    for (const velmo::UnitPair& u : velmo::UNIT_PAIRS) {
        check(u.forward_name, u.forward);
        check(u.reverse_name, u.reverse);
    }
    for (const velmo::UnitFormula& f : velmo::UNIT_FORMULAS) {
        if (std::strncmp(f.name, "mp", 2) == 0) {
            EXPECT_EQ(call(f.function, inf), 0) << f.name;  // a quotient over an infinity
            EXPECT_TRUE(std::isnan(call(f.function, nan))) << f.name;
        } else {
            check(f.name, f.function);
        }
    }
}
