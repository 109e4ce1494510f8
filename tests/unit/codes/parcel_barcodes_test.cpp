/*
 * Compares upstn, twooffive, code39 and their check-only companions with fixed results; the
 * two-of-five and Code 39 functions are also held against check characters worked out
 * independently from seeded random texts. A null result becomes -1 in int_of and "<null>" in
 * text_of, so it can be compared like an ordinary answer. The last test pins the longest text
 * result and shows that the check-only calls, and upstn with its bounded output, still answer
 * beyond that length.
 */
#include "codes/parcel_barcodes.hpp"

#include "unit/string/text_support.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>

using velmo::test::take;
using velmo::test::text_of;

namespace {

// Code 39 characters in the order of their values 0 to 42.
constexpr std::string_view CODE39_BY_VALUE = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";

// A check digit lies between 0 and 9, so -1 for a null cannot be mistaken for one.
int int_of(int* r) {
    auto owned = take(r);
    return owned ? *owned : -1;
}

// The digit c for which digits + c weighs (1, 3, 1, ... from c) to a
// multiple of 10, found by trying all ten.
char gs1_by_brute_force(const std::string& digits) {
    for (char c = '0'; c <= '9'; ++c) {
        const std::string full = digits + c;
        long sum = 0;
        // Place 0 is the candidate itself, with weight 1. For "1234567" the digits add 7*3 + 6 +
        // 5*3 + 4 + 3*3 + 2 + 1*3 = 60, already a multiple of 10, so '0' is returned.
        for (std::size_t place = 0; place < full.size(); ++place)
            sum += (full[full.size() - 1 - place] - '0') * (place % 2 ? 3 : 1);
        if (sum % 10 == 0) return c;
    }
    // Not reached for a string of digits: c has weight 1, so the ten candidates cover all ten
    // remainders and exactly one fits.
    return '?';
}

std::string all_bytes() {
    std::string s;
    // Zero is left out because it would end the C string. The counter is an int so that it can
    // reach 256 and stop. Ascending order puts the digits before the capitals, which is why upstn
    // is expected to keep 0 to 9 and then A to E.
    for (int b = 1; b < 256; ++b) s += static_cast<char>(b);
    return s;
}

}  // namespace

TEST(CodesParcelBarcodes, DocumentedCases) {
    struct Case { char* (*f)(const char*); const char* name; std::string text; const char* expected; };
    const Case cases[] = {
        {upstn, "upstn", "1Z 999 AA1 01 2345678", "1Z 999AA1 01 23456784"},
        {upstn, "upstn", "1Z999AA10123456784", "1Z 999AA1 01 23456784"},  // the 16th character is ignored
        // A lower-case prefix is data; lower-case letters are dropped.
        {upstn, "upstn", "1z999aa10123456784", "1Z 199910 12 34567843"},
        {upstn, "upstn", "ABCDEF", "1Z ABCDEF 8"}, {upstn, "upstn", "12345678", "1Z 123456 78 4"},
        {upstn, "upstn", "", "1Z 0"}, {upstn, "upstn", "1Z", "1Z 0"}, {upstn, "upstn", "1", "1Z 19"},
        {upstn, "upstn", "1Z1Z", "1Z 1Z5"}, {upstn, "upstn", all_bytes(), "1Z 012345 67 89ABCDE2"},
        {twooffive, "twooffive", "1234567", "12345670"}, {twooffive, "twooffive", "", "0"},
        {twooffive, "twooffive", "no digits", "0"}, {twooffive, "twooffive", "\xB2" "1" "\xB3", "17"},
        {code39, "code39", "CODE39", "CODE39W"}, {code39, "code39", "PARCEL-42", "PARCEL-42M"},
        {code39, "code39", "HELLO WORLD", "HELLO WORLD."}, {code39, "code39", "1234567890", "12345678902"},
        {code39, "code39", "ab C 1", " C 13"}, {code39, "code39", "*ABC*", "ABCX"}, {code39, "code39", "", "0"},
        {code39, "code39", " ", "  "}, {code39, "code39", "\xC4\xE9" "Z", "ZZ"},
        {code39check, "code39check", "A1", "B"}, {code39check, "code39check", "hello", "0"},
        {code39check, "code39check", " ", " "},
    };
    for (const Case& c : cases) EXPECT_EQ(text_of(c.f(c.text.c_str())), c.expected) << c.name << "('" << c.text << "')";

    struct CheckCase { int* (*f)(const char*); const char* name; const char* text; int expected; };
    const CheckCase checks[] = {
        {upstncheck, "upstncheck", "1Z 999 AA1 01 2345678", 4}, {upstncheck, "upstncheck", "1Z999AA10123456784", 4},
        // With a leading space the prefix is data.
        {upstncheck, "upstncheck", " 1Z999AA10123456784", 1}, {upstncheck, "upstncheck", "", 0},
        {twooffivecheck, "twooffivecheck", "12-34 56 7", 0}, {twooffivecheck, "twooffivecheck", "", 0},
    };
    for (const CheckCase& c : checks) EXPECT_EQ(int_of(c.f(c.text)), c.expected) << c.name << "('" << c.text << "')";
}

