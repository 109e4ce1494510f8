// aif: the operator names the comparison; an "n" in front compares the
// operands as numbers (rounded to single precision), otherwise as bytes.
#include "cond/conditional.hpp"

#include "registry/registry.hpp"

#include <cstdlib>
#include <cstring>
#include <string_view>

using namespace velmo;

namespace {

enum class Relation { Equal, NotEqual, Less, Greater, LessOrEqual, GreaterOrEqual };

struct Operator {
    std::string_view name;
    Relation relation;
};
constexpr Operator OPERATORS[] = {
    {"=", Relation::Equal},        {"<>", Relation::NotEqual},   {"<", Relation::Less},
    {">", Relation::Greater},      {"<=", Relation::LessOrEqual}, {">=", Relation::GreaterOrEqual},
};

// Comparisons written so that NaN satisfies only "not equal".
template <class T>
bool holds(Relation r, T a, T b) {
    switch (r) {
        case Relation::Equal: return a == b;
        case Relation::NotEqual: return !(a == b);
        case Relation::Less: return a < b;
        case Relation::Greater: return a > b;
        case Relation::LessOrEqual: return a <= b;
        case Relation::GreaterOrEqual: return a >= b;
    }
    return false;
}

// The operand as a number: what strtod reads from its start, 0 for no number,
// rounded to single precision (IEEE rounding; beyond the float range it is
// an infinity).
float single_of(const char* text) { return static_cast<float>(std::strtod(text, nullptr)); }

bool condition(const char* left, std::string_view op, const char* right) {
    const bool numeric = !op.empty() && op.front() == 'n';
    if (numeric) op.remove_prefix(1);
    for (const Operator& o : OPERATORS) {
        if (o.name != op) continue;
        // strcmp orders by unsigned bytes, a prefix first.
        return numeric ? holds(o.relation, single_of(left), single_of(right))
                       : holds(o.relation, std::strcmp(left, right), 0);
    }
    return false;  // no such operator
}

}  // namespace

char* aif(const char* left, const char* op, const char* right, const char* then_text, const char* else_text) {
    if (any_null(left, op, right, then_text, else_text)) return nullptr;
    return text_result(condition(left, op, right) ? then_text : else_text);
}

VELMO_FAMILY(cond_conditional, "cond", "Conditional choice",
    VELMO_FN(aif, .sample = "'10', 'n<', '9', 'yes', 'no'", .expect = "no",
             .params = "left, operator, right, then_text, else_text",
             .doc = "then_text when the comparison holds, otherwise else_text. The operators = <> < > <= >= compare the texts byte by byte (unsigned, a prefix first); n= n<> n< n> n<= n>= compare them as numbers read like strtod (no number reads as 0) rounded to single precision. Any other operator gives else_text.",
             .search = "if, IIF, CASE, conditional"))
