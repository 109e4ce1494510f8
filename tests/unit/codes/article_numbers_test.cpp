/*
 * Holds the article number functions to worked examples and to a second, independent way of
 * finding the check value. The worked examples call the functions by name, while the tests after
 * them walk the CODES table, which pairs a check function and a text function with the number of
 * data digits and the method. For random digits brute_force_check supplies the expected value by
 * trying candidates, so it shares no formula with the code under test. The last tests show that
 * foreign bytes and surplus digits leave the result unchanged.
 */
#include "codes/article_numbers.hpp"

#include "unit/string/text_support.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>

using velmo::test::take;
using velmo::test::text_of;

namespace {

using CheckFn = int* (*)(const char*);
using TextFn = char* (*)(const char*);

// A null result becomes -1, which no check value can be, since they run from 0 to 10.
int check_of(CheckFn f, const std::string& text) {
    auto r = take(f(text.c_str()));
    return r ? *r : -1;
}

enum class Method { Gs1, Modulo11 };

// data_digits leaves out the check digit, so gtin13 has 12. The tests use it to cut the input
// where the functions stop reading.
struct Code {
    const char* name;
    CheckFn check;
    TextFn text;
    std::size_t data_digits;
    Method method;
};
const Code CODES[] = {
    {"gtin8", gtin8check, gtin8, 7, Method::Gs1},       {"upc12", upc12check, upc12, 11, Method::Gs1},
    {"gtin13", gtin13check, gtin13, 12, Method::Gs1},   {"gtin14", gtin14check, gtin14, 13, Method::Gs1},
    {"nve18", nve18check, nve18, 17, Method::Gs1},      {"isbn13", isbn13check, isbn13, 12, Method::Gs1},
    {"isbn10", isbn10check, isbn10, 9, Method::Modulo11}, {"issn8", issn8check, issn8, 7, Method::Modulo11},
};

// The check value found by trying every candidate: the one that makes the
// complete code valid (GS1: weights 1, 3, 1, ... from the check digit sum to
// a multiple of 10; modulo 11: weights 1, 2, 3, ... sum to a multiple of 11).
int brute_force_check(const std::string& digits, Method method) {
    // The candidates run from 0 to one below the modulus and so cover each remainder once. That is
    // why exactly one can fit, and why modulo 11 needs the value 10, written as X.
    const int modulus = method == Method::Gs1 ? 10 : 11;
    int found = -1;
    for (int candidate = 0; candidate < modulus; ++candidate) {
        long sum = candidate;
        // Places count from the right, so the digit next to the check has the weight 3 (GS1) or 2
        // (modulo 11) whatever the length. For 9638507 the GS1 sum is 21 + 0 + 15 + 8 + 9 + 6 + 27
        // = 86, and 4 completes it to 90. Without digits the candidate 0 fits at once.
        for (std::size_t place = 1; place <= digits.size(); ++place) {
            int d = digits[digits.size() - place] - '0';
            sum += d * (method == Method::Gs1 ? (place % 2 ? 3 : 1) : static_cast<int>(place) + 1);
        }
        if (sum % modulus == 0) {
            // A second hit would mean that the search itself is wrong, so it is reported here and
            // not passed on as an expected value.
            EXPECT_EQ(found, -1) << "two check values for " << digits;
            found = candidate;
        }
    }
    return found;
}

// Drops the hyphens of the pattern, and an X as well, so what is left can be compared with the
// digits put in.
std::string digits_of(const std::string& text) {
    std::string d;
    for (char c : text)
        if (c >= '0' && c <= '9') d += c;
    return d;
}

}  // namespace