TEST(CodesParcelBarcodes, Code39CheckIsTheSumModulo43) {
    std::mt19937 rng(39);
    // The eight extra characters have no Code 39 value, so random texts mix data with characters
    // that must be dropped.
    const std::string pool = std::string(CODE39_BY_VALUE) + "abz*#_\xE9\xFF";
    for (int i = 0; i < 5000; ++i) {
        std::string text, kept;
        long sum = 0;
        // The length runs from 0 to 59, so empty texts occur too; their sum is 0 and their check
        // character "0".
        for (std::size_t n = rng() % 60; n > 0; --n) {
            char c = pool[rng() % pool.size()];
            text += c;
            if (std::size_t v = CODE39_BY_VALUE.find(c); v != std::string_view::npos) {
                kept += c;
                sum += static_cast<long>(v);
            }
        }
        // The one character whose value leaves no remainder on the sum.
        char expected = '?';
        // The values 0 to 42 have 43 different remainders, so one character matches. "CODE39" sums
        // to 12 + 24 + 13 + 14 + 3 + 9 = 75, and 75 - 32 is 43, which gives "W".
        for (std::size_t v = 0; v < CODE39_BY_VALUE.size(); ++v)
            if ((sum - static_cast<long>(v)) % 43 == 0) expected = CODE39_BY_VALUE[v];
        ASSERT_EQ(text_of(code39check(text.c_str())), std::string(1, expected)) << text;
        ASSERT_EQ(text_of(code39(text.c_str())), kept + expected) << text;
    }
}

TEST(CodesParcelBarcodes, TwoOfFiveTakesEveryDigitOfAnyLength) {
    std::mt19937 rng(25);
    // The lengths 254 to 256 straddle the limit of a one-byte count, and 32764 is the most digits
    // that leave room for the check.
    for (std::size_t n : {1u, 254u, 255u, 256u, 10000u, 32764u}) {
        std::string digits, text;
        for (std::size_t k = 0; k < n; ++k) {
            digits += static_cast<char>('0' + rng() % 10);
            text += digits.back();
            // The dashes make the input longer than the digits kept. With 32764 digits the text
            // has 43686 characters, so the limit must apply to the result and not to the input.
            if (k % 3 == 0) text += '-';
        }
        const char expected = gs1_by_brute_force(digits);
        EXPECT_EQ(int_of(twooffivecheck(text.c_str())), expected - '0') << n;
        EXPECT_EQ(text_of(twooffive(text.c_str())), digits + expected) << n;
    }
}

TEST(CodesParcelBarcodes, ResultsTooLongForATextAreNull) {
    // The longest text result is 32765 characters: 32764 digits and the check.
    const std::string fits(32764, '1'), too_long(32765, '1');
    EXPECT_EQ(text_of(twooffive(fits.c_str())).size(), 32765u);
    EXPECT_EQ(text_of(twooffive(too_long.c_str())), "<null>");
    EXPECT_EQ(text_of(code39(fits.c_str())).size(), 32765u);
    EXPECT_EQ(text_of(code39(too_long.c_str())), "<null>");
    // The checks alone still answer, for texts of any length.
    const std::string huge(100000, '1');
    EXPECT_EQ(int_of(twooffivecheck(huge.c_str())), gs1_by_brute_force(huge) - '0');
    // Each "1" has the value 1, so the sum is 100000; its remainder modulo 43 is 25, the value of
    // "P".
    EXPECT_EQ(text_of(code39check(huge.c_str())), std::string(1, CODE39_BY_VALUE[100000 % 43]));
    // Only the first 15 characters enter the number, so the result keeps its fixed length however
    // long the input is.
    EXPECT_EQ(text_of(upstn(huge.c_str())), "1Z 111111 11 11111118");
}
