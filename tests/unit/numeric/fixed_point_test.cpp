#include "numeric/fixed_point.hpp"

#include "numeric/rounding.hpp"
#include "support/moments.hpp"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

using namespace velmo;
using velmo::test::take;

namespace {

std::string text(char* r) {
    auto block = take(r);
    return block ? std::string(block.get()) : "<null>";
}
std::string fixed(double x, int n) { return text(fixedpoint(&x, &n)); }
std::string lang(double x, int n, const std::string& d, const std::string& t) {
    return text(fixedpointlang(&x, &n, d.c_str(), t.c_str()));
}
std::string dollars(double x) { return text(dollarval(&x)); }
std::string euros(double x) { return text(euroval(&x)); }

// The C library's own "%.*f" at full length.
std::string printf_fixed(double x, int n) {
    std::vector<char> buf(static_cast<std::size_t>(std::snprintf(nullptr, 0, "%.*f", n, x)) + 1);
    std::snprintf(buf.data(), buf.size(), "%.*f", n, x);
    return buf.data();
}

// Groups the decimal digits of |whole| by three from the right.
std::string grouped(long long whole, const std::string& t) {
    std::string digits = std::to_string(whole < 0 ? -whole : whole), out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += t;
        out += digits[i];
    }
    return out;
}

// The C library's "%.*f" of the rounded double, then the separators put in
// from the point leftward.
std::string reference_lang(double x, int n, const std::string& d, const std::string& t) {
    std::string plain = printf_fixed(static_cast<double>(intern_zahlrunden(x, n)), n);
    std::size_t point = plain.find('.');
    std::string decimals = point == std::string::npos ? "" : d + plain.substr(point + 1);
    std::string integer = plain.substr(0, point);
    std::string sign = integer[0] == '-' ? "-" : "";
    integer.erase(0, sign.size());
    for (std::size_t at = integer.size(); at > 3 && !t.empty(); at -= 3) integer.insert(at - 3, t);
    return sign + integer + decimals;
}

}  // namespace

