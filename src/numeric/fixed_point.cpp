#include "numeric/fixed_point.hpp"

#include "numeric/rounding.hpp"
#include "registry/registry.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string_view>

namespace velmo {
namespace {

// The decimal expansion of every double ends within this many decimals
// (2^-1074 has the longest); any further decimal is a zero.
constexpr int EXACT_DECIMALS = 1074;

// "%.*f" of whole / 10^decimals, `whole` below 2^50 and up to 19 decimals.
// `out` has room for 40 characters.
std::size_t write_scaled(std::uint64_t whole, int decimals, bool negative, char* out) {
    // Units first, two digits per division.
    static constexpr char PAIRS[] =
        "0001020304050607080910111213141516171819202122232425262728293031323334353637383940414243444546474849"
        "5051525354555657585960616263646566676869707172737475767778798081828384858687888990919293949596979899";
    char digits[24];
    int count = 0;
    for (; whole >= 100; whole /= 100) {
        const char* pair = PAIRS + 2 * (whole % 100);
        digits[count++] = pair[1];
        digits[count++] = pair[0];
    }
    digits[count++] = static_cast<char>('0' + whole % 10);
    if (whole >= 10) digits[count++] = static_cast<char>('0' + whole / 10);
    while (count < decimals + 1) digits[count++] = '0';
    std::size_t length = 0;
    if (negative) out[length++] = '-';
    for (int i = count; i-- > 0;) {
        out[length++] = digits[i];
        if (i == decimals && decimals > 0) out[length++] = '.';
    }
    return length;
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
    FixedText plain;
    ScaledWhole scaled = scaled_whole(*value, n);
    if (n <= 19 && scaled.whole < 0x1p50) {
        // The rounded double lies within 2^-52 of whole / 10^n (relative),
        // so its n-decimal text shows exactly the digits of whole. The point
        // is replaced below, so '.' serves whatever the locale's is.
        plain.length = write_scaled(static_cast<std::uint64_t>(scaled.whole), n, scaled.negative, plain.text);
    } else {
        plain = FixedText(to_double(intern_zahlrunden(*value, n)), n);
    }
    const std::string_view text = plain.view();
    const std::string_view point_text(decimal_separator), group_text(thousands_separator);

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
    VELMO_FN(fixedpoint, .sample = "2.675, 2", .expect = "2.67"),
    VELMO_FN(dollarval, .result_length = 320, .sample = "-12.5", .expect = "$-12.50"),
    VELMO_FN(euroval, .result_length = 320, .sample = "3", .expect = "3.00 EUR"),
    VELMO_FN(fixedpointlang, .sample = "1234567.891, 2, ',', '.'", .expect = "1.234.567,89"))
