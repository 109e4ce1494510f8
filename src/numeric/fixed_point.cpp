#include "numeric/fixed_point.hpp"

#include "numeric/rounding.hpp"
#include "registry/registry.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace velmo {
namespace {

// The decimal expansion of every double ends within this many decimals
// (2^-1074 has the longest); any further decimal is a zero.
constexpr int EXACT_DECIMALS = 1074;

// "%.*f" of a value: the formatted text up to EXACT_DECIMALS decimals, then
// `zeros` more zeros that complete the requested precision.
struct FixedText {
    char text[1 + 309 + 1 + EXACT_DECIMALS + 16];
    std::size_t length = 0;
    std::size_t zeros = 0;

    FixedText(double value, int decimals) {
        int shown = std::min(decimals, EXACT_DECIMALS);
        int n = std::snprintf(text, sizeof text, "%.*f", shown, value);
        length = n < 0 ? 0 : std::min(static_cast<std::size_t>(n), sizeof text - 1);
        if (std::isfinite(value)) zeros = static_cast<std::size_t>(decimals - shown);
    }
    std::string_view view() const { return {text, length}; }
};

char* formatted(const char* format, double value) {
    char text[400];
    int n = std::snprintf(text, sizeof text, format, value);
    return text_result(std::string_view(text, n < 0 ? 0 : std::min(static_cast<std::size_t>(n), sizeof text - 1)));
}

}  // namespace
}  // namespace velmo

using namespace velmo;

char* fixedpoint(const double* value, const int* decimals) {
    if (any_null(value, decimals)) return nullptr;
    // A negative precision counts as omitted: six decimals.
    FixedText plain(*value, *decimals < 0 ? 6 : *decimals);
    TextWriter out;
    out.put(plain.view());
    out.put('0', plain.zeros);
    return out.release();
}

char* dollarval(const double* value) {
    if (any_null(value)) return nullptr;
    return formatted("$%.2f", *value);
}

char* euroval(const double* value) {
    if (any_null(value)) return nullptr;
    return formatted("%.2f EUR", *value);
}

char* fixedpointlang(const double* value, const int* decimals, const char* decimal_separator,
                     const char* thousands_separator) {
    if (any_null(value, decimals, decimal_separator, thousands_separator)) return nullptr;
    int n = std::max(*decimals, 0);
    FixedText plain(to_double(intern_zahlrunden(*value, n)), n);
    const std::string_view text = plain.view();
    const std::string_view point_text(decimal_separator), group_text(thousands_separator);

    // The point as the formatted output wrote it, and the integer digits
    // before it (a leading minus sign is no digit).
    const std::size_t point = std::min(text.find_first_of(".,"), text.size());
    const std::size_t sign = !text.empty() && text[0] == '-' ? 1 : 0;
    const std::size_t digits = point - sign;
    const std::size_t groups = group_text.empty() || digits == 0 ? 0 : (digits - 1) / 3;

    std::size_t length = text.size() + plain.zeros + groups * group_text.size();
    if (point < text.size()) length = length - 1 + point_text.size();
    if (length > MAX_TEXT) return nullptr;

    TextWriter out;
    std::size_t to_come = digits;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i == point) {
            out.put(point_text);
            continue;
        }
        out.put(text[i]);
        if (i >= sign && i < point) {
            --to_come;
            if (!group_text.empty() && to_come > 0 && to_come % 3 == 0) out.put(group_text);
        }
    }
    out.put('0', plain.zeros);
    return out.release();
}

VELMO_FAMILY(numeric_fixed_point, "numeric", "Fixed-point and currency text",
    VELMO_FN(fixedpoint, .sample = "2.675, 2", .expect = "2.67"),
    VELMO_FN(dollarval, .result_length = 320, .sample = "-12.5", .expect = "$-12.50"),
    VELMO_FN(euroval, .result_length = 320, .sample = "3", .expect = "3.00 EUR"),
    VELMO_FN(fixedpointlang, .sample = "1234567.891, 2, ',', '.'", .expect = "1.234.567,89"))
