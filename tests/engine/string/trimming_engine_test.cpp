// Trimming and filtering against TRIM and REPLACE on random Latin-1 texts.
#include "text_samples.hpp"

#include <gtest/gtest.h>

using namespace velmo::engine;

namespace {
// The text with the other whitespace bytes (tab, LF, VT, FF, CR) made
// spaces, the only whitespace TRIM knows.
const std::string spaced =
    "REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(x, ASCII_CHAR(9), ' '), ASCII_CHAR(10), ' '), ASCII_CHAR(11), ' '),"
    " ASCII_CHAR(12), ' '), ASCII_CHAR(13), ' ')";
}  // namespace

TEST(StringTextTrimmingEngine, TrimmingMatchesTrim) {
    expect_same_on_samples("ltrim(" + spaced + ")", "TRIM(LEADING FROM " + spaced + ")");
    expect_same_on_samples("rtrim(" + spaced + ")", "TRIM(TRAILING FROM " + spaced + ")");
    expect_same_on_samples("lrtrim(" + spaced + ")", "TRIM(" + spaced + ")");
    // Tabs and line feeds are trimmed too: trimming the original equals
    // trimming the spaced copy in length.
    expect_same_on_samples("CHAR_LENGTH(lrtrim(x))", "CHAR_LENGTH(TRIM(" + spaced + "))");
}

TEST(StringTextTrimmingEngine, FilteringMatchesReplace) {
    expect_same_on_samples("stripstring(x, 'a,' || ASCII_CHAR(233))",
                           "REPLACE(REPLACE(REPLACE(x, 'a', ''), ',', ''), ASCII_CHAR(233), '')");
    expect_same_on_samples("stripstring(x, f)",
                           "REPLACE(REPLACE(REPLACE(REPLACE(x, SUBSTRING(f FROM 1 FOR 1), ''),"
                           " SUBSTRING(f FROM 2 FOR 1), ''), SUBSTRING(f FROM 3 FOR 1), ''), SUBSTRING(f FROM 4 FOR 1), '')");
    // Keeping the listed bytes is removing every byte that is not listed.
    expect_same_on_samples("stripstringhold(x, f)", "stripstring(x, stripstring(x, f))");
    expect_same_on_samples("digits(x)", "stripstring(x, stripstring(x, '0123456789'))");
    expect_same_on_samples("CHAR_LENGTH(digits(x))", "CHAR_LENGTH(x) - CHAR_LENGTH(REPLACE(REPLACE(x, '0', ''), '9', ''))");
}

TEST(StringTextTrimmingEngine, RepeattrimMatchesRepeatedReplace) {
    std::string collapsed = "x";
    for (int i = 0; i < 9; ++i) collapsed = "REPLACE(" + collapsed + ", ',,', ',')";
    expect_same_on_samples("repeattrim(x, ',;')", collapsed);
    expect_same_on_samples("repeattrim(x, NULL)", "x");
    expect_same_on_samples("repeattrim(x, '')", "x");
}
