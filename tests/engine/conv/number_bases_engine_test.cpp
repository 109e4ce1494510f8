// Number bases and Roman numerals through the engine: decimal digits against
// the engine's own integer-to-text cast, round trips over the 32-bit range,
// and the arguments that have no digits.
#include "support/sweeps.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace velmo::engine;

namespace {

// 20000 integers over the whole 32-bit range, both signs, and 0 ... 999.
const std::string NUMBERS = rows(
    "CAST(CASE WHEN j = 19 THEN i WHEN i = 0 AND j = 0 THEN 2147483647 WHEN i = 0 AND j = 1 THEN -2147483648"
    " ELSE MOD(i * 2147483 + j * 107374183 + i * j * 7919, 4294967296) - 2147483648 END AS INTEGER) AS x,"
    " j + 2 AS b",
    20);
// The inner quotes belong to the SQL literal. Its 36 digits cover each base b of NUMBERS, which
// runs from 2 to 21.
const std::string ALPHABET = "'0123456789abcdefghijklmnopqrstuvwxyz'";

}  // namespace

TEST(ConvNumberBasesEngine, DigitsAgreeWithTheEnginesCastAndComeBack) {
    // The lower bound on the compared rows shows that the filter x >= 0 has not emptied the check:
    // the 1000 rows of j = 19 pass it, and roughly half of the others.
    EXPECT_GT(expect_same_in(shared_database(), NUMBERS, "r", "converttobase(x, 10, '0123456789')",
                             "CAST(x AS VARCHAR(11))", "x >= 0", true),
              9000);
    expect_same(NUMBERS, "convertfrombase(converttobase(x, b, " + ALPHABET + "), b, " + ALPHABET + ")", "x", "x >= 0");
    expect_same(NUMBERS, "convertfrom33(convertto33(x))", "x", "x >= 0");
    expect_same(NUMBERS, "converttobase(x, b, " + ALPHABET + ")", "NULL", "x < 0");
    // Eight hex digits read back to the same 32 bits, negative numbers too.
    EXPECT_EQ(expect_same(NUMBERS, "hextoint(inttohex(x, 8))", "x"), 20000);
    // Small numbers are padded with zeros, so 255 becomes 000000ff; a negative one fills eight
    // digits by itself.
    expect_same(NUMBERS, "CHAR_LENGTH(inttohex(x, 8))", "8");
    // Width 0 adds no padding, and capitals read like small letters.
    expect_same(NUMBERS, "hextoint(UPPER(inttohex(x, 0)))", "x");
    // Decimal digits of a positive number read as base 10, wrapping past it.
    expect_same(NUMBERS, "convertfrombase(CAST(x AS VARCHAR(11)), 10, '0123456789')", "x", "x >= 0");
}

TEST(ConvNumberBasesEngine, DocumentedCasesAndArgumentsWithoutDigits) {
    // 'F' is not in the small-letter alphabet and counts as 16 here: 16 * 16 + 16 = 272. Values
    // wrap at 2^32, so hextoint('123456789') keeps 0x23456789 = 591751049. Base 3 with the two
    // digits '01' gives NULL, as the alphabet is too short. A width beyond 32765 gives NULL; a
    // negative width puts the zeros on the right.
    expect_renderings({
        {"convertto33(0)", "1"}, {"convertto33(32)", "Y"}, {"convertto33(33)", "21"}, {"convertfrom33('Z')", "33"},
        {"convertfrombase('FF', 16, '0123456789abcdef')", "272"}, {"converttobase(0, 2, '01')", "0"},
        {"convertfrombase('4294967296', 10, '0123456789')", "0"},
        {"convertfrombase('99999999999999999999', 10, '0123456789')", "1661992959"},
        {"inttohex(255, 4)", "00ff"}, {"inttohex(255, 1)", "ff"}, {"inttohex(-1, 0)", "ffffffff"},
        {"hextoint('123456789')", "591751049"}, {"hextoint('ffffffff')", "-1"},
        {"converttobase(5, 0, '01')", "<null>"}, {"converttobase(5, 1, '01')", "<null>"},
        {"converttobase(5, -2, '01')", "<null>"}, {"converttobase(5, 3, '01')", "<null>"},
        {"converttobase(5, 2, '')", "<null>"}, {"converttobase(-5, 10, '0123456789')", "<null>"},
        {"converttobase(-2147483648, 10, '0123456789')", "<null>"}, {"convertto33(-1)", "<null>"},
        {"inttohex(255, 2147483647)", "<null>"}, {"inttohex(255, -2147483648)", "<null>"},
        {"inttohex(255, 32766)", "<null>"}, {"CHAR_LENGTH(inttohex(255, 32765))", "32765"},
        {"RIGHT(inttohex(255, 32765), 3)", "0ff"}, {"LEFT(inttohex(255, -32765), 3)", "ff0"},
    });
}

TEST(ConvRomanNumeralsEngine, EveryNumeralFrom1To3999ComesBack) {
    // With i from 0 to 999 and j from 0 to 3 this takes each value from 1 to 4000 once; the filter
    // x <= 3999 drops the last.
    const std::string values = rows("i * 4 + j + 1 AS x", 4);
    EXPECT_EQ(expect_same(values, "roman2arabic(arabic2roman(x))", "x", "x <= 3999"), 3999);
    expect_same(values, "roman2arabic(LOWER(arabic2roman(x)))", "x", "x <= 3999");
    expect_renderings({
        {"arabic2roman(1999)", "MCMXCIX"}, {"arabic2roman(4000)", "MMMM"}, {"arabic2roman(0)", ""},
        {"arabic2roman(200001)", ""}, {"CHAR_LENGTH(arabic2roman(200000))", "200"},
        {"roman2arabic('mmxxiv')", "2024"}, {"roman2arabic('XIV ')", "-1"}, {"roman2arabic('')", "0"},
        {"roman2arabic('IM')", "999"},
    });
}
