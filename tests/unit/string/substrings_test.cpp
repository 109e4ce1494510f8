/*
 * Tests functions that take, delete, insert, wrap or reverse bytes of a text, mostly at the edges
 * of their integer arguments. Small helpers turn plain ints into the pointers these functions
 * expect and return the result as a std::string. What happens to a start outside the text depends
 * on the function: mid, mid1, strcopy and linewrap give the empty text, strstuff moves the start
 * to the nearest end, and strrm returns the text unchanged.
 */
#include "string/substrings.hpp"

#include "text_support.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <string>

using namespace velmo;
using velmo::test::text_of;

namespace {

// The type of the function pointer selects between the two overloads, one for functions with a
// single integer and one for those with two.
std::string call(char* (*f)(const char*, const int*), const std::string& s, int n) {
    return text_of(f(s.c_str(), &n));
}
std::string call(char* (*f)(const char*, const int*, const int*), const std::string& s, int a, int b) {
    return text_of(f(s.c_str(), &a, &b));
}
std::string stuff(const std::string& s, int start, int count, const std::string& insert) {
    return text_of(strstuff(s.c_str(), &start, &count, insert.c_str()));
}

}  // namespace

TEST(StringTextSubstrings, LeftAndRightClampTheirCounts) {
    // Negative counts act as 0 and counts above the length as the whole text, up to both limits of
    // int.
    struct Case { int n; const char* left; const char* right; };
    const Case cases[] = {
        {-1, "", ""}, {-5, "", ""}, {INT_MIN, "", ""}, {0, "", ""}, {1, "a", "c"},
        {2, "ab", "bc"}, {3, "abc", "abc"}, {10, "abc", "abc"}, {INT_MAX, "abc", "abc"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(call(left, "abc", c.n), c.left) << c.n;
        EXPECT_EQ(call(right, "abc", c.n), c.right) << c.n;
    }
    EXPECT_EQ(call(left, "", 3), "");
    EXPECT_EQ(call(right, "\xE9\xE8\xE7", 2), "\xE8\xE7");
}

TEST(StringTextSubstrings, MidMid1AndStrcopy) {
    // mid counts its start from 0 and mid1 from 1, so start 2 with count 3 gives "cde" and "bcd".
    // A start before the first position gives the empty text and is not moved up. The INT_MAX rows
    // also require that start plus count does not overflow.
    struct Case { int start, count; const char* mid; const char* mid1; };
    const Case cases[] = {
        {2, 3, "cde", "bcd"},   {0, 2, "ab", ""},      {1, 99, "bcdef", "abcdef"},
        {-1, 2, "", ""},        {5, 1, "f", "e"},      {6, 1, "", "f"},
        {7, 1, "", ""},         {2, 0, "", ""},        {2, -1, "", ""},
        {INT_MIN, 3, "", ""},   {INT_MAX, 3, "", ""},  {1, INT_MAX, "bcdef", "abcdef"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(call(mid, "abcdef", c.start, c.count), c.mid) << c.start << "," << c.count;
        EXPECT_EQ(call(mid1, "abcdef", c.start, c.count), c.mid1) << c.start << "," << c.count;
    }
    EXPECT_EQ(call(mid, "abc", -1, 2), "");
    EXPECT_EQ(call(mid1, "abc", 0, 2), "");
    EXPECT_EQ(call(mid, "abc", 1, 99), "bc");

    EXPECT_EQ(call(strcopy, "abcdef", 4, 5), "ef");
    EXPECT_EQ(call(strcopy, "abcdef", 0, 6), "abcdef");
    EXPECT_EQ(call(strcopy, "abcdef", 6, 2), "");
    EXPECT_EQ(call(strcopy, "abcdef", 2, -3), "");
    // Outside 0 to the length the start gives the empty text.
    EXPECT_EQ(call(strcopy, "abcdef", -2, 4), "");
    EXPECT_EQ(call(strcopy, "abcdef", 9, 4), "");
}

TEST(StringTextSubstrings, StrstuffDeletesAndInserts) {
    // The start counts from 1: here bytes 3 and 4, c and d, are deleted and XY takes their place.
    // Starts below 1 act as 1, and starts past the end append.
    EXPECT_EQ(stuff("abcdef", 3, 2, "XY"), "abXYef");
    EXPECT_EQ(stuff("abc", 9, 1, "Z"), "abcZ");
    EXPECT_EQ(stuff("abc", 4, 0, "Z"), "abcZ");
    EXPECT_EQ(stuff("abc", 0, 1, "Z"), "Zbc");
    EXPECT_EQ(stuff("abc", INT_MIN, 1, "Z"), "Zbc");
    EXPECT_EQ(stuff("abc", 2, 99, "Z"), "aZ");
    EXPECT_EQ(stuff("abc", 2, INT_MAX, ""), "a");
    EXPECT_EQ(stuff("abc", 2, 0, "Z"), "aZbc");
    EXPECT_EQ(stuff("abc", 2, -5, "Z"), "aZbc");  // a negative count deletes nothing
    EXPECT_EQ(stuff("abc", INT_MAX, INT_MAX, "Z"), "abcZ");
    EXPECT_EQ(stuff("", 1, 1, "\xE9"), "\xE9");

    const std::string big(30000, 'b');
    std::string r = stuff(big, 2, 0, std::string(30000, 'i'));
    // The full result would have 60000 bytes. The cut falls in the remaining b bytes, after the
    // first b and all of the inserted text.
    ASSERT_EQ(r.size(), MAX_TEXT);
    EXPECT_EQ(r.substr(0, 2), "bi");
}

TEST(StringTextSubstrings, StrrmRemovesOneByte) {
    // The empty text gives NULL, unlike an index outside a text that has bytes, which returns that
    // text.
    EXPECT_EQ(call(strrm, "", 0), "<null>");
    EXPECT_EQ(call(strrm, "abc", 1), "ac");
    EXPECT_EQ(call(strrm, "abc", 0), "bc");
    EXPECT_EQ(call(strrm, "abc", 2), "ab");
    EXPECT_EQ(call(strrm, "a", 0), "");
    // Outside the text nothing is removed.
    EXPECT_EQ(call(strrm, "abc", 3), "abc");
    EXPECT_EQ(call(strrm, "abc", -1), "abc");
    EXPECT_EQ(call(strrm, "abc", INT_MAX), "abc");
}

TEST(StringTextSubstrings, LinewrapBreaksAfterWhitespace) {
    // The second argument is the start, counted from 0, and the third the width. A line ends just
    // after the last whitespace that fits in the width and keeps that whitespace. If the rest of
    // the text fits, it is returned whole, as "brown fox" is with its 9 bytes in a width of 10.
    const std::string fox = "the quick brown fox";
    EXPECT_EQ(call(linewrap, fox, 0, 10), "the quick ");
    EXPECT_EQ(call(linewrap, fox, 10, 10), "brown fox");
    EXPECT_EQ(call(linewrap, fox, 0, 4), "the ");
    EXPECT_EQ(call(linewrap, fox, 0, 3), "the");        // hard cut: no break inside
    EXPECT_EQ(call(linewrap, "abcdefghij", 0, 4), "abcd");
    EXPECT_EQ(call(linewrap, " abcdef", 0, 3), " ab");   // the byte at start never breaks
    EXPECT_EQ(call(linewrap, "ab\tcd\nef", 0, 6), "ab\tcd\n");
    EXPECT_EQ(call(linewrap, "ab\xA0" "cdef", 0, 4), "ab\xA0" "c");  // 160 is no whitespace
    EXPECT_EQ(call(linewrap, fox, 0, 100), fox);
    EXPECT_EQ(call(linewrap, fox, 19, 5), "");
    EXPECT_EQ(call(linewrap, fox, 0, INT_MAX), fox);
    // Starts outside the text and widths below 1 give the empty text.
    EXPECT_EQ(call(linewrap, fox, 20, 5), "");
    EXPECT_EQ(call(linewrap, fox, -1, 5), "");
    EXPECT_EQ(call(linewrap, fox, INT_MAX, INT_MAX), "");
    EXPECT_EQ(call(linewrap, fox, 0, 0), "");
    EXPECT_EQ(call(linewrap, fox, 0, -3), "");

    // Calling again after each line gives back the whole text.
    const std::string prose = "Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod";
    std::string joined;
    int start = 0;
    while (start < static_cast<int>(prose.size())) {
        std::string line = call(linewrap, prose, start, 12);
        // The loop depends on this check: an empty line would leave start where it is and the loop
        // would never end.
        ASSERT_FALSE(line.empty());
        ASSERT_LE(line.size(), 12u);
        joined += line;
        // The line's size is exactly what was consumed, because the whitespace at the break is
        // part of the line.
        start += static_cast<int>(line.size());
    }
    EXPECT_EQ(joined, prose);
}

TEST(StringTextSubstrings, ReverseKeepsEveryByte) {
    EXPECT_EQ(text_of(reverse("")), "");
    EXPECT_EQ(text_of(reverse("a")), "a");
    // The expected literal is split before the A because a hex escape takes in every hex digit
    // that follows it.
    EXPECT_EQ(text_of(reverse("A\xE9\xFF z")), "z \xFF\xE9" "A");
}
