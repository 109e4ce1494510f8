/*
 * Checks that a language code is turned into the row it holds in a hyphen-separated list. The
 * first test ties that list to a table of codes from the test headers, so the second can spell out
 * bare row numbers. There the pointer form and the string_view form must agree on each listed
 * case.
 */
#include "date/languages.hpp"

#include "unit/date/day_month_names_utf8.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

using velmo::test::LANGUAGE_CODES_IN_ORDER;

TEST(DateNamesLanguages, CodeListHoldsEveryCodeAtThreeTimesItsRow) {
    const std::string list = LANG_INDEX;
    ASSERT_EQ(list.size(), 87u);
    // An entry is two letters and a hyphen, so row 28 starts at 84 and its hyphen at 86 is the
    // last of the 87 characters.
    for (int row = 0; row < 29; ++row) {
        EXPECT_EQ(list.substr(3 * row, 3), std::string(LANGUAGE_CODES_IN_ORDER[row]) + "-") << row;
        std::string code = LANGUAGE_CODES_IN_ORDER[row];
        std::string upper = code, mixed = code;
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        mixed[0] = upper[0];
        EXPECT_EQ(decode_language(code.c_str()), row) << code;
        EXPECT_EQ(decode_language(upper.c_str()), row) << upper;
        EXPECT_EQ(decode_language(mixed.c_str()), row) << mixed;
        // Only the first two characters count, so a region suffix must not change the row.
        EXPECT_EQ(decode_language((code + "-XY").c_str()), row) << code;
    }
}

TEST(DateNamesLanguages, LookupCases) {
    struct Case { const char* code; int expected; };
    // Row 0 reads "k-" from its second character, so "us" reaches row 0 without being the list's
    // own entry there.
    const Case cases[] = {
        {"us", 0}, {"US", 0}, {"uS", 0}, {"uk", 0}, {"de", 1}, {"DE", 1}, {"deu", 1}, {"de-CH", 1},
        {"w2", 28}, {"W2", 28}, {"lu", 27},
        // A pair spanning a hyphen of the list matches the row it starts in.
        {"k-", 0}, {"K-", 0}, {"-d", 0}, {"e-", 1},
        {"xx", -1}, {"zz", -1}, {"d", -1}, {"", -1}, {"--", -1}, {"ku", -1}, {"  ", -1},
        // Setting bit 0x20 never turns other bytes into a code letter.
        {"\xc4" "E", -1}, {"@e", -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(decode_language(c.code), c.expected) << '"' << c.code << '"';
        EXPECT_EQ(velmo::language_index(std::string_view(c.code)), c.expected) << '"' << c.code << '"';
    }
    EXPECT_EQ(decode_language(nullptr), -1);
    // A one-character view never looks at what follows it.
    EXPECT_EQ(velmo::language_index(std::string_view("de", 1)), -1);
    static_assert(velmo::language_index(std::string_view("fo")) == 26);
}
