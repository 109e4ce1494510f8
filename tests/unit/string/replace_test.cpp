/*
 * Checks replace, replacestring and the heap form intern_replacestring in three ways: fixed cases,
 * comparison with a simple reference loop on random short texts, and sizes around and beyond
 * MAX_TEXT. Results limited to a block go through text_of, which also frees them, while the heap
 * form is read and freed by the tests directly. The two families differ on an empty pattern:
 * replace returns the text unchanged, replacestring returns the empty text.
 */
#include "string/replace.hpp"

#include "string/search.hpp"
#include "unit/string/exact_text.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <random>

using namespace velmo;
using velmo::test::ExactText;
using velmo::test::text_of;

namespace {

std::string replace_of(const std::string& text, const std::string& pattern, const std::string& with) {
    return text_of(replace(ExactText(text), ExactText(pattern), ExactText(with)));
}

std::string replacestring_of(const std::string& text, const std::string& pattern, const std::string& with, int all,
                             int ignore_case) {
    return text_of(replacestring(ExactText(text), ExactText(pattern), ExactText(with), &all, &ignore_case));
}

// The walk as a naive loop: at each position test the whole pattern, with
// strincomp when ignoring case.
std::string naive_replace(const std::string& text, const std::string& pattern, const std::string& with, bool all,
                          bool ignore_case) {
    // Matches replacestring, not replace. The return also keeps the loop finite: an empty pattern
    // would match everywhere and advance i by zero.
    if (pattern.empty()) return "";
    std::string out;
    bool replaced = false;
    for (std::size_t i = 0; i < text.size();) {
        // After the first replacement, replaced switches matching off unless all is set, so the
        // rest of the text is copied byte by byte.
        bool match = (all || !replaced) && i + pattern.size() <= text.size() &&
                     (ignore_case ? strincomp(text.c_str() + i, pattern.c_str(), pattern.size()) == 0
                                  : text.compare(i, pattern.size(), pattern) == 0);
        if (match) {
            out += with;
            // Stepping over the whole match rules out overlaps: in "aaa" with pattern "aa", the
            // match at 0 moves i to 2 and the last a is copied, giving "ba". Inserted text goes to
            // out only and is never searched again.
            i += pattern.size();
            replaced = true;
        } else {
            out += text[i++];
        }
    }
    return out;
}

std::string random_text(std::mt19937& random, std::size_t max_length, std::string_view alphabet) {
    // The modulus is one above the maximum, so lengths run from 0 to max_length and empty texts
    // and patterns take part.
    std::string s(random() % (max_length + 1), ' ');
    for (char& c : s) c = alphabet[random() % alphabet.size()];
    return s;
}

}  // namespace

TEST(StringSearch, ReplaceCases) {
    EXPECT_EQ(replace_of("a-b-c", "-", "+"), "a+b+c");
    EXPECT_EQ(replace_of("aaa", "aa", "b"), "ba");
    EXPECT_EQ(replace_of("abab", "ab", "ab"), "abab");
    EXPECT_EQ(replace_of("aXa", "a", ""), "X");
    EXPECT_EQ(replace_of("abc", "", "x"), "abc");  // the empty pattern changes nothing
    EXPECT_EQ(replace_of("", "a", "x"), "");
    EXPECT_EQ(replace_of("Abc", "a", "x"), "Abc");
    EXPECT_EQ(replacestring_of("Abc abc", "ABC", "x", 1, 1), "x x");
    EXPECT_EQ(replacestring_of("Abc abc", "ABC", "x", 0, 1), "x abc");
    EXPECT_EQ(replacestring_of("Abc abc", "ABC", "x", 1, 0), "Abc abc");
    EXPECT_EQ(replacestring_of("Abc abc", "", "x", 1, 1), "");
    // Ignoring case also folds Latin-1 letters: 0xC4 in the text matches 0xE4 in the pattern.
    EXPECT_EQ(replacestring_of("\xC4rger", "\xE4", "ae", 1, 1), "aerger");
    // Any nonzero value of all, even a negative one, is expected to replace every match; 0
    // replaces just the first.
    EXPECT_EQ(replacestring_of("a.a.a", ".", "--", -7, 0), "a--a--a");
    EXPECT_EQ(replacestring_of("a.a.a", ".", "--", 0, 0), "a--a.a");
}

