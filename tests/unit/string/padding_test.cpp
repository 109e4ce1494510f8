/*
 * Runs the five padding functions on the same text, fill and length through one helper and
 * compares the results with expected texts. The forms with the r_ prefix take the length before
 * the fill and have to agree with the plain ones, so they share the expected column. A table
 * covers how the fill cycles, a loop checks the fill's phase on the left, and the last test covers
 * results longer than MAX_TEXT.
 */
#include "string/padding.hpp"

#include "text_support.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <string>

using namespace velmo;
using velmo::test::text_of;

namespace {

struct Padded { std::string left, r_left, right, r_right, center; };

Padded pad(const std::string& text, const std::string& fill, int length) {
    const char* t = text.c_str();
    const char* f = fill.c_str();
    return {text_of(padleft(t, f, &length)), text_of(r_padleft(t, &length, f)), text_of(padright(t, f, &length)),
            text_of(r_padright(t, &length, f)), text_of(padcenter(t, f, &length))};
}

}  // namespace

TEST(StringTextPadding, FillCyclesAsEachSideRequires) {
    // Right padding starts at the fill's first byte, while left padding is aligned to end with its
    // last: "5" with "ab" to 4 gives "5aba" but "bab5". Centring starts the fill anew on both
    // sides and puts an odd extra byte on the left, so three bytes split into two and one. A
    // length not above the text's own, negative ones included, changes nothing.
    struct Case { const char* text; const char* fill; int length; const char* left; const char* right; const char* center; };
    const Case cases[] = {
        {"5", "ab", 4, "bab5", "5aba", "ab5a"},
        {"7", "xyz", 5, "zxyz7", "7xyzx", "xy7xy"},
        {"ab", "*-", 7, "-*-*-ab", "ab*-*-*", "*-*ab*-"},
        {"abc", "*", 6, "***abc", "abc***", "**abc*"},
        {"5", "0", 3, "005", "500", "050"},
        {"12345", "0", 3, "12345", "12345", "12345"},
        {"abc", "xy", 3, "abc", "abc", "abc"},
        {"abc", "xy", -4, "abc", "abc", "abc"},
        {"abc", "xy", INT_MIN, "abc", "abc", "abc"},
        {"", "ab", 3, "bab", "aba", "aba"},
        {"", "ab", 0, "", "", ""},
        {"x", "abcd", 3, "cdx", "xab", "axa"},
        {"\xE9", "\xA0\xFF", 4, "\xFF\xA0\xFF\xE9", "\xE9\xA0\xFF\xA0", "\xA0\xFF\xE9\xA0"},
        // An empty fill leaves the text unpadded.
        {"abc", "", 10, "abc", "abc", "abc"},
    };
    for (const Case& c : cases) {
        Padded p = pad(c.text, c.fill, c.length);
        SCOPED_TRACE(std::string(c.text) + " / " + c.fill + " / " + std::to_string(c.length));
        EXPECT_EQ(p.left, c.left);
        EXPECT_EQ(p.r_left, c.left);
        EXPECT_EQ(p.right, c.right);
        EXPECT_EQ(p.r_right, c.right);
        EXPECT_EQ(p.center, c.center);
    }
}

TEST(StringTextPadding, ByteBeforeTheTextIsTheFillsLast) {
    for (int length = 2; length < 40; ++length) {
        std::string r = pad("!", "abcdefg", length).left;
        // A fatal check is needed here: for a result under two bytes, size() - 2 below would wrap
        // around and substr would throw.
        ASSERT_EQ(r.size(), static_cast<std::size_t>(length));
        EXPECT_EQ(r.substr(r.size() - 2), "g!") << length;
        for (std::size_t i = 0; i + 2 < r.size(); ++i)  // each byte follows its cyclic predecessor
            EXPECT_EQ(r[i + 1] == 'a' ? 'g' : r[i + 1] - 1, r[i]) << length;
    }
}

TEST(StringTextPadding, LongResultsAreCutAtTheBlock) {
    Padded p = pad("TEXT", "ab", 100000);
    EXPECT_EQ(p.left.size(), MAX_TEXT);
    EXPECT_EQ(p.left.substr(0, 4), "abab");     // 99996 padding bytes, an even count
    EXPECT_EQ(p.left.find('T'), std::string::npos);
    EXPECT_EQ(p.right.size(), MAX_TEXT);
    EXPECT_EQ(p.right.substr(0, 7), "TEXTaba");
    EXPECT_EQ(p.center.size(), MAX_TEXT);
    EXPECT_EQ(p.center.find('T'), std::string::npos);

    // With one byte left in the block, only the fill's first byte fits on the right, however large
    // the requested length.
    p = pad(std::string(MAX_TEXT - 1, 'x'), "ab", INT_MAX);
    EXPECT_EQ(p.right, std::string(MAX_TEXT - 1, 'x') + "a");
    EXPECT_EQ(p.left.size(), MAX_TEXT);
    p = pad(std::string(MAX_TEXT, 'x'), "ab", MAX_TEXT);
    EXPECT_EQ(p.left, std::string(MAX_TEXT, 'x'));
    EXPECT_EQ(p.center, p.left);
}