TEST(CodesArticleNumbers, DocumentedCases) {
    struct Case { TextFn f; const char* name; const char* text; const char* expected; };
    // Hyphens in the input are skipped like other characters and the output sets its own, so
    // 978-3-16-148410 comes back as 978-3-16148-410-0. In the last row the literal is split
    // because a hex escape would otherwise swallow the digits that follow.
    const Case cases[] = {
        {gtin13, "gtin13", "4006381333931", "4006381333931"},  // the 13th digit is recomputed
        {gtin13, "gtin13", "4006381333930", "4006381333931"},
        {gtin13, "gtin13", " 40-0638 1333 93x", "4006381333931"},
        {upc12, "upc12", "03600029145", "036000291452"},
        {gtin8, "gtin8", "9638507", "96385074"},
        {gtin14, "gtin14", "1001234567890", "10012345678902"},
        {nve18, "nve18", "34012345123456789", "340123451234567895"},
        {isbn13, "isbn13", "978-3-16-148410", "978-3-16148-410-0"},
        {isbn10, "isbn10", "080442957", "0-80442-957-X"},
        {isbn10, "isbn10", "3-540-21034", "3-54021-034-2"},
        {isbn10, "isbn10", "000000014", "0-00000-014-0"},
        {issn8, "issn8", "0317-847", "0317-8471"}, {issn8, "issn8", "2434-561", "2434-561X"},
        // Input without digits: the check over nothing.
        {gtin13, "gtin13", "", "0"}, {gtin13, "gtin13", "no digits", "0"},
        {isbn10, "isbn10", "", "-0"}, {isbn13, "isbn13", "-", "-0"}, {issn8, "issn8", "ISSN", "0"},
        // Too few digits: the pattern ends at the first missing digit; the
        // separators before it stay.
        {isbn13, "isbn13", "978", "978--2"}, {isbn13, "isbn13", "9783", "978-3--3"},
        {isbn13, "isbn13", "97831614", "978-3-1614-1"},
        {isbn10, "isbn10", "3", "3--5"}, {isbn10, "isbn10", "35402", "3-5402-3"},
        {issn8, "issn8", "0317", "0317-4"}, {issn8, "issn8", "031784", "0317-845"},
        {gtin8, "gtin8", "1234567", "12345670"}, {gtin13, "gtin13", "12", "123"},
        // Superscript digits of Latin-1 are no digits.
        {gtin8, "gtin8", "\xB2\xB3\xB9" "9638507", "96385074"},
    };
    for (const Case& c : cases) EXPECT_EQ(text_of(c.f(c.text)), c.expected) << c.name << "('" << c.text << "')";

    struct CheckCase { CheckFn f; const char* name; const char* text; int expected; };
    // The check functions give the number 10 where the texts show X. In 000000014 the sum is 4 * 2
    // + 1 * 3 = 11, already a multiple, so the value is 0 and not 11.
    const CheckCase checks[] = {
        {gtin13check, "gtin13check", "400638133393", 1}, {gtin14check, "gtin14check", "1001234567890", 2},
        {nve18check, "nve18check", "34012345123456789", 5}, {gtin8check, "gtin8check", "9638507", 4},
        {isbn10check, "isbn10check", "080442957", 10}, {isbn10check, "isbn10check", "354021034", 2},
        {issn8check, "issn8check", "0317847", 1}, {issn8check, "issn8check", "2434561", 10},
        {gtin13check, "gtin13check", "", 0}, {isbn10check, "isbn10check", "x", 0},
        // A weighted sum that is a multiple of 11 has the check value 0.
        {isbn10check, "isbn10check", "000000014", 0},
    };
    for (const CheckCase& c : checks) EXPECT_EQ(check_of(c.f, c.text), c.expected) << c.name << "('" << c.text << "')";
}

TEST(CodesArticleNumbers, CheckValueIsTheOneThatMakesTheCodeValid) {
    // The fixed seed repeats the same digits in each run, so a failure can be reproduced.
    std::mt19937 rng(4);
    for (const Code& code : CODES) {
        SCOPED_TRACE(code.name);
        for (int i = 0; i < 3000; ++i) {
            // Every length from no digits to a few past the code's length.
            std::size_t n = static_cast<std::size_t>(rng() % (code.data_digits + 4));
            std::string digits;
            for (std::size_t k = 0; k < n; ++k) digits += static_cast<char>('0' + rng() % 10);
            // Digits past the data digits have no influence on the result, so the search gets them
            // cut off. A shorter input passes through whole.
            const std::string data = digits.substr(0, code.data_digits);
            const int expected = brute_force_check(data, code.method);
            ASSERT_EQ(check_of(code.check, digits), expected) << digits;

            const std::string full = text_of(code.text(digits.c_str()));
            const char last = full.back();
            // The check is the last character even when there are no data digits, so the text is
            // not empty and back() is valid.
            ASSERT_EQ(last == 'X' ? 10 : last - '0', expected) << digits << " -> " << full;
            // The text holds the data digits and the check in order, and a
            // complete code read back gives itself.
            ASSERT_EQ(digits_of(full.substr(0, full.size() - 1)), data) << full;
            // A shorter code would not survive the second reading, because its check digit would
            // count as data: gtin13 turns \"12\" into \"123\" and would then read three data
            // digits. In a complete code the check digit lies past the data and is computed again.
            if (n >= code.data_digits) {
                ASSERT_EQ(text_of(code.text(full.c_str())), full);
            }
        }
    }
}

TEST(CodesArticleNumbers, EveryByteButTheAsciiDigitsIsSkipped) {
    // Starts at 1 because a zero would end the C string. Taking out the ten digits leaves 245
    // bytes.
    std::string noise;
    for (int b = 1; b < 256; ++b)
        if (b < '0' || b > '9') noise += static_cast<char>(b);
    // These are 17 digits, as many as the longest code, nve18, reads.
    const std::string digits = "97831614841099999";
    std::string mixed;
    // The digit's character code picks one of seven stretches of 30 bytes. The last begins at 180
    // and ends at 210, within the 245.
    for (char d : digits) mixed += noise.substr(static_cast<unsigned char>(d) % 7 * 30, 30) + d;
    mixed += noise;
    for (const Code& code : CODES) {
        EXPECT_EQ(text_of(code.text(mixed.c_str())), text_of(code.text(digits.c_str()))) << code.name;
        EXPECT_EQ(check_of(code.check, mixed), check_of(code.check, digits)) << code.name;
        // Noise alone has to act like an empty text. With no digit to stop at, this is the input
        // in which each of the 245 bytes has to be skipped.
        EXPECT_EQ(text_of(code.text(noise.c_str())), text_of(code.text(""))) << code.name;
    }
}

TEST(CodesArticleNumbers, LongTextsStopAtTheDataDigits) {
    // The closing 1 differs from the sevens, so a function that took its digits from the end of
    // the text would give another result.
    const std::string long_text = std::string(40000, '7') + "1";
    for (const Code& code : CODES) {
        const std::string head = long_text.substr(0, code.data_digits);
        EXPECT_EQ(text_of(code.text(long_text.c_str())), text_of(code.text(head.c_str()))) << code.name;
        EXPECT_EQ(check_of(code.check, long_text), check_of(code.check, head)) << code.name;
    }
}