TEST(StringSearch, ReplaceAgreesWithTheNaiveWalk) {
    // The constant seed gives the same rounds on every run, so a failure can be repeated.
    std::mt19937 random(3);
    for (int round = 0; round < 20000; ++round) {
        std::string text = random_text(random, 24, "aAb\xE4\xC4"), pattern = random_text(random, 3, "aAb\xE4\xC4");
        std::string with = random_text(random, 3, "xy");
        int all = static_cast<int>(random() % 2), ignore_case = static_cast<int>(random() % 2);
        ASSERT_EQ(replacestring_of(text, pattern, with, all, ignore_case),
                  naive_replace(text, pattern, with, all, ignore_case))
            << text << " / " << pattern << " / " << with << " " << all << ignore_case;
        // The reference loop returns the empty text for an empty pattern, where replace keeps the
        // text, so the two are compared only for other patterns.
        if (!pattern.empty()) {
            ASSERT_EQ(replace_of(text, pattern, with), naive_replace(text, pattern, with, true, false));
        }
        // The heap form holds the same text.
        char* heap = intern_replacestring(ExactText(text), ExactText(pattern), ExactText(with), &all, &ignore_case, 0);
        // Stops before a std::string would be built from a null pointer.
        ASSERT_TRUE(heap);
        EXPECT_EQ(std::string(heap), naive_replace(text, pattern, with, all, ignore_case));
        std::free(heap);
    }
}

TEST(StringSearch, LongResultsAreCutInTheBlockButWholeOnTheHeap) {
    const std::string full(MAX_TEXT, 'a');
    std::string doubled;
    while (doubled.size() < MAX_TEXT) doubled += "bc";
    // Appending two bytes at a time can overshoot by one, so the expected text is trimmed to the
    // block's limit.
    doubled.resize(MAX_TEXT);
    EXPECT_EQ(replace_of(full, "a", "bc"), doubled);
    // The single a at the end exists because MAX_TEXT is odd: the pairs use up all bytes but the
    // last.
    EXPECT_EQ(replace_of(full, "aa", "b"), std::string(MAX_TEXT / 2, 'b') + "a");
    EXPECT_EQ(replacestring_of(full, "A", "xyz", 1, 1).size(), MAX_TEXT);
    EXPECT_EQ(replacestring_of(full, "A", "xyz", 0, 1), "xyz" + std::string(MAX_TEXT - 3, 'a'));
    int all = 1, ignore_case = 0;
    char* heap = intern_replacestring(ExactText(full), ExactText("a"), ExactText("xyz"), &all, &ignore_case, 0);
    ASSERT_TRUE(heap);
    // Each a becomes three bytes, so a result cut at the block's limit would fail here.
    EXPECT_EQ(std::strlen(heap), 3 * MAX_TEXT);
    std::free(heap);
}

TEST(StringSearch, ReplaceEveryLengthStaysInsideItsBuffers) {
    std::vector<std::size_t> lengths;
    for (std::size_t n = 0; n <= 300; ++n) lengths.push_back(n);
    for (std::size_t n : {32766u, 32767u, 40000u}) lengths.push_back(n);
    int one = 1, zero = 0;
    for (std::size_t n : lengths) {
        std::string s;
        for (std::size_t i = 0; i < n; ++i) s += "ab"[i % 3 == 2];
        ExactText text(s), head(s.substr(0, n / 2)), with(s.substr(0, n % 7));
        std::size_t cut = n < MAX_TEXT ? n : MAX_TEXT;
        EXPECT_EQ(text_of(replace(text, ExactText(""), with)).size(), cut) << n;
        EXPECT_LE(text_of(replace(text, head, with)).size(), MAX_TEXT) << n;
        EXPECT_LE(text_of(replace(text, ExactText("b"), text)).size(), MAX_TEXT) << n;
        EXPECT_LE(text_of(replacestring(text, head, text, &one, &one)).size(), MAX_TEXT) << n;
        // The pattern is the whole text, so one match leaves just head, which is n / 2 bytes long.
        // For n = 0 the pattern is empty and so is the result.
        EXPECT_LE(text_of(replacestring(text, text, head, &zero, &zero)).size(), n / 2) << n;
        std::free(intern_replacestring(text, ExactText("a"), with, &one, &one, 0));
    }
}
