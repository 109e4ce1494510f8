/*
 * Checks reading and writing of integers in arbitrary bases, in base 33 and in hexadecimal, mostly
 * against the standard library or the same sum in 64 bits. Reading accepts any text: unknown
 * digits get a substitute value and overflow wraps to 32 bits. Writing is strict and gives null
 * for an unusable base, a negative value in the general and base 33 writers, or a hex field too
 * wide for a text result. The helpers take over each returned block and hand the tests plain
 * values.
 */
#include "conv/number_bases.hpp"

#include "support/moments.hpp"

#include <gtest/gtest.h>

#include <charconv>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <random>
#include <string>

using velmo::test::take;

namespace {

const std::string BASE36 = "0123456789abcdefghijklmnopqrstuvwxyz";

std::optional<std::string> text(char* block) {
    auto owned = take(block);
    // nullopt keeps a null result apart from an empty text.
    if (!owned) return std::nullopt;
    return std::string(owned.get());
}

int from_base(const std::string& digits, int base, const std::string& alphabet) {
    return *take(convertfrombase(digits.c_str(), &base, alphabet.c_str()));
}
std::optional<std::string> to_base(int value, int base, const std::string& alphabet) {
    return text(converttobase(&value, &base, alphabet.c_str()));
}
std::optional<std::string> hex(int value, int width) { return text(inttohex(&value, &width)); }
int from_hex(const std::string& digits) { return *take(hextoint(digits.c_str())); }
std::string to33(int value) { return text(convertto33(&value)).value_or("<null>"); }
int from33(const std::string& digits) { return *take(convertfrom33(digits.c_str())); }

}  // namespace

TEST(ConvNumberBases, DocumentedCases) {
    EXPECT_EQ(to33(0), "1");
    EXPECT_EQ(to33(32), "Y");
    // "2" has the value 1 and "1" the value 0, so "21" is 1 * 33 + 0.
    EXPECT_EQ(to33(33), "21");
    EXPECT_EQ(from33("21"), 33);
    EXPECT_EQ(from33("Z"), 33);
    EXPECT_EQ(from33("10"), 34);  // "0" is missing from the alphabet and counts 34
    EXPECT_EQ(from33(""), 0);
    EXPECT_EQ(from_base("ff", 16, "0123456789abcdef"), 255);
    // A digit missing from the alphabet counts as the alphabet's length, here 16, so "FF" is 16 *
    // 16 + 16 = 272.
    EXPECT_EQ(from_base("FF", 16, "0123456789abcdef"), 272);
    EXPECT_EQ(from_base("aa", 10, "aa"), 0);  // the first occurrence counts
    EXPECT_EQ(from_base("xyz", 10, ""), 0);   // an empty alphabet: every digit is 0
    EXPECT_EQ(to_base(255, 2, "01"), "11111111");
    EXPECT_EQ(to_base(0, 2, "01"), "0");
    EXPECT_EQ(to_base(INT_MAX, 2, "01"), std::string(31, '1'));
}

TEST(ConvNumberBases, WritingAndReadingAgreeWithTheStandardLibrary) {
    std::mt19937 rng(33);
    for (int base = 2; base <= 36; ++base) {
        std::string alphabet = BASE36.substr(0, base);
        for (int i = 0; i < 2000; ++i) {
            // The first three rounds take the edge values. The others shift by 1 to 32 bits, which
            // keeps the value within a non-negative int and varies its length; the 64-bit operand
            // is needed because shifting a 32-bit one by 32 is undefined.
            int value = i < 3 ? std::initializer_list<int>{0, 1, INT_MAX}.begin()[i]
                              : static_cast<int>(std::uint64_t{rng()} >> (rng() % 32 + 1));
            char expected[40];
            // to_chars writes no terminator, so the string is built from the returned end. Its
            // digits above 9 are lower-case, as in BASE36.
            auto end = std::to_chars(expected, expected + sizeof expected, value, base).ptr;
            std::string digits(expected, end);
            ASSERT_EQ(to_base(value, base, alphabet), digits) << value << " base " << base;
            ASSERT_EQ(from_base(digits, base, alphabet), value) << digits << " base " << base;
            // A longer alphabet changes nothing.
            ASSERT_EQ(to_base(value, base, BASE36 + "XYZ"), digits);
        }
    }
    // 1089 is 33 squared and 35937 is 33 cubed, so the list includes values on either side of a
    // change in length.
    for (int value : {0, 1, 32, 33, 1088, 1089, 35936, INT_MAX})
        EXPECT_EQ(from33(to33(value)), value) << value;
}

TEST(ConvNumberBases, ReadingWrapsAroundLike32BitArithmetic) {
    // Long and heavy inputs, against the same sum taken modulo 2^32 in 64 bits.
    std::mt19937 rng(7);
    for (int base : {2, 10, 16, 33, 36, 1000, -7, 0, INT_MAX, INT_MIN}) {
        std::string digits;
        for (int i = 0; i < 500; ++i) digits += BASE36[rng() % 36];
        digits += "!?\xff";  // missing from the alphabet: count 36
        std::uint64_t expected = 0;
        for (char c : digits) {
            std::size_t pos = BASE36.find(c);
            // A negative base becomes its 32-bit equivalent, -7 turning into 2^32 - 7, which
            // leaves the remainder unchanged. Both factors stay below 2^32, so the product plus 36
            // fits in 64 bits.
            expected = (expected * static_cast<std::uint32_t>(base) + (pos == std::string::npos ? 36 : pos)) % (1ull << 32);
        }
        EXPECT_EQ(from_base(digits, base, BASE36), static_cast<int>(static_cast<std::uint32_t>(expected))) << base;
    }
    // 2^31 is one past INT_MAX and wraps to INT_MIN; 2^32 - 1 has all bits set and reads as -1.
    EXPECT_EQ(from_base("2147483648", 10, "0123456789"), INT_MIN);
    EXPECT_EQ(from_base("4294967295", 10, "0123456789"), -1);
}

