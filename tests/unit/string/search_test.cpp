/*
 * Tests substring search, counting and comparison, first with fixed cases and then against
 * std::string on random texts. The case-folding PatternMatcher is checked against strincomp tried
 * at each position in turn, so the two have to agree on which letters are equal. A last test runs
 * the functions over many lengths, with texts built so that each answer can be calculated from the
 * length alone.
 */
#include "string/search.hpp"

#include "unit/string/exact_text.hpp"

#include <gtest/gtest.h>

#include <random>

using namespace velmo;
using velmo::test::ExactText;
using velmo::test::int_of;

namespace {

// Random texts over a few bytes (Latin-1 letters among them) so that
// matches and partial matches are frequent.
std::string random_text(std::mt19937& random, std::size_t max_length, std::string_view alphabet = "ab\xE4\xC4") {
    std::string s(random() % (max_length + 1), ' ');
    for (char& c : s) c = alphabet[random() % alphabet.size()];
    return s;
}

// Non-overlapping matches counted with std::string::find.
int reference_count(const std::string& text, const std::string& pattern) {
    int n = 0;
    // Continues after the whole match, so overlapping matches are not counted: "aa" in "aaaa" is
    // found at 0 and 2, giving 2. The pattern must not be empty, because find would then return
    // the same position forever.
    for (std::size_t at = text.find(pattern); at != std::string::npos; at = text.find(pattern, at + pattern.size())) ++n;
    return n;
}

}  // namespace

TEST(StringSearch, PositionsCountsAndComparisons) {
    using Fn = int* (*)(const char*, const char*);
    // The functions share a signature but not the argument order: substr, substrnull and
    // stringcount take the text first, while strpos, strsub, strsubnull and r_stringcount take the
    // pattern first. A failed search also differs: strpos counts from 1 and gives 0, substr and
    // strsub count from 0 and give -1, and the forms ending in null give SQL NULL.
    struct Case { Fn fn; const char* a; const char* b; const char* out; };
    const Case cases[] = {
        {substr, "hello", "l", "2"},       {strpos, "l", "hello", "3"},     {strsub, "z", "hello", "-1"},
        {substrnull, "hello", "z", "<null>"}, {substr, "hello", "", "0"},  {strpos, "", "hello", "1"},
        {strsubnull, "", "", "0"},         {strpos, "x", "", "0"},          {substr, "", "x", "-1"},
        {substr, "ab", "abc", "-1"},       {strsubnull, "\xE4", "A\xC4\xE4", "2"},
        {stringcount, "aaaa", "aa", "2"},  {stringcount, "", "a", "<null>"}, {stringcount, "a", "", "<null>"},
        {r_stringcount, "aa", "aaaaa", "2"}, {stringcount, "abc", "d", "0"},
        {equalstring, "a", "A", "0"},      {equalstring, "\xE4", "\xE4", "1"}, {equalstring, "a", "a ", "0"},
        {equalstring, "", "", "1"},
        {r_strcmp, "abc", "abd", "-1"},    {r_strcmp, "ab", "a", "1"},      {r_strcmp, "a", "ab", "-1"},
        {r_strcmp, "\xE4", "z", "1"},      {r_strcmp, "", "", "0"},
    };
    for (const Case& c : cases) EXPECT_EQ(int_of(c.fn(ExactText(c.a), ExactText(c.b))), c.out) << c.a << " / " << c.b;
}

