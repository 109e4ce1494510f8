// Units of measure: a flat family of one-step conversions. Each line of the
// tables below is one unit; the entry points, their declarations and
// catalogue rows and the tests are all generated from these lines.
#pragma once

#include "frame/frame.hpp"

// Pairs: forward name, reverse name, factor, source and target unit, then
// the same two units in GNU units notation (the names its definitions file
// gives them, which the tests check the factor against). The forward
// function multiplies by the factor, the reverse one divides by it (a real
// division, not a product with a stored reciprocal).
// Two factors depart from the physical unit on purpose and stay as they are,
// since databases rely on them: a "cwt" of 5359.237 g and a "t" of 10000 g.
#define VELMO_UNIT_PAIRS(X)                                                                                              \
    /* length */                                                                                                         \
    X(ft2m, m2ft, 0.3048, "foot", "metre", "ft", "m")                                                                    \
    X(yd2m, m2yd, 0.9144, "yard", "metre", "yd", "m")                                                                    \
    X(mile2km, km2mile, 1.609344, "mile", "kilometre", "mile", "km")                                                     \
    X(fm2m, m2fm, 1.829, "fathom", "metre", "fathom", "m")                                                               \
    X(fur2m, m2fur, 201.168, "furlong", "metre", "furlong", "m")                                                         \
    X(ch2m, m2ch, 20.1168, "chain", "metre", "chain", "m")                                                               \
    X(rd2m, m2rd, 5.0292, "rod", "metre", "rod", "m")                                                                    \
    X(li2m, m2li, 0.201168, "link", "metre", "link", "m")                                                                \
    X(lea2km, km2lea, 4.828032, "league", "kilometre", "league", "km")                                                   \
    X(sm2km, km2sm, 1.852, "sea mile", "kilometre", "nauticalmile", "km")                                                \
    X(shot2m, m2shot, 27.432, "shot (anchor-chain length)", "metre", "shackle", "m")                                     \
    X(cbl2m, m2cbl, 185.3184, "cable", "metre", "brcable", "m")                                                          \
    X(nl2m, m2nl, 5559.552, "nautical league", "metre", "3 brnauticalmile", "m")                                         \
    X(nm2m, m2nm, 1853.184, "nautical mile", "metre", "brnauticalmile", "m")                                             \
    X(p2mm, mm2p, 0.376065, "typographic point", "millimetre", "didotpoint", "mm")                                       \
    /* area */                                                                                                           \
    X(ar2sqm, sqm2ar, 100, "are", "square metre", "are", "m^2")                                                          \
    X(ha2sqm, sqm2ha, 10000, "hectare", "square metre", "hectare", "m^2")                                                \
    X(morgen2sqm, sqm2morgen, 2500, "morgen", "square metre", "1|4 hectare", "m^2")                                      \
    X(sqft2sqm, sqm2sqft, 0.09290306, "square foot", "square metre", "ft^2", "m^2")                                      \
    X(ac2sqm, sqm2ac, 4046.856, "acre", "square metre", "acre", "m^2")                                                   \
    X(sqyd2sqm, sqm2sqyd, 0.8361, "square yard", "square metre", "yd^2", "m^2")                                          \
    /* volume */                                                                                                         \
    X(bbl2l, l2bbl, 158.988, "barrel", "litre", "barrel", "l")                                                           \
    X(gbfloz2ml, ml2gbfloz, 28.4131, "imperial fluid ounce", "millilitre", "brfloz", "ml")                               \
    X(usfloz2ml, ml2usfloz, 29.5735, "US fluid ounce", "millilitre", "usfloz", "ml")                                     \
    X(gbpt2l, l2gbpt, 0.568262, "imperial pint", "litre", "brpint", "l")                                                 \
    X(uspt2l, l2uspt, 0.473176, "US pint", "litre", "uspint", "l")                                                       \
    X(gbqt2l, l2gbqt, 1.136521, "imperial quart", "litre", "brquart", "l")                                               \
    X(usqt2l, l2usqt, 0.9463531, "US quart", "litre", "usquart", "l")                                                    \
    X(gbgal2l, l2gbgal, 4.546091, "imperial gallon", "litre", "brgallon", "l")                                           \
    X(usgal2l, l2usgal, 3.785411, "US gallon", "litre", "usgallon", "l")                                                 \
    X(cuin2cum, cum2cuin, 0.000016387064, "cubic inch", "cubic metre", "in^3", "m^3")                                    \
    X(cuft2cum, cum2cuft, 0.028316846592, "cubic foot", "cubic metre", "ft^3", "m^3")                                    \
    X(cuyd2cum, cum2cuyd, 0.764554857984, "cubic yard", "cubic metre", "yd^3", "m^3")                                    \
    X(cup2ml, ml2cup, 236.56, "cup", "millilitre", "uscup", "ml")                                                        \
    X(rt2cbm, cbm2rt, 2.83168, "register ton", "cubic metre", "registerton", "m^3")                                      \
    X(gbbu2l, l2gbbu, 36.349, "imperial bushel", "litre", "brbushel", "l")                                               \
    X(usbu2l, l2usbu, 35.239, "US bushel", "litre", "usbushel", "l")                                                     \
    /* mass */                                                                                                           \
    X(ct2g, g2ct, 0.2, "carat", "gram", "metriccarat", "g")                                                              \
    X(oz2g, g2oz, 28.3495, "ounce", "gram", "oz", "g")                                                                   \
    X(oztr2g, g2oztr, 31.1, "troy ounce", "gram", "troyounce", "g")                                                      \
    X(lb2kg, kg2lb, 0.45359237, "pound", "kilogram", "lb", "kg")                                                         \
    X(st2g, g2st, 6350.29318, "stone", "gram", "stone", "g")                                                             \
    X(cwt2g, g2cwt, 5359.237, "cwt (5359.237 g)", "gram", "brhundredweight", "g")                                        \
    X(t2g, g2t, 10000, "t (10000 g)", "gram", "tonne", "g")                                                              \
    X(obu2g, g2obu, 0.72, "obolus", "gram", "atticobol", "g")                                                            \
    X(dra2g, g2dra, 4.4, "drachma", "gram", "atticdrachmae", "g")                                                        \
    /* pressure, energy, torque, power */                                                                                \
    X(bar2torr, torr2bar, 750.0638, "bar", "torr", "bar", "torr")                                                        \
    X(bar2pa, pa2bar, 100000, "bar", "pascal", "bar", "Pa")                                                              \
    X(psi2pa, pa2psi, 6894.757, "pound-force per square inch", "pascal", "psi", "Pa")                                    \
    X(torr2pa, pa2torr, 133.322, "torr", "pascal", "torr", "Pa")                                                         \
    X(cal2j, j2cal, 4.1868, "calorie", "joule", "calorie_IT", "J")                                                       \
    X(lbft2nm, nm2lbft, 1.3562811, "pound-foot", "newton metre", "lbf ft", "N m")                                        \
    X(ps2kw, kw2ps, 0.73549875, "metric horsepower", "kilowatt", "metrichorsepower", "kW")                               \
    X(bhp2kw, kw2bhp, 0.745699, "brake horsepower", "kilowatt", "horsepower", "kW")                                      \
    /* speed */                                                                                                          \
    X(mph2kmph, kmph2mph, 1.609344, "miles per hour", "kilometres per hour", "mph", "km/hr")                             \
    X(fps2mps, mps2fps, 0.3048, "feet per second", "metres per second", "ft/s", "m/s")                                   \
    X(smph2kmph, kmph2smph, 1.852, "sea miles per hour", "kilometres per hour", "knot", "km/hr")

