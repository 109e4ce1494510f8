/*
 * Checks how numinwords spells a number digit by digit between asterisks: sign word, whole part,
 * point word, decimals. The words helper passes the value and count by address and turns the
 * result into a string, so the tests compare plain text. One test walks the UTF-8 word table and
 * the language codes side by side, which ties their row orders together. The others cover cutting
 * and capping of decimals, unknown codes, signs, the largest magnitude and non-finite input.
 */
#include "numeric/number_words.hpp"

#include "support/moments.hpp"
#include "unit/date/day_month_names_utf8.hpp"
#include "unit/numeric/number_words_utf8.hpp"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>
#include <string>

using namespace velmo::test;

namespace {

// A null result becomes the text "<null>", which no spelling between asterisks can equal. The
// characters are copied into the std::string before r goes out of scope.
std::string words(double value, int decimals, const char* code) {
    auto r = take(numinwords(&value, &decimals, code));
    return r ? std::string(r.get()) : "<null>";
}

// Puts hyphens between the copies but not at the ends: repeat("zero", 3) is "zero-zero-zero", and
// an n of 0 gives an empty string.
std::string repeat(const std::string& word, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += (i ? "-" : "") + word;
    return out;
}

}  // namespace

// 1234567890.5 uses every digit and the point: each row against the words
// written out independently in UTF-8.
TEST(NumericWords, EveryLanguageSpellsEveryDigit) {
    // The bound has to match the rows of NUMBER_WORDS_UTF8. The same row also indexes
    // LANGUAGE_CODES_IN_ORDER, so a language added to one needs the same position in the other.
    for (int row = 0; row < 29; ++row) {
        const char* const* w = NUMBER_WORDS_UTF8[row];
        std::string expected = "***";
        // w is indexed by the digit's value, so the zero that ends the whole part reads w[0]
        // although it comes last.
        for (int digit : {1, 2, 3, 4, 5, 6, 7, 8, 9, 0}) expected += latin1(w[digit]) + "-";
        expected += latin1(w[10]) + "-" + latin1(w[5]) + "***";
        EXPECT_EQ(words(1234567890.5, 1, LANGUAGE_CODES_IN_ORDER[row]), expected) << LANGUAGE_CODES_IN_ORDER[row];
    }
}

TEST(NumericWords, Cases) {
    struct Case { double value; int decimals; const char* code; std::string expected; };
    // Decimals are cut at the requested count, so 2.999 with 2 ends in nine-nine. Counts above ten
    // act as ten, negative ones as zero, and a count of zero drops the point word too. The sign
    // depends on what is left after the cut, so -0.5 without decimals is plain zero. 0.29 is
    // stored slightly low but becomes 0.2900000000 at the tenth decimal, so the cut leaves
    // two-nine, not two-eight.
    const Case cases[] = {
        {1234.5, 1, "de", "***eins-zwei-drei-vier-Komma-f\xfcnf***"},
        {7, 0, "uk", "***seven***"},
        {0.5, 0, "de", "***null***"},
        {0.999, 0, "uk", "***zero***"},
        {3.14159, 2, "fr", "***trois-virgule-un-quatre***"},
        {2.999, 2, "us", "***two-dot-nine-nine***"},
        {2.999, 2, "US", "***two-dot-nine-nine***"},
        {1.5, 1, "pt", "***um-,-cinco***"},
        {0.29, 2, "uk", "***zero-dot-two-nine***"},  // 0.28999.. in binary
        {12, 15, "it", "***uno-due-virgola-" + repeat("zero", 10) + "***"},
        {12, INT_MAX, "it", "***uno-due-virgola-" + repeat("zero", 10) + "***"},
        {12, -1, "it", "***uno-due***"},
        {12, INT_MIN, "it", "***uno-due***"},
        // Rounded at the tenth decimal, then cut.
        {0.99999999999, 10, "uk", "***one-dot-" + repeat("zero", 10) + "***"},
        {0.99999999999, 2, "uk", "***one-dot-zero-zero***"},
        {6, 0, "b1", "***c\x92hwec\x92h***"},
        {2, 0, "hu", "***ketto~***"},
        {10, 0, "ie", "***a haon-n\xe1id***"},
        {0, 0, "lu", "***null***"},
        {12, 2, "xx", "???"},
        {12, 2, "", "???"},
        // Negative values start with the word "-"; a value that shows as zero has no sign.
        {-12.5, 1, "de", "***--eins-zwei-Komma-f\xfcnf***"},
        {-0.5, 1, "uk", "***--zero-dot-five***"},
        {-0.5, 0, "uk", "***zero***"},
        {-0.001, 2, "uk", "***zero-dot-zero-zero***"},
        {-0.0, 0, "uk", "***zero***"},
        {1e20, 0, "uk", "***one-" + repeat("zero", 20) + "***"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(words(c.value, c.decimals, c.code), c.expected) << c.value << " " << c.decimals << " " << c.code;
}

TEST(NumericWords, HugeValuesSpellEveryDigitOfTheirExactExpansion) {
    // 2^110 = 1298074214633706907132624082305024, 34 digits.
    EXPECT_EQ(words(std::ldexp(1.0, 110), 0, "uk"),
              "***one-two-nine-eight-zero-seven-four-two-one-four-six-three-three-seven-zero-six-nine-zero-seven-"
              "one-three-two-six-two-four-zero-eight-two-three-zero-five-zero-two-four***");
    // The longest text: the most negative double, ten decimals, the longest words.
    const std::string longest = words(-DBL_MAX, 10, "ie");
    // The largest double starts 1.79, so the sign is followed by "a haon" and the first two
    // characters of "a seacht".
    EXPECT_EQ(longest.substr(0, 14), "***--a haon-a ");
    EXPECT_LE(longest.size(), static_cast<std::size_t>(velmo::NUMINWORDS_RESULT_LENGTH));
    // No word in the "ie" row contains a hyphen, so this counts only the joins and the sign word
    // itself.
    std::size_t hyphens = 0;
    for (char c : longest) hyphens += c == '-';
    // The sign word, 309 digits, the point and ten decimals, joined by 320 hyphens.
    EXPECT_EQ(hyphens, 1u + 320u);
    // A double this large is a whole number, so its ten decimals are all zero.
    const std::string tail = ",-" + repeat("n\xe1id", 10) + "***";
    EXPECT_EQ(longest.substr(longest.size() - tail.size()), tail);
}

TEST(NumericWords, NonFiniteValuesGiveNull) {
    for (double v : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                     std::numeric_limits<double>::quiet_NaN()})
        EXPECT_EQ(words(v, 2, "de"), "<null>") << v;
}
