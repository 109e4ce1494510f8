#include "numeric/fixed_point.hpp"

#include "numeric/rounding.hpp"
#include "registry/registry.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace velmo {
namespace {

// The decimal expansion of every double ends within this many decimals
// (2^-1074 has the longest); any further decimal is a zero.
constexpr int EXACT_DECIMALS = 1074;

// Appends `s`; a one-character separator (the common case) without a call.
char* append(char* out, std::string_view s) {
    if (s.size() == 1) {
        *out = s[0];
    } else {
        std::memcpy(out, s.data(), s.size());
    }
    return out + s.size();
}

// The grouped text of whole / 10^decimals, `whole` below 2^50 and up to 19
// decimals: what "%.*f" writes, with `point` for the point and `group`
// between groups of three integer digits. NULL when longer than MAX_TEXT.
char* grouped_scaled(std::uint64_t whole, int decimals, bool negative, std::string_view point,
                     std::string_view group) {
    // The digits, units last, with zeros in front up to decimals + 1.
    static constexpr char PAIRS[] =
        "0001020304050607080910111213141516171819202122232425262728293031323334353637383940414243444546474849"
        "5051525354555657585960616263646566676869707172737475767778798081828384858687888990919293949596979899";
    char buffer[24];
    char* const end = buffer + sizeof buffer;
    char* digit = end;
    // Four digits per division keep the chain of divisions short.
    for (; whole >= 10000; whole /= 10000) {
        const auto four = static_cast<std::uint32_t>(whole % 10000);
        digit -= 4;
        std::memcpy(digit, PAIRS + 2 * (four / 100), 2);
        std::memcpy(digit + 2, PAIRS + 2 * (four % 100), 2);
    }
    if (whole >= 100) {
        digit -= 2;
        std::memcpy(digit, PAIRS + 2 * (whole % 100), 2);
        whole /= 100;
    }
    if (whole >= 10) {
        digit -= 2;
        std::memcpy(digit, PAIRS + 2 * whole, 2);
    } else {
        *--digit = static_cast<char>('0' + whole);
    }
    while (end - digit < decimals + 1) *--digit = '0';

    const std::size_t fraction = static_cast<std::size_t>(decimals);
    const std::size_t integer = static_cast<std::size_t>(end - digit) - fraction;
    const std::size_t groups = group.empty() ? 0 : (integer - 1) / 3;
    const std::size_t length = (negative ? 1 : 0) + integer + groups * group.size() +
                               (fraction > 0 ? point.size() + fraction : 0);
    if (length > MAX_TEXT) return nullptr;

    // Filled up to exactly `length` characters, which fit the block.
    char* const block = static_cast<char*>(new_block());
    if (!block) return nullptr;
    char* out = block;
    if (negative) *out++ = '-';
    const std::size_t lead = integer - 3 * groups;
    std::memcpy(out, digit, lead);
    out += lead;
    digit += lead;
    for (std::size_t i = 0; i < groups; ++i, digit += 3) {
        out = append(out, group);
        std::memcpy(out, digit, 3);
        out += 3;
    }
    if (fraction > 0) {
        out = append(out, point);
        std::memcpy(out, digit, fraction);
        out += fraction;
    }
    *out = '\0';
    return block;
}

// "%.*f" of a value: the formatted text up to EXACT_DECIMALS decimals, then
// `zeros` more zeros that complete the requested precision.
struct FixedText {
    char text[1 + 309 + 1 + EXACT_DECIMALS + 16];
    std::size_t length = 0;
    std::size_t zeros = 0;

    FixedText() = default;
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
    const int n = std::max(*decimals, 0);
    const std::string_view point_text(decimal_separator), group_text(thousands_separator);
    const ScaledWhole scaled = scaled_whole(*value, n);
    if (n <= 19 && scaled.whole < 0x1p50) {
        // The rounded double lies within 2^-52 of whole / 10^n (relative),
        // so its n-decimal text shows exactly the digits of whole.
        return grouped_scaled(static_cast<std::uint64_t>(scaled.whole), n, scaled.negative, point_text,
                              group_text);
    }
    const FixedText plain(to_double(intern_zahlrunden(*value, n)), n);
    const std::string_view text = plain.view();

    // The point as the formatted output wrote it, and the integer digits
    // before it (a leading minus sign is no digit).
    std::size_t point = 0;
    while (point < text.size() && text[point] != '.' && text[point] != ',') ++point;
    const std::size_t sign = !text.empty() && text[0] == '-' ? 1 : 0;
    const std::size_t digits = point - sign;
    const std::size_t groups = group_text.empty() || digits == 0 ? 0 : (digits - 1) / 3;

    std::size_t length = text.size() + plain.zeros + groups * group_text.size();
    if (point < text.size()) length = length - 1 + point_text.size();
    if (length > MAX_TEXT) return nullptr;

    // The integer digits in groups of three counted from the point, then
    // the point and the decimals.
    TextWriter out;
    out.put(text.substr(0, sign));
    const std::string_view integer = text.substr(sign, digits);
    std::size_t group = groups ? (digits - 1) % 3 + 1 : digits;
    out.put(integer.substr(0, group));
    for (; group < digits; group += 3) out.put(group_text).put(integer.substr(group, 3));
    if (point < text.size()) out.put(point_text).put(text.substr(point + 1));
    out.put('0', plain.zeros);
    return out.release();
}

VELMO_FAMILY(numeric_fixed_point, "numeric", "Fixed-point and currency text",
    VELMO_FN(fixedpoint, .sample = "2.675, 2", .expect = "2.67",
             .params = "value, decimals",
             .doc = "The value as text with that many decimals: the exact decimal expansion of the double, correctly rounded, without rounding the value first, so 2.675 at 2 gives 2.67 (the double lies just below 2.675; `fixedpointlang` gives 2.68). A negative count gives six decimals. Text beyond 32765 characters is cut there, losing only trailing zeros.",
             .search = "format number, number to text, decimals"),
    VELMO_FN(dollarval, .result_length = 320, .sample = "-12.5", .expect = "$-12.50",
             .params = "value",
             .doc = "The value with two decimals after a dollar sign; a minus sign follows the dollar sign (\"$-12.50\"). The double is not rounded first (as in `fixedpoint`).",
             .search = "money, currency, dollar"),
    VELMO_FN(euroval, .result_length = 320, .sample = "3", .expect = "3.00 EUR",
             .params = "value",
             .doc = "The value with two decimals followed by \" EUR\" (\"3.00 EUR\"). The double is not rounded first (as in `fixedpoint`).",
             .search = "money, currency, euro"),
    VELMO_FN(fixedpointlang, .sample = "1234567.891, 2, ',', '.'", .expect = "1.234.567,89",
             .params = "value, decimals, point, separator",
             .doc = "The value rounded as `zahlrunden` does, then written with that many decimals, the text `point` in place of the decimal point (empty drops it) and the text `separator` between groups of three integer digits counted from the point (empty: no grouping; never after the sign). A negative count counts as 0. A text longer than 32765 characters gives NULL rather than being cut.",
             .search = "format number, thousands separator, money"))