TEST(ConvNumberBases, WritingWithoutASoundBaseOrValueIsNull) {
    struct Case { int value, base; const char* alphabet; };
    // A base must be at least 2 and no larger than the alphabet, and the value must not be
    // negative. Zero gets no exemption, although it would need only one digit.
    const Case cases[] = {
        {5, 0, "01"}, {5, 1, "01"}, {0, 1, "0"}, {5, -2, "01"}, {5, INT_MIN, "01"}, {5, 3, "01"},
        {5, 37, BASE36.c_str()}, {5, INT_MAX, "01"}, {5, 2, ""}, {0, 2, ""},
        {-1, 10, "0123456789"}, {INT_MIN, 10, "0123456789"}, {INT_MIN, 2, "01"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(to_base(c.value, c.base, c.alphabet), std::nullopt)
            << c.value << " base " << c.base << " alphabet '" << c.alphabet << "'";
    EXPECT_EQ(to33(-1), "<null>");
    EXPECT_EQ(to33(INT_MIN), "<null>");
    // The base may equal the alphabet's length: every character is a digit.
    EXPECT_EQ(to_base(35, 36, BASE36), "z");
    EXPECT_EQ(to_base(INT_MAX, 33, std::string(velmo::BASE33_ALPHABET)), to33(INT_MAX));
}

TEST(ConvNumberBases, HexTextIsPrintfWithZerosForSpaces) {
    for (int value : {0, 1, 15, 16, 255, 4096, 0x7fffffff, -1, -256, INT_MIN}) {
        for (int width = -12; width <= 12; ++width) {
            char expected[64];
            // A negative width makes printf align to the left, so the padding lands after the
            // digits. With zeros for spaces, 255 at width -4 becomes "ff00", which no longer reads
            // back as 255.
            std::snprintf(expected, sizeof expected, "%*x", width, static_cast<unsigned>(value));
            for (char* p = expected; *p; ++p)
                if (*p == ' ') *p = '0';
            ASSERT_EQ(hex(value, width), expected) << value << " width " << width;
        }
    }
    EXPECT_EQ(hex(255, 4), "00ff");
    EXPECT_EQ(hex(255, 1), "ff");
    EXPECT_EQ(hex(255, -4), "ff00");
    EXPECT_EQ(hex(-1, 0), "ffffffff");
}

TEST(ConvNumberBases, HexFieldsWiderThanATextResultAreNull) {
    const int longest = static_cast<int>(velmo::MAX_TEXT);
    EXPECT_EQ(hex(255, longest), std::string(longest - 2, '0') + "ff");
    EXPECT_EQ(hex(255, -longest), "ff" + std::string(longest - 2, '0'));
    // The negative widths need care: INT_MIN has no positive counterpart in an int, while INT_MIN
    // + 1 negates to INT_MAX.
    for (int width : {longest + 1, -longest - 1, 32768, INT_MAX, INT_MIN, INT_MIN + 1})
        EXPECT_EQ(hex(255, width), std::nullopt) << width;
}

TEST(ConvNumberBases, ReadingHexAgreesWithStrtoulAndKeepsTheLow32Bits) {
    std::mt19937 rng(16);
    for (int i = 0; i < 20000; ++i) {
        std::uint32_t bits = rng();
        char digits[16];
        std::snprintf(digits, sizeof digits, i % 2 ? "%x" : "%X", bits);
        ASSERT_EQ(from_hex(digits), static_cast<int>(std::strtoul(digits, nullptr, 16))) << digits;
        // Padding to eight digits pushes the prefix "98765" wholly above the low 32 bits; after a
        // shorter number it would still change the result.
        std::string eight = std::string(8 - std::strlen(digits), '0') + digits;
        ASSERT_EQ(from_hex(eight), from_hex(digits));
        ASSERT_EQ(from_hex("98765" + eight), from_hex(digits));  // higher digits leave the 32 bits
    }
    struct Case { const char* digits; int expected; };
    // Letters past "f" go on counting up to 35 for "z", and other characters count 0 but still
    // take a place. "0x1F" is therefore no prefix: x is 33, then 33 * 16 + 1 = 529, and 529 * 16 +
    // 15 = 8479.
    const Case cases[] = {
        {"FF", 255}, {"ff", 255}, {"0x1F", 8479}, {"ffffffff", -1}, {"123456789", 0x23456789}, {"", 0},
        {"g", 16}, {"Z", 35}, {"z", 35}, {"-1", 1}, {"1-", 16}, {" 1", 1}, {"\xe9", 0}, {"80000000", INT_MIN},
        {"zz", 35 * 16 + 35},
    };
    for (const Case& c : cases) EXPECT_EQ(from_hex(c.digits), c.expected) << c.digits;
    // Letters past "f" carry into the higher digits; after eight characters
    // the earlier ones have left the 32 bits, so any run of "z" longer than
    // that gives the same 35 * (16^7 + ... + 1) mod 2^32.
    std::uint32_t z = 0;
    for (int i = 0; i < 8; ++i) z = z * 16 + 35;
    EXPECT_EQ(from_hex(std::string(9, 'z')), static_cast<int>(z));
    EXPECT_EQ(from_hex(std::string(32000, 'z')), static_cast<int>(z));
}
