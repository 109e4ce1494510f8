/*
 * Tests several notions of a word that must not be mixed up. findword and findnthword split at
 * spaces only, wordcount at any whitespace, and r_wordcount and wordnum at a given set of
 * delimiters, with a flag that decides whether empty fields count. findwordindex looks for the
 * byte where a word starts, and stringlistitem picks a quoted item by its name. Fixed cases set
 * the edge rules, random texts are compared with independent splits, and a last test runs many
 * lengths.
 */
#include "string/words.hpp"

#include "unit/string/exact_text.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <sstream>

using namespace velmo;
using velmo::test::ExactText;
using velmo::test::int_of;
using velmo::test::text_of;

namespace {

std::string random_text(std::mt19937& random, std::size_t max_length, std::string_view alphabet) {
    std::string s(random() % (max_length + 1), ' ');
    for (char& c : s) c = alphabet[random() % alphabet.size()];
    return s;
}

}  // namespace

TEST(StringSearch, SpaceWords) {
    using Fn = char* (*)(const char*, const int*);
    // For findword, n is a byte offset: offset 2 in "alpha beta" lies inside a word and gives its
    // rest, "pha". If only spaces follow, the result is empty, and an offset at or past the end
    // gives NULL. For findnthword, n is a word index counted from 0, and an index past the last
    // word gives NULL.
    struct Case { Fn fn; const char* text; int n; const char* out; };
    const Case cases[] = {
        {findword, "  alpha beta", 0, "alpha"}, {findword, "alpha beta", 5, "beta"},
        {findword, "alpha beta", 2, "pha"},     {findword, "ab   ", 2, ""},
        {findword, "ab", 2, "<null>"},          {findword, "ab", -1, "<null>"},
        {findword, "a\tb c", 0, "a\tb"},        {findword, "", 0, "<null>"},
        {findnthword, " one  two three", 1, "two"}, {findnthword, " one  two three", 0, "one"},
        {findnthword, " one  two three", 2, "three"}, {findnthword, " one  two three", 3, "<null>"},
        {findnthword, " one  two three", -1, "<null>"}, {findnthword, "one two", -1, "one"},
        {findnthword, "one two ", 2, "<null>"}, {findnthword, "", 0, "<null>"},
        {findnthword, "   ", 0, "<null>"},     {findnthword, "a b", INT_MAX, "<null>"},
        {findnthword, "x\ny z", 0, "x\ny"},
    };
    for (const Case& c : cases) EXPECT_EQ(text_of(c.fn(ExactText(c.text), &c.n)), c.out) << c.text << " " << c.n;
}

TEST(StringSearch, WordStarts) {
    // The search begins at start and accepts an ASCII letter or digit, even in the middle of a
    // word. An apostrophe is accepted too, but not at start itself and not after whitespace:
    // "--'a" gives 2, while "'a" gives 1.
    struct Case { const char* text; int start; int expected; };
    const Case cases[] = {
        {"  x", 0, 2}, {"--'a", 0, 2}, {"'a", 0, 1}, {"...", 0, -1}, {"", 0, -1},
        {"ab cd", 2, 3}, {"ab cd", 1, 1}, {"ab", 2, -1}, {"ab", INT_MAX, -1},
        {" 'a", 0, 2},      // the apostrophe follows whitespace
        {"x'", 1, -1},      // the apostrophe at the start itself is no word start
        {"x''", 1, 2},
        {"\xE4x", 0, 1},    // Latin-1 letters are not alphanumeric here
        {"ab", -5, 0},      // a negative start counts from 0
    };
    for (const Case& c : cases) {
        // Both functions must find the same position and differ only when there is none: -1 here,
        // NULL from the other.
        EXPECT_EQ(int_of(findwordindex(ExactText(c.text), &c.start)), std::to_string(c.expected)) << c.text << " " << c.start;
        EXPECT_EQ(int_of(findwordindexnull(ExactText(c.text), &c.start)),
                  c.expected < 0 ? "<null>" : std::to_string(c.expected));
    }
}

TEST(StringSearch, DelimiterWordsAndFields) {
    // With fields set, every delimiter separates two fields, so "a,,b" has 3 and the empty text
    // has 1. With 0, only pieces that are not empty count, giving 2 and 0. Without delimiters the
    // whole text is one piece.
    struct Count { const char* text; const char* delimiters; int fields; int expected; };
    const Count counts[] = {
        {"a,,b", ",", 1, 3}, {"a,,b", ",", 0, 2}, {"", ",", 1, 1}, {"", ",", 0, 0},
        {",a;b,", ",;", 1, 4}, {",a;b,", ",;", 0, 2}, {"a b", "", 1, 1}, {"a b", "", 0, 1},
        {",,,", ",", 0, 0},
    };
    for (const Count& c : counts)
        EXPECT_EQ(int_of(r_wordcount(ExactText(c.text), ExactText(c.delimiters), &c.fields)), std::to_string(c.expected))
            << c.text << " " << c.fields;

    // The number n counts from 1. A number out of range gives the empty text and not NULL, so the
    // result alone does not distinguish a missing field from an empty one.
    struct Pick { const char* text; int n; const char* delimiters; int fields; const char* out; };
    const Pick picks[] = {
        {"a,,b", 2, ",", 1, ""}, {"a,,b", 3, ",", 1, "b"}, {"a,,b", 4, ",", 1, ""}, {",,a,,b", 2, ",", 0, "b"},
        {",,a,,b", 1, ",", 0, "a"}, {",,a,,b", 3, ",", 0, ""}, {"a,b", 0, ",", 0, ""}, {"a,b", -1, ",", 1, ""},
        {"", 1, ",", 1, ""}, {"ab", 1, "", 0, "ab"}, {"ab", 2, "", 1, ""}, {"x;y,z", 3, ";,", 1, "z"},
        {"a,b", INT_MAX, ",", 1, ""}, {"a,b", INT_MAX, ",", 0, ""},
    };
    for (const Pick& p : picks)
        EXPECT_EQ(text_of(wordnum(ExactText(p.text), &p.n, ExactText(p.delimiters), &p.fields)), p.out)
            << p.text << " " << p.n << " " << p.fields;
}

