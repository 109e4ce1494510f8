// Size figures, comparison, search and counts on text blobs.
#include "blob/blob_queries.hpp"

#include "support/moments.hpp"
#include "unit/blob/blob_double.hpp"
#include "unit/string/exact_text.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace velmo;
using velmo::test::BlobSource;
using velmo::test::ExactText;
using velmo::test::int_of;

TEST(BlobQueries, FiguresComparisonsSearchesAndCounts) {
    // The segment sizes are used in turn and start over, so these 7 bytes arrive as 3, 1 and 3.
    // That gives three segments with a longest of 3, and the size of 7 includes the trailing
    // whitespace.
    BlobSource sized("abc  \r\n", {3, 1});
    EXPECT_EQ(int_of(blobsize(sized)), "7");
    EXPECT_EQ(int_of(blobsegmentcount(sized)), "3");
    EXPECT_EQ(int_of(blobmaxsegmentlength(sized)), "3");

    using Pair = int* (*)(BLOBCALLBACK, BLOBCALLBACK);
    struct Two { Pair fn; const char* a; const char* b; const char* out; };
    // Both functions ignore trailing whitespace. blobcompare answers 1 for equal and 0 for
    // different. b_strcmp has the opposite sign to the C function: \"a\" against \"b\" gives 1.
    // Bytes compare as unsigned, so \\xE9 sorts after \"z\" and gives -1.
    const Two pairs[] = {
        {blobcompare, "x", "x\n", "1"}, {blobcompare, "x", "X", "0"}, {blobcompare, "", " ", "1"},
        {b_strcmp, "a", "b", "1"},      {b_strcmp, "b", "a", "-1"},   {b_strcmp, "ab", "ab \t", "0"},
        {b_strcmp, "\xE9", "z", "-1"},   {b_strcmp, "a", "", "-1"},
    };
    // The two sides are cut into segments of 1 and 2 bytes, so a comparison that relied on
    // matching segment borders would fail.
    for (const Two& c : pairs)
        EXPECT_EQ(int_of(c.fn(BlobSource(c.a, {1}), BlobSource(c.b, {2}))), c.out) << c.a << " / " << c.b;

    using Search = int* (*)(const char*, BLOBCALLBACK);
    struct Find { Search fn; const char* pattern; const char* blob; const char* out; };
    // blobsubstr takes the blob first and the other two take the pattern first. The lambda swaps
    // the arguments so that one table serves all three, and it captures nothing so that it
    // converts to a plain function pointer.
    auto substr_of = [](const char* p, BLOBCALLBACK b) { return blobsubstr(b, p); };
    // blobsubstr counts from 0 and answers -1 for no match, while the other two count from 1 and
    // answer 0. With segments of 2 bytes, \"bc\" in \"abcbc\" lies across the border of ab|cb|c. A
    // blank in \"ab \" is not found because it is trailing.
    const Find finds[] = {
        {substr_of, "", "abc", "0"},       {substr_of, "c", "abc", "2"},      {substr_of, "x", "abc", "-1"},
        {substr_of, " ", "ab ", "-1"},     {b_strpos, "x", "abc", "0"},       {b_strpos, "bc", "abcbc", "2"},
        {b_strpos, "", "", "1"},           {b_textpos, "WORLD", "Hello World", "7"},
        {b_textpos, "\xE9", "CAF\xC9", "4"}, {b_textpos, "d", "a\0d", "0"},
    };
    for (const Find& c : finds) EXPECT_EQ(int_of(c.fn(ExactText(c.pattern), BlobSource(c.blob, {2}))), c.out) << c.pattern << " in " << c.blob;

    struct Count { int* (*fn)(BLOBCALLBACK); const char* blob; const char* out; };
    // Lines are the line feeds left after trimming plus one, or 0 for an empty rest:
    // \"a\\n\\n\\nb\\n\\n\" keeps three feeds and gives 4. Words are parted by blank, tab and line
    // feed, so a lone \\r, \\v or \\f inside does not split one.
    const Count counts[] = {
        {bloblinecount, "a\nb", "2"},    {bloblinecount, "", "0"},        {bloblinecount, "   ", "0"},
        {bloblinecount, "a\n\n\nb\n\n", "4"}, {bloblinecount, "\nx", "2"},
        {blobwordcount, "a\r\nb  c", "3"}, {blobwordcount, " \t\n", "0"}, {blobwordcount, "a\rb", "1"},
        {blobwordcount, "\va\fb", "1"},
    };
    for (const Count& c : counts) EXPECT_EQ(int_of(c.fn(BlobSource(c.blob, {1}))), c.out) << c.blob;
}

TEST(BlobQueries, NullHandlesAndNullPatternsAreNull) {
    BlobSource text("abc");
    for (auto fn : {blobsize, blobmaxsegmentlength, blobsegmentcount, bloblinecount, blobwordcount})
        EXPECT_EQ(int_of(fn(BlobSource::null())), "<null>");
    EXPECT_EQ(int_of(blobcompare(BlobSource::null(), BlobSource("a"))), "<null>");
    EXPECT_EQ(int_of(b_strcmp(BlobSource("a"), BlobSource::null())), "<null>");
    EXPECT_EQ(int_of(blobsubstr(text, nullptr)), "<null>");
    EXPECT_EQ(int_of(b_strpos(nullptr, text)), "<null>");
    EXPECT_EQ(int_of(b_textpos("a", BlobSource::null())), "<null>");
}

TEST(BlobQueries, SearchesAndCountsAgreeWithTheStandardLibrary) {
    std::mt19937 random(9);
    // The first four characters are letters and the last three whitespace. Patterns draw from the
    // first four, so they hold no whitespace, and a pattern of length 0 also occurs.
    const std::string alphabet("ab\xE4\xC4 \n\t", 7);
    for (int round = 0; round < 3000; ++round) {
        std::string bytes(random() % 60, ' '), pattern(random() % 3, ' ');
        for (char& c : bytes) c = alphabet[random() % alphabet.size()];
        for (char& c : pattern) c = alphabet[random() % 4];
        // The expected values come from a trimmed copy, while the functions get the untrimmed
        // bytes and have to ignore the trailing whitespace themselves.
        std::string text = bytes;
        while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
        std::size_t at = text.find(pattern);
        int expected = at == std::string::npos ? -1 : static_cast<int>(at);
        std::vector<std::size_t> sizes{1 + random() % 9};
        ASSERT_EQ(int_of(blobsubstr(BlobSource(bytes, sizes), pattern.c_str())), std::to_string(expected)) << bytes;
        // Adding one turns the position from 0 into one from 1, and at the same time turns -1 for
        // no match into 0.
        ASSERT_EQ(int_of(b_strpos(pattern.c_str(), BlobSource(bytes, sizes))), std::to_string(expected + 1));
        auto feeds = std::count(text.begin(), text.end(), '\n');
        ASSERT_EQ(int_of(bloblinecount(BlobSource(bytes, sizes))), std::to_string(feeds + (text.empty() ? 0 : 1)));
        int words = 0;
        // A word is counted at its first byte: not a separator, and either at the start or right
        // after a separator. strchr would also match a zero byte, but the alphabet has none.
        for (std::size_t i = 0; i < text.size(); ++i)
            words += !std::strchr(" \n\t", text[i]) && (i == 0 || std::strchr(" \n\t", text[i - 1]));
        ASSERT_EQ(int_of(blobwordcount(BlobSource(bytes, sizes))), std::to_string(words)) << bytes;
    }
}