// Conversions with a formula of their own, evaluated in double precision in
// the order written: name, formula in x, source and target unit, then the
// quantity x and the target in GNU units notation (x stands for the number).
#define VELMO_UNIT_FORMULAS(X)                                                                                           \
    X(in2m, (2.54 * x) / 100, "inch", "metre", "(x) in", "m")                                                            \
    X(m2in, (x / 2.54) * 100, "metre", "inch", "(x) m", "in")                                                            \
    X(c2f, 1.8 * x + 32, "degree Celsius", "degree Fahrenheit", "tempC(x)", "tempF")                                     \
    X(f2c, (x - 32) / 1.8, "degree Fahrenheit", "degree Celsius", "tempF(x)", "tempC")                                   \
    X(degtorad, (x / 180) * PI, "degree", "radian", "(x) degree", "radian")                                              \
    X(radtodeg, (x / PI) * 180, "radian", "degree", "(x) radian", "degree")                                              \
    X(mpusgal2lp100km, 235.2145968 / x, "miles per US gallon", "litres per 100 km", "100 km / ((x) mile/usgallon)", "l") \
    X(mpgbgal2lp100km, 282.4809363 / x, "miles per imperial gallon", "litres per 100 km", "100 km / ((x) mile/brgallon)", "l")

// Uses only the first two columns of a row; the "..." takes up the factor, the unit names and the
// notation. The semicolons belong to the macro because the table lists its rows without
// separators. The row for ft2m thus becomes two prototypes, ft2m and m2ft, each taking and
// returning a pointer to double.
#define VELMO_DECLARE_UNIT_PAIR(forward, reverse, ...) \
    VELMO_EXPORT double* forward(const double* x);     \
    VELMO_EXPORT double* reverse(const double* x);
