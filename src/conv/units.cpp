#include "conv/units.hpp"

#include "numeric/constants.hpp"
#include "registry/registry.hpp"

namespace velmo {
namespace {

// Every conversion: NULL in, NULL out; otherwise the double the formula
// gives, rounded once when stored. No range is enforced, so infinities and
// NaN pass through in kind.
template <class Formula>
double* convert(const double* x, Formula formula) {
    if (any_null(x)) return nullptr;
    return result(formula(*x));
}

}  // namespace
}  // namespace velmo

using velmo::PI;  // the double nearest pi, as the formulas name it

#define VELMO_DEFINE_UNIT_PAIR(forward, reverse, factor, ...)                                   \
    double* forward(const double* x) { return ::velmo::convert(x, [](double v) { return (factor) * v; }); } \
    double* reverse(const double* x) { return ::velmo::convert(x, [](double v) { return v / (factor); }); }
#define VELMO_DEFINE_UNIT_FORMULA(name, formula, ...) \
    double* name(const double* x) { return ::velmo::convert(x, [](double x) { return formula; }); }
VELMO_UNIT_PAIRS(VELMO_DEFINE_UNIT_PAIR)
VELMO_UNIT_FORMULAS(VELMO_DEFINE_UNIT_FORMULA)

#define VELMO_UNIT_PAIR_ENTRIES(forward, reverse, factor, from, to, ...)                                \
    VELMO_FN(forward, .params = "x",                                                                 \
             .doc = "A quantity in " from " converted to " to ": x multiplied by " #factor ".",       \
             .search = from),                                                 \
    VELMO_FN(reverse, .params = "x",                                                                 \
             .doc = "A quantity in " to " converted to " from ": x divided by " #factor ".",          \
             .search = from),
#define VELMO_UNIT_FORMULA_ENTRY(name, formula, from, to, ...) \
    VELMO_FN(name, .params = "x", .doc = "A quantity in " from " converted to " to ": " #formula ".", \
             .search = from ", " to),
VELMO_FAMILY(conv_units, "conv", "Units of measure",
    VELMO_UNIT_PAIRS(VELMO_UNIT_PAIR_ENTRIES) VELMO_UNIT_FORMULAS(VELMO_UNIT_FORMULA_ENTRY))
