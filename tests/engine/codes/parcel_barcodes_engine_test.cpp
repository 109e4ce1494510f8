// Parcel numbers, 2 of 5 and Code 39 through the engine: the documented cases,
// results ending in a space, and 2 of 5 and Code 39 texts of 10,000 characters
// up to the longest that SQL can pass.
#include "support/sweeps.hpp"

#include <gtest/gtest.h>

using namespace velmo::engine;

TEST(CodesParcelBarcodesEngine, DocumentedCases) {
    expect_renderings({
        {"upstncheck('1Z 999 AA1 01 2345678')", "4"},
        {"upstn('1Z 999 AA1 01 2345678')", "1Z 999AA1 01 23456784"},
        {"upstncheck('1Z999AA10123456784')", "4"},
        {"upstn('1z999aa10123456784')", "1Z 199910 12 34567843"},
        {"upstncheck(' 1Z999AA10123456784')", "1"},
        {"upstn('ABCDEF')", "1Z ABCDEF 8"},
        {"upstn('')", "1Z 0"},
        {"twooffive('1234567')", "12345670"},
        {"twooffivecheck('12-34 56 7')", "0"},
        {"twooffive('')", "0"},
        {"code39('CODE39')", "CODE39W"},
        {"code39('PARCEL-42')", "PARCEL-42M"},
        {"code39('HELLO WORLD')", "HELLO WORLD."},
        {"code39check('A1')", "B"},
        {"code39('1234567890')", "12345678902"},
        {"code39('ab C 1')", " C 13"},
        {"code39check('hello')", "0"},
        {"code39('')", "0"},
        // A space is a Code 39 character, and the check character too.
        {"code39check(' ')", " "},
        {"code39(' ')", "  "},
    });
}

TEST(CodesParcelBarcodesEngine, LongTextsTakeEveryCharacterOrGiveNull) {
    // Ten digits 1234567890 weigh 3 * (0 + 8 + 6 + 4 + 2) + (9 + 7 + 5 + 3 + 1)
    // = 85 from the right: the check digit of a thousand of them is 0.
    expect_renderings({
        {"twooffivecheck(RPAD('', 10000, '1234567890'))", "0"},
        {"twooffive(RPAD('', 10000, '1234567890')) = RPAD('', 10000, '1234567890') || '0'", "true"},
        // 32764 digits and the check are the longest text result; one more is NULL.
        {"CHAR_LENGTH(twooffive(RPAD('', 32764, '1')))", "32765"},
        {"twooffive(RPAD('', 32765, '1'))", "<null>"},
        // 16383 ones weigh 3, 16382 weigh 1: 65531, check digit 9.
        {"twooffivecheck(RPAD('', 32765, '1'))", "9"},
        // Sum 32765 * 1 = 32765 = 761 * 43 + 42: the check character is '%'.
        {"code39check(RPAD('', 32765, '1'))", "%"},
        {"CHAR_LENGTH(code39(RPAD('', 32764, '1')))", "32765"},
        {"code39(RPAD('', 32765, '1'))", "<null>"},
    });
}