// One prototype per row, since no reverse is derived from a formula: c2f and f2c are two rows, and
// mpusgal2lp100km has no reverse row. The formula disappears into the "...", so the PI in degtorad
// needs no declaration in this header.
#define VELMO_DECLARE_UNIT_FORMULA(name, ...) VELMO_EXPORT double* name(const double* x);
// These expansions must come before the arrays below, which take the address of each function.
// They stand outside namespace velmo, so the functions are global, and the lookup from inside
// velmo finds them there. Only the helper macros are undefined afterwards; the two tables stay
// defined because units.cpp expands them again for the definitions and the catalogue rows.
VELMO_UNIT_PAIRS(VELMO_DECLARE_UNIT_PAIR)
VELMO_UNIT_FORMULAS(VELMO_DECLARE_UNIT_FORMULA)
#undef VELMO_DECLARE_UNIT_PAIR
#undef VELMO_DECLARE_UNIT_FORMULA

namespace velmo {

using UnitFunction = double* (*)(const double*);

// One line of the pair table as data, so that code can loop over the conversions instead of naming
// them. VELMO_UNIT_PAIR_ROW fills the members by position, so their order here and there must
// agree; swapping the two names or the two functions would still compile, as their types are the
// same.
struct UnitPair {
    // Spelled exactly like the function, since the macro makes the text from the same token whose
    // address it takes.
    const char* forward_name;
    const char* reverse_name;
    // Multiplies by factor: ft2m turns 10 into 3.048. A null argument gives a null result, in both
    // directions.
    UnitFunction forward;
    // Divides by the same factor: m2ft turns 3.048 back into 10. Both steps round, so a round trip
    // may differ from the start in the last bits and is better compared with a tolerance.
    UnitFunction reverse;
    // How many target units make one source unit, such as 0.3048 metres to the foot. It comes from
    // the same table column that the function definitions use, so the two cannot drift apart.
    // Whole numbers such as 100 for ar2sqm are allowed inside the braces because they are
    // constants that a double holds exactly.
    double factor;
    // Can be an expression and not just a unit name, as in "3 brnauticalmile" or "1|4 hectare",
    // and may differ from the readable name: "sea mile" is "nauticalmile" here.
    const char* from;  // GNU units notation
    const char* to;
};

// One line of the formula table, for a single direction. There is no factor member because one
// number cannot describe these rows in general: c2f adds 32 after multiplying, and mpusgal2lp100km
// divides a constant by x. The conversion itself is reachable only by calling function.
struct UnitFormula {
    const char* name;
    UnitFunction function;
    // A pattern rather than a unit: each row holds exactly one x, in parentheses, so a number put
    // in its place stays one operand. With 100 for x, "tempC(x)" becomes "tempC(100)".
    const char* quantity;  // GNU units notation with x for the number
    // The unit in which the result is counted. For the two fuel rows it is only "l", because the
    // 100 km are already part of quantity.
    const char* to;
};

// The readable names from and to are accepted only to reach the columns behind them; the struct
// members called from and to receive gnu_from and gnu_to. The trailing comma separates the rows,
// and an initializer list may end with one.
#define VELMO_UNIT_PAIR_ROW(forward, reverse, factor, from, to, gnu_from, gnu_to) \
    UnitPair{#forward, #reverse, &forward, &reverse, factor, gnu_from, gnu_to},
// Drops the formula, so an edit to it in the table reaches this row only through the function's
// behaviour. The row for in2m becomes UnitFormula{"in2m", &in2m, "(x) in", "m"}.
#define VELMO_UNIT_FORMULA_ROW(name, formula, from, to, gnu_quantity, gnu_to) \
    UnitFormula{#name, &name, gnu_quantity, gnu_to},
// Length and order follow the table, so a new line there needs no change here. The first element
// is "ft2m", "m2ft", their two addresses, 0.3048, "ft" and "m". Being inline, the array is one
// object shared by all sources that include this header; it can be constexpr because function
// addresses are constant expressions.
inline constexpr UnitPair UNIT_PAIRS[] = {VELMO_UNIT_PAIRS(VELMO_UNIT_PAIR_ROW)};
// Separate from UNIT_PAIRS because the rows have a different shape. A walk over all conversions
// has to visit both arrays, taking two functions from each pair and one from each formula.
inline constexpr UnitFormula UNIT_FORMULAS[] = {VELMO_UNIT_FORMULAS(VELMO_UNIT_FORMULA_ROW)};
#undef VELMO_UNIT_PAIR_ROW
#undef VELMO_UNIT_FORMULA_ROW

}  // namespace velmo
