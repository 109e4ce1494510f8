/*
 * Tests functions that trim the ends of a text, collapse repeated bytes, look up a byte in a set,
 * or filter a text by a set. They work on single bytes, so the rows include values above 127,
 * where a signed char or a Latin-1 rule would change the result.
 */
#include "string/trimming.hpp"

#include "text_support.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace velmo;
using velmo::test::text_of;

TEST(StringTextTrimming, WhitespaceIsTheSixPosixBytes) {
    struct Case { const char* text; const char* l; const char* r; const char* lr; };
    const Case cases[] = {
        {"", "", "", ""},
        {" \t \t", "", "", ""},
        {" \t\n\v\f\rx \t\n\v\f\r", "x \t\n\v\f\r", " \t\n\v\f\rx", "x"},
        {"\xA0" "a\xA0", "\xA0" "a\xA0", "\xA0" "a\xA0", "\xA0" "a\xA0"},   // no-break space stays
        {"  a b  ", "a b  ", "  a b", "a b"},
        {"\x85x\x85", "\x85x\x85", "\x85x\x85", "\x85x\x85"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(text_of(ltrim(c.text)), c.l);
        EXPECT_EQ(text_of(rtrim(c.text)), c.r);
        EXPECT_EQ(text_of(lrtrim(c.text)), c.lr);
    }
}

TEST(StringTextTrimming, RepeattrimCollapsesRunsOfOneByte) {
    // A run shrinks to one byte and does not vanish, even at the ends of the text. A null or empty
    // second argument leaves the text as it is, while a null text gives NULL.
    EXPECT_EQ(text_of(repeattrim("a,,,b,,c", ",")), "a,b,c");
    EXPECT_EQ(text_of(repeattrim(",,a,,", ",;")), ",a,");
    EXPECT_EQ(text_of(repeattrim("aab", nullptr)), "aab");
    EXPECT_EQ(text_of(repeattrim("aab", "")), "aab");
    EXPECT_EQ(text_of(repeattrim("aab", "a")), "ab");
    EXPECT_EQ(text_of(repeattrim("a;;b", ",")), "a;;b");
    EXPECT_EQ(text_of(repeattrim("\xE9\xE9\xE9x\xE9", "\xE9")), "\xE9x\xE9");
    EXPECT_EQ(text_of(repeattrim("", ",")), "");
    EXPECT_EQ(text_of(repeattrim(nullptr, ",")), "<null>");
}

TEST(StringTextTrimming, FindcharLooksAtTheLowByte) {
    // The result is -1 for found and 0 for not found, not a position.
    EXPECT_EQ(findchar('b', "abc"), -1);
    EXPECT_EQ(findchar('d', "abc"), 0);
    EXPECT_EQ(findchar('b' + 256, "abc"), -1);
    EXPECT_EQ(findchar(0xE9, "x\xE9"), -1);
    EXPECT_EQ(findchar(-23, "x\xE9"), -1);  // -23 has the low byte 233
    // The terminating zero does not count as part of the set, so 0 is not found, nor is 256, whose
    // low byte is 0.
    EXPECT_EQ(findchar(0, "abc"), 0);
    EXPECT_EQ(findchar(256, "abc"), 0);
    EXPECT_EQ(findchar('a', ""), 0);
}

TEST(StringTextTrimming, FilteringKeepsOrder) {
    // The two functions split a text between them: stripstring drops the bytes of the set and
    // stripstringhold keeps only those, giving "abcd" and "-_-" here.
    EXPECT_EQ(text_of(stripstring("a-b_c-d", "-_")), "abcd");
    EXPECT_EQ(text_of(stripstringhold("a-b_c-d", "-_")), "-_-");
    EXPECT_EQ(text_of(stripstring("abc", "")), "abc");
    EXPECT_EQ(text_of(stripstringhold("abc", "")), "");
    EXPECT_EQ(text_of(stripstring("\xE9t\xE9", "\xE9")), "t");
    EXPECT_EQ(text_of(stripstringhold("\xE9t\xE9", "\xE9")), "\xE9\xE9");
    EXPECT_EQ(text_of(stripstring("abc", nullptr)), "<null>");
    EXPECT_EQ(text_of(digits("+49 (0)30-123")), "49030123");
    EXPECT_EQ(text_of(digits("\xB2\xB3\xB9 x")), "");  // superscript digits are no digits
}