TEST(StringSearch, WordModelsAgreeWithIndependentSplits) {
    std::mt19937 random(13);
    // The flags are variables because the functions take them by address.
    int fields = 1, words = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string text = random_text(random, 20, "ab ,\t\n");
        ExactText t(text), comma(",");
        // Whitespace words as an input stream splits them.
        std::istringstream in(text);
        std::vector<std::string> tokens;
        for (std::string w; in >> w;) tokens.push_back(w);
        ASSERT_EQ(int_of(wordcount(t)), std::to_string(tokens.size())) << text;
        // Fields joined by the delimiter give the text back; the words are
        // the fields that are not empty.
        int field_count = std::stoi(int_of(r_wordcount(t, comma, &fields)));
        std::string joined;
        std::vector<std::string> non_empty;
        for (int k = 1; k <= field_count; ++k) {
            std::string f = text_of(wordnum(t, &k, comma, &fields));
            // The comma goes only between fields, so empty fields at either end must be returned
            // too for the text to come back: ",a," needs "", "a" and "".
            joined += (k > 1 ? "," : "") + f;
            if (!f.empty()) non_empty.push_back(f);
        }
        ASSERT_EQ(joined, text);
        ASSERT_EQ(int_of(r_wordcount(t, comma, &words)), std::to_string(non_empty.size())) << text;
        // Goes one past the last word to check that a missing word gives the empty text.
        for (int k = 1; k <= static_cast<int>(non_empty.size()) + 1; ++k)
            ASSERT_EQ(text_of(wordnum(t, &k, comma, &words)), k <= static_cast<int>(non_empty.size()) ? non_empty[k - 1] : "");
        // Space words: the pieces between spaces that are not empty.
        std::vector<std::string> spaced;
        std::string piece;
        // The added space closes a word at the end of the text, which would otherwise stay in
        // piece.
        for (char c : text + " ") {
            if (c != ' ') piece += c;
            else if (!piece.empty()) spaced.push_back(std::exchange(piece, ""));
        }
        // The last round asks for an index one past the final word and expects NULL.
        for (int k = 0; k <= static_cast<int>(spaced.size()); ++k)
            ASSERT_EQ(text_of(findnthword(t, &k)), k < static_cast<int>(spaced.size()) ? spaced[k] : "<null>") << text;
    }
}

TEST(StringSearch, NameListItems) {
    // An item matches when its opening quote is followed directly by the name and an equals sign,
    // and it is returned with the name but without the quotes. An empty name therefore finds
    // nothing in this list, but does find the item "=v".
    const std::string list = "\"x=1\",\"y=22\"";
    struct Case { std::string list; const char* name; const char* out; };
    const Case cases[] = {
        {list, "y", "y=22"}, {list, "x", "x=1"}, {list, "z", "<null>"}, {list, "", "<null>"},
        {"\"ab=1\" \"b=2\"", "b", "b=2"},   // only a whole name after the quote
        {"\"a=open", "a", "a=open"},        // no closing quote: up to the end
        {"\"=v\"", "", "=v"},
        {"", "a", "<null>"},
    };
    for (const Case& c : cases) EXPECT_EQ(text_of(stringlistitem(ExactText(c.list), ExactText(c.name))), c.out) << c.list;
}

TEST(StringSearch, WordsEveryLengthStaysInsideItsBuffers) {
    std::vector<std::size_t> lengths;
    for (std::size_t n = 0; n <= 300; ++n) lengths.push_back(n);
    for (std::size_t n : {32766u, 32767u, 40000u}) lengths.push_back(n);
    int fields = 1, words = 0;
    for (std::size_t n : lengths) {
        std::string s;
        // Repeats space, a, comma, b and apostrophe, so that each length mixes both delimiters,
        // letters and the apostrophe rule of findwordindex.
        for (std::size_t i = 0; i < n; ++i) s += " a,b'"[i % 5];
        ExactText text(s), delimiters(", ");
        // These values serve in turn as offset, index and number, with both sides of the text's
        // end among them. Converting n before subtracting makes n = 0 give -1 and not a wrapped
        // unsigned value.
        for (int k : {-1, 0, 1, static_cast<int>(n / 2), static_cast<int>(n) - 1, static_cast<int>(n), INT_MAX}) {
            // Some of these calls return NULL, which std::free accepts.
            std::free(findword(text, &k));
            std::free(findnthword(text, &k));
            std::free(findwordindex(text, &k));
            std::free(findwordindexnull(text, &k));
            EXPECT_LE(text_of(wordnum(text, &k, delimiters, &fields)).size(), n);
            EXPECT_LE(text_of(wordnum(text, &k, delimiters, &words)).size(), n);
        }
        std::free(wordcount(text));
        std::free(r_wordcount(text, delimiters, &fields));
        std::free(stringlistitem(text, ExactText(s.substr(0, n / 3))));
        std::free(stringlistitem(ExactText("\"" + s), ExactText("")));
    }
}
