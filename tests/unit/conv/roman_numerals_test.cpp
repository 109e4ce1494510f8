/*
 * Checks Roman numerals in both directions against Python's roman module for 1 to 3999, then
 * against fixed cases beyond that range. Reading accepts non-canonical numerals and either case
 * but answers -1 for other characters. Writing covers 1 to 200000 and gives an empty text outside
 * it.
 */
#include "conv/roman_numerals.hpp"

#include "support/moments.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

using velmo::test::take;

namespace {

std::string to_roman(int value) { return take(arabic2roman(&value)).get(); }
int from_roman(const std::string& numeral) { return *take(roman2arabic(numeral.c_str())); }

// Debian's python3-roman (under Debian's own interpreter) writes 1 ... 3999, one numeral a line.
std::vector<std::string> python_roman_numerals() {
    std::vector<std::string> numerals;
    // The \n is a real line break inside the shell's single quotes; Python needs it because a for
    // statement cannot follow an import on the same line.
    FILE* out = popen("/usr/bin/python3 -c 'import roman\nfor i in range(1, 4000): print(roman.toRoman(i))'", "r");
    if (!out) return numerals;
    char line[64];
    while (std::fgets(line, sizeof line, out)) {
        std::string numeral(line);
        while (!numeral.empty() && (numeral.back() == '\n' || numeral.back() == '\r')) numeral.pop_back();
        numerals.push_back(numeral);
    }
    pclose(out);
    return numerals;
}

}  // namespace

TEST(ConvRomanNumerals, AgreeWithPythonRomanFrom1To3999) {
    std::vector<std::string> expected = python_roman_numerals();
    // This must stop the test before the loop indexes the list, since a failed command leaves it
    // short or empty.
    ASSERT_EQ(expected.size(), 3999u) << "python3 -c 'import roman' failed: is python3-roman installed?";
    for (int value = 1; value <= 3999; ++value) {
        const std::string& numeral = expected[value - 1];
        ASSERT_EQ(to_roman(value), numeral) << value;
        ASSERT_EQ(from_roman(numeral), value) << numeral;
        std::string lower;
        for (char c : numeral) lower += static_cast<char>(c - 'A' + 'a');
        ASSERT_EQ(from_roman(lower), value) << lower;
    }
}

TEST(ConvRomanNumerals, ReadingIsPermissiveButStopsAtAnyOtherCharacter) {
    struct Case { const char* numeral; int expected; };
    // A letter counts negative when the one right after it is larger, and positive otherwise:
    // "IIX" is 1 - 1 + 10 = 10, "VX" is -5 + 10 = 5. An empty numeral is 0, distinct from the -1
    // for a bad character.
    const Case cases[] = {
        {"MCMXCIX", 1999}, {"mmxxiv", 2024}, {"", 0}, {"IIII", 4}, {"IM", 999}, {"IIX", 10}, {"MMMM", 4000},
        {"mCmXcIx", 1999}, {"XIV ", -1}, {" XIV", -1}, {"X-I", -1}, {"XIZ", -1}, {"0", -1}, {"\xcd", -1},
        {"VX", 5}, {"IVI", 5},
    };
    for (const Case& c : cases) EXPECT_EQ(from_roman(c.numeral), c.expected) << c.numeral;
    EXPECT_EQ(from_roman(std::string(32767, 'M')), 32767000);
    // Only the "I" right before the "M" counts negative.
    EXPECT_EQ(from_roman(std::string(32767, 'I') + "M"), 32766 - 1 + 1000);
}

TEST(ConvRomanNumerals, WritingOutsideTheCanonicalRange) {
    EXPECT_EQ(to_roman(4), "IV");
    EXPECT_EQ(to_roman(4000), "MMMM");
    EXPECT_EQ(to_roman(5999), "MMMMMCMXCIX");
    EXPECT_EQ(to_roman(200000), std::string(200, 'M'));
    EXPECT_EQ(to_roman(199999), std::string(199, 'M') + "CMXCIX");
    for (int value : {0, -1, -3999, INT_MIN, 200001, INT_MAX}) EXPECT_EQ(to_roman(value), "") << value;
    // A step of 997 lowers the last three digits by 3 modulo 1000, so each value tried has a
    // different ending below the thousands.
    for (int value = 4000; value <= 200000; value += 997) ASSERT_EQ(from_roman(to_roman(value)), value) << value;
}
