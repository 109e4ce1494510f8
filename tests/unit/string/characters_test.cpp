/*
 * Compares the texts and numbers that the character and repetition functions return with literal
 * bytes. Codes and counts are passed by address, so small lambdas and loop variables turn plain
 * values into pointers for each call. Text results are read through text_of, while the integer
 * results of ord and stringlength are taken over by take before they are dereferenced.
 */
#include "string/characters.hpp"

#include "text_support.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <string>

using namespace velmo;
using velmo::test::take;
using velmo::test::text_of;

TEST(StringTextCharacters, FixedCharacters) {
    EXPECT_EQ(text_of(crlf()), "\r\n");
    EXPECT_EQ(text_of(lf()), "\n");
    EXPECT_EQ(text_of(tab()), "\t");
    EXPECT_EQ(text_of(nbsp()), "\xA0");
    EXPECT_EQ(text_of(dqm()), "\"");
    EXPECT_EQ(text_of(sqm()), "'");
}

TEST(StringTextCharacters, CodesWrapModulo256) {
    // Only the low byte of the code counts: 321 - 256 = 65 gives "A", and -1 gives 255. Multiples
    // of 256, INT_MIN among them, give byte 0, which ends the text at once.
    auto chr = [](int code) { return text_of(character(&code)); };
    EXPECT_EQ(chr(65), "A");
    EXPECT_EQ(chr(321), "A");
    EXPECT_EQ(chr(233), "\xE9");
    EXPECT_EQ(chr(256), "");
    EXPECT_EQ(chr(0), "");
    EXPECT_EQ(chr(-1), "\xFF");
    EXPECT_EQ(chr(INT_MIN), "");

    // The first byte is read as unsigned, so \xE9 is 233 and not -23.
    auto ord_of = [](const char* s) { return *take(ord(s)); };
    EXPECT_EQ(ord_of(""), 0);
    EXPECT_EQ(ord_of("A"), 65);
    EXPECT_EQ(ord_of("\xE9xyz"), 233);
    EXPECT_EQ(ord_of("\xFF"), 255);
}

TEST(StringTextCharacters, PredecessorAddsAndSuccessorSubtracts) {
    struct Case { const char* text; int n; const char* pred; const char* succ; };
    // Both directions wrap modulo 256: 0 - 65 becomes 191, which is \xBF. INT_MAX has the low byte
    // 255 and so acts as -1, which swaps the two directions.
    const Case cases[] = {
        {"A", 1, "B", "@"},
        {"B", 1, "C", "A"},
        {"Abc", 0, "A", "A"},
        {"\xFF", 1, "", "\xFE"},      // 255 + 1 wraps to 0: the empty text
        {"\x01", 1, "\x02", ""},
        {"", 65, "A", "\xBF"},        // the empty text's first byte is 0
        {"A", 256 + 2, "C", "?"},     // only the low 8 bits of n count
        {"A", -1, "@", "B"},
        {"A", INT_MIN, "A", "A"},
        {"A", INT_MAX, "@", "B"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(text_of(predecessor(c.text, &c.n)), c.pred) << c.text << " " << c.n;
        EXPECT_EQ(text_of(successor(c.text, &c.n)), c.succ) << c.text << " " << c.n;
    }
}

TEST(StringTextCharacters, RcHandsBackItsValue) {
    for (int v : {0, 1, -7, INT_MIN, INT_MAX}) EXPECT_EQ(r_c(&v), v);
    // The result is a plain int, so a null argument can only show up as 0.
    EXPECT_EQ(r_c(nullptr), 0);
}

TEST(StringTextRepetition, CountsAndEmptyTexts) {
    auto rep = [](const char* s, int n) { return text_of(strrepeat(s, &n)); };
    auto ofc = [](const char* s, int n) { return text_of(strofchar(s, &n)); };
    auto sp = [](int n) { return text_of(space(&n)); };
    EXPECT_EQ(rep("ab", 3), "ababab");
    EXPECT_EQ(rep("ab", 0), "");
    EXPECT_EQ(rep("ab", -3), "");
    EXPECT_EQ(rep("", 5), "");
    EXPECT_EQ(rep("\xE9\t", 2), "\xE9\t\xE9\t");
    EXPECT_EQ(ofc("xyz", 4), "xxxx");
    EXPECT_EQ(ofc("", 5), "");
    EXPECT_EQ(ofc("x", -1), "");
    EXPECT_EQ(ofc("\xE9", 2), "\xE9\xE9");
    EXPECT_EQ(sp(3), "   ");
    EXPECT_EQ(sp(0), "");
    EXPECT_EQ(sp(INT_MIN), "");

    auto len = [](const char* s) { return *take(stringlength(s)); };
    EXPECT_EQ(len(""), 0);
    EXPECT_EQ(len("a\xE9\xFF"), 3);
}

TEST(StringTextRepetition, LongResultsAreCutAtTheBlock) {
    const std::string long_text(1000, 'q');
    const std::string piece = "abc";
    auto rep = [](const std::string& s, int n) { return text_of(strrepeat(s.c_str(), &n)); };
    std::string r = rep(long_text, 10000);
    EXPECT_EQ(r, std::string(MAX_TEXT, 'q'));
    // Three times INT_MAX does not fit in an int, so the length must be limited without computing
    // that product in 32 bits.
    r = rep(piece, INT_MAX);
    ASSERT_EQ(r.size(), MAX_TEXT);
    EXPECT_EQ(r.substr(0, 6), "abcabc");
    // The index modulo 3 shows that the copies stay in step right up to the cut.
    for (std::size_t i = MAX_TEXT - 3; i < MAX_TEXT; ++i) EXPECT_EQ(r[i], "abc"[i % 3]) << i;

    int n = 40000;
    EXPECT_EQ(text_of(space(&n)), std::string(MAX_TEXT, ' '));
    n = INT_MAX;
    EXPECT_EQ(text_of(strofchar("\xE9", &n)), std::string(MAX_TEXT, '\xE9'));
}
