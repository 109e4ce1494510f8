// Every text function on texts of every length from 0 to a few hundred and at
// the block's limit, with positions and counts around the length. Each text
// sits in an allocation of exactly its size, so under AddressSanitizer a read
// past the terminator fails the test.
#include "string/characters.hpp"
#include "string/padding.hpp"
#include "string/phonetic.hpp"
#include "string/substrings.hpp"
#include "string/trimming.hpp"

#include "text_support.hpp"

#include <algorithm>
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

using namespace velmo;
using velmo::test::take;

namespace {

// A text of `length` bytes in an allocation of exactly length + 1 bytes,
// mixing letters, whitespace and bytes above 127.
std::unique_ptr<char[]> exact_text(std::size_t length) {
    static const char alphabet[] = "ab \tC\xE9\xA0z,,,\n0\xFF" "9SCH";
    std::unique_ptr<char[]> p(new char[length + 1]);
    for (std::size_t i = 0; i < length; ++i) p[i] = alphabet[(i * 7 + i / 5) % (sizeof alphabet - 1)];
    p[length] = '\0';
    return p;
}

std::vector<int> amounts_around(int len) {
    return {INT_MIN, -len - 1, -len, -2, -1, 0, 1, 2, len / 2, len - 1, len, len + 1, len + 2, 2 * len,
            32766, 32767, 32768, 100000, INT_MAX};
}

// Checks the block holds a terminated text of at most MAX_TEXT bytes and
// returns its length.
std::size_t checked(char* result) {
    auto owned = take(result);
    EXPECT_TRUE(owned);
    return owned ? std::strlen(owned.get()) : 0;
}

void sweep(int len) {
    auto text = exact_text(static_cast<std::size_t>(len));
    auto fill = exact_text(static_cast<std::size_t>(len % 7));
    const char* t = text.get();
    const char* f = fill.get();
    const auto n = static_cast<std::size_t>(len);
    for (int a : amounts_around(len)) {
        SCOPED_TRACE("length " + std::to_string(len) + ", amount " + std::to_string(a));
        EXPECT_LE(checked(left(t, &a)), n);
        EXPECT_LE(checked(right(t, &a)), n);
        EXPECT_LE(checked(strrepeat(t, &a)), MAX_TEXT);
        EXPECT_LE(checked(strofchar(t, &a)), MAX_TEXT);
        EXPECT_LE(checked(predecessor(t, &a)), 1u);
        EXPECT_LE(checked(successor(t, &a)), 1u);
        if (len > 0) {
            EXPECT_LE(checked(strrm(t, &a)), n);
        }
        for (int fill_text = 0; fill_text < 2; ++fill_text) {
            const char* fl = fill_text ? f : "";
            EXPECT_LE(checked(padleft(t, fl, &a)), MAX_TEXT);
            EXPECT_LE(checked(r_padleft(t, &a, fl)), MAX_TEXT);
            EXPECT_LE(checked(padright(t, fl, &a)), MAX_TEXT);
            EXPECT_LE(checked(r_padright(t, &a, fl)), MAX_TEXT);
            EXPECT_LE(checked(padcenter(t, fl, &a)), MAX_TEXT);
        }
        for (int b : amounts_around(len)) {
            EXPECT_LE(checked(mid(t, &a, &b)), n);
            EXPECT_LE(checked(mid1(t, &a, &b)), n);
            EXPECT_LE(checked(strcopy(t, &a, &b)), n);
            EXPECT_LE(checked(linewrap(t, &a, &b)), n);
            EXPECT_LE(checked(strstuff(t, &a, &b, f)), MAX_TEXT);
        }
    }
    EXPECT_EQ(checked(reverse(t)), std::min<std::size_t>(n, MAX_TEXT));
    EXPECT_EQ(*take(stringlength(t)), len);
    take(ord(t));
    EXPECT_LE(checked(ltrim(t)), n);
    EXPECT_LE(checked(rtrim(t)), n);
    EXPECT_LE(checked(lrtrim(t)), n);
    EXPECT_LE(checked(repeattrim(t, f)), n);
    EXPECT_LE(checked(repeattrim(t, nullptr)), n);
    EXPECT_LE(checked(stripstring(t, f)), n);
    EXPECT_LE(checked(stripstringhold(t, f)), n);
    EXPECT_LE(checked(digits(t)), n);
    EXPECT_EQ(checked(soundex(t)), 5u);
    EXPECT_LE(checked(gsoundex(t)), n);
    findchar(len, t);
}

}  // namespace

TEST(StringTextLimits, EveryLengthUpToAFewHundred) {
    for (int len = 0; len <= 300; ++len) sweep(len);
}

TEST(StringTextLimits, TextsAtTheBlockLimit) {
    for (int len : {32766, 32767}) sweep(len);
}