TEST(NumericRoundingText, DocumentedCases) {
    struct Case { std::string got, expected; };
    const Case cases[] = {
        {fixed(2.675, 2), "2.67"},  // the binary value lies below the half
        {lang(2.675, 2, ".", ""), "2.68"},  // rounded first
        {fixed(-1.5, 0), "-2"},
        {fixed(1.0 / 3, -1), "0.333333"},  // a negative precision is the default six
        {fixed(INFINITY, 3), "inf"},
        {lang(1234567.891, 2, ",", "."), "1.234.567,89"},
        {lang(-123.4, 1, ",", "."), "-123,4"},
        {lang(-1234.5, 1, ".", " "), "-1 234.5"},
        {lang(1234.5, 0, ",", "."), "1.235"},
        {lang(1234567.891, 2, ",", ""), "1234567,89"},
        {lang(-0.001, 2, ",", ""), "-0,00"},
        {lang(-123456.0, 0, ",", "."), "-123.456"},
        {lang(999.996, 2, ",", "."), "1.000,00"},
        {lang(1234.5, -3, ",", "."), "1.235"},  // a negative count is 0
        {lang(1234.5678, 2, "", "'"), "1'23457"},  // an empty separator drops the point
        {lang(1234567.5, 1, "<dec>", "<th>"), "1<th>234<th>567<dec>5"},
        {lang(INFINITY, 2, ",", "."), "inf"},
        {dollars(-12.5), "$-12.50"},
        {dollars(0.125), "$0.12"},
        {euros(3), "3.00 EUR"},
        {euros(-0.005), "-0.01 EUR"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST(NumericRoundingText, FixedpointIsTheExactExpansion) {
    // 2^-1074 has the longest expansion of all doubles; beyond it come zeros.
    for (double x : {4.9406564584124654e-324, -DBL_MAX, 0.1, 2.675, -1e-300})
        for (int n : {0, 17, 330, 1074, 1075, 1500})
            EXPECT_EQ(fixed(x, n), printf_fixed(x, n)) << x << " at " << n;
    EXPECT_EQ(fixed(4.9406564584124654e-324, 1074).back(), '5');
}

TEST(NumericRoundingText, TextsNeverPassTheResultBlock) {
    // fixedpoint cuts: only zeros of the exact expansion are lost.
    std::string cut = fixed(-DBL_MAX, 40000);
    EXPECT_EQ(cut.size(), MAX_TEXT);
    EXPECT_EQ(cut, printf_fixed(-DBL_MAX, 40000).substr(0, MAX_TEXT));
    std::string widest = fixed(1.5, INT_MAX);
    EXPECT_EQ(widest.size(), MAX_TEXT);
    EXPECT_EQ(widest.find_first_not_of('0', 3), std::string::npos);

    // fixedpointlang answers NULL rather than a cut number.
    EXPECT_EQ(lang(1.5, 40000, ",", ""), "<null>");
    EXPECT_EQ(lang(1.5, INT_MAX, ",", "."), "<null>");
    std::string fits = lang(1.5, static_cast<int>(MAX_TEXT) - 2, ",", ".");
    EXPECT_EQ(fits.size(), MAX_TEXT);
    EXPECT_EQ(fits.substr(0, 4), "1,50");
    EXPECT_EQ(lang(1.5, static_cast<int>(MAX_TEXT) - 1, ",", "."), "<null>");
    const std::string thousands(20000, '.');
    EXPECT_EQ(lang(1234567.0, 0, ",", thousands), "<null>");  // two groups: 40007 characters
    EXPECT_EQ(lang(1234.0, 0, ",", thousands), "1" + thousands + "234");
    const std::string point(MAX_TEXT - 2, ',');
    EXPECT_EQ(lang(1.5, 1, point, "."), "1" + point + "5");
    EXPECT_EQ(lang(1.5, 1, point + ",", "."), "<null>");
    // The widest currency texts stay within their declared 320 characters.
    EXPECT_LE(dollars(-DBL_MAX).size(), 320u);
    EXPECT_LE(euros(-DBL_MAX).size(), 320u);
    EXPECT_EQ(euros(-DBL_MAX), printf_fixed(-DBL_MAX, 2) + " EUR");
}

TEST(NumericRoundingText, FixedpointlangGroupsEveryMagnitude) {
    std::mt19937_64 rng(7);
    const char* separators[][2] = {{",", "."}, {".", ","}, {",", "\xA0"}, {"", " "}, {"::", "''"}, {",", ""}};
    for (int i = 0; i < 20000; ++i) {
        // whole / 10^n with up to 13 significant digits, so that the value
        // rounded to n decimals shows exactly those digits.
        int n = static_cast<int>(rng() % 4);
        int length = static_cast<int>(rng() % 13) + 1;
        long long whole = static_cast<long long>(rng() % 9000000000000ULL + 1000000000000ULL);
        for (int k = length; k < 13; ++k) whole /= 10;
        if (rng() % 2) whole = -whole;
        char literal[40];
        std::snprintf(literal, sizeof literal, "%llde-%d", whole, n);
        const auto& sep = separators[i % std::size(separators)];
        long long magnitude = whole < 0 ? -whole : whole;
        long long scale = 1;
        for (int k = 0; k < n; ++k) scale *= 10;
        std::string expected = (whole < 0 ? "-" : "") + grouped(magnitude / scale, sep[1]);
        if (n > 0) {
            std::string decimals = std::to_string(magnitude % scale);
            expected += sep[0] + std::string(static_cast<std::size_t>(n) - decimals.size(), '0') + decimals;
        }
        ASSERT_EQ(lang(std::strtod(literal, nullptr), n, sep[0], sep[1]), expected) << literal;
    }
}

TEST(NumericRoundingText, FixedpointlangShowsTheRoundedDouble) {
    // Every magnitude and count, around 2^50 and 19 decimals too, against
    // the formatted output of the rounded double, with the separators
    // (empty, one and two characters) drawn for each value.
    const std::string separators[] = {"", ",", ".", " ", "::"};
    std::mt19937_64 rng(9);
    for (int i = 0; i < 40000; ++i) {
        int n = static_cast<int>(rng() % 24);
        double x = std::ldexp(static_cast<double>(rng() >> 11), -static_cast<int>(rng() % 120));
        if (i % 3 == 0) x = std::ldexp(1.0, 50) / std::pow(10.0, n) * (1 + static_cast<double>(rng() % 2001) * 1e-6 - 1e-3);
        if (i % 5 == 0) x = static_cast<double>(rng() % 100000) / 1000;
        if (rng() % 2) x = -x;
        const std::string& d = separators[rng() % std::size(separators)];
        const std::string& t = separators[rng() % std::size(separators)];
        ASSERT_EQ(lang(x, n, d, t), reference_lang(x, n, d, t)) << x << " at " << n << " '" << d << "' '" << t << "'";
    }
    for (double x : {0.0, -0.0, -0.001, 1e-300, -DBL_MAX, DBL_MAX, 0x1p53, -0x1p50, 999999.9999})
        for (int n : {0, 1, 2, 19, 20, 25})
            EXPECT_EQ(lang(x, n, "<>", " "), reference_lang(x, n, "<>", " ")) << x << " at " << n;
}