TEST(StringSearch, AgreesWithTheStandardLibraryOnRandomTexts) {
    std::mt19937 random(11);
    for (int round = 0; round < 20000; ++round) {
        std::string text = random_text(random, 30), pattern = random_text(random, 4);
        ExactText t(text), p(pattern);
        std::size_t at = text.find(pattern);
        int expected = at == std::string::npos ? -1 : static_cast<int>(at);
        ASSERT_EQ(int_of(substr(t, p)), std::to_string(expected)) << text << " / " << pattern;
        // Adding 1 covers both outcomes: a position moves to counting from 1, and -1 for no match
        // becomes 0.
        ASSERT_EQ(int_of(strpos(p, t)), std::to_string(expected + 1));
        ASSERT_EQ(int_of(strsubnull(p, t)), expected < 0 ? "<null>" : std::to_string(expected));
        // stringcount gives NULL when either text is empty, and the reference count would not end
        // on an empty pattern.
        if (!text.empty() && !pattern.empty()) {
            ASSERT_EQ(int_of(stringcount(t, p)), std::to_string(reference_count(text, pattern))) << text << " / " << pattern;
        }
        int order = text.compare(pattern);
        // std::string::compare promises only a sign, so its result is reduced to -1, 0 or 1 before
        // the comparison with r_strcmp.
        ASSERT_EQ(int_of(r_strcmp(t, p)), std::to_string((order > 0) - (order < 0)));
        ASSERT_EQ(int_of(equalstring(t, p)), text == pattern ? "1" : "0");
    }
}

TEST(StringSearch, FoldedMatcherFindsWhatStrincompAccepts) {
    EXPECT_EQ(strincomp("\xC4rger", "\xE4RGER", 5), 0);
    EXPECT_EQ(strincomp("abc", "ABD", 2), 0);
    EXPECT_NE(strincomp("abc", "ABD", 3), 0);
    EXPECT_NE(strincomp("ab", "ab", 3), 0);     // a ends before n bytes
    EXPECT_NE(strincomp("\xF0", "\xD0", 1), 0);  // ð and Ð are no pair
    EXPECT_EQ(strincomp("x", "y", 0), 0);
    // The first folded match is the first position strincomp accepts.
    std::mt19937 random(5);
    for (int round = 0; round < 20000; ++round) {
        std::string text = random_text(random, 30, "aAb\xE4\xC4\xF0\xD0"), pattern = random_text(random, 4, "aAb\xE4\xC4\xF0\xD0");
        if (pattern.empty()) continue;
        // Stays npos when no position is accepted, which is also what the matcher has to return
        // for no match.
        std::size_t expected = PatternMatcher::npos;
        for (std::size_t i = 0; i + pattern.size() <= text.size(); ++i)
            if (strincomp(text.c_str() + i, pattern.c_str(), pattern.size()) == 0) {
                expected = i;
                break;
            }
        ASSERT_EQ(PatternMatcher(pattern, StringUpTab).find(text), expected) << text << " / " << pattern;
    }
}

TEST(StringSearch, EveryLengthStaysInsideItsBuffers) {
    std::vector<std::size_t> lengths;
    for (std::size_t n = 0; n <= 300; ++n) lengths.push_back(n);
    for (std::size_t n : {32766u, 32767u, 40000u}) lengths.push_back(n);
    for (std::size_t n : lengths) {
        std::string s(n, 'a');
        // The only b is the last byte and belongs to tail too, so tail can match nowhere but at
        // its own start, n / 2. For n = 5, "aab" is found in "aaaab" at 2.
        if (n) s.back() = 'b';
        ExactText text(s), tail(s.substr(n / 2)), longer(s + "c");
        std::string expected = n ? std::to_string(n / 2) : "0";
        EXPECT_EQ(int_of(substr(text, tail)), expected) << n;
        EXPECT_EQ(int_of(substr(tail, longer)), "-1") << n;
        // All bytes but the last are a, so n = 1 gives 0; the empty text gives NULL instead of a
        // count.
        EXPECT_EQ(int_of(stringcount(text, ExactText("a"))), n ? std::to_string(n - 1) : "<null>") << n;
        EXPECT_EQ(int_of(r_strcmp(text, longer)), "-1") << n;
        // For n of 0 or 1, n / 2 is 0 and tail is the whole text; from 2 on it is shorter.
        EXPECT_EQ(int_of(equalstring(text, tail)), n <= 1 ? "1" : "0") << n;
    }
}
