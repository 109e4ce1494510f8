// Blob results: texts, joins and replacement, segment by segment.
#include "blob/blob_writing.hpp"

#include "unit/blob/blob_double.hpp"
#include "unit/string/exact_text.hpp"

#include <gtest/gtest.h>

using namespace velmo;
using velmo::test::BlobSink;
using velmo::test::BlobSource;
using velmo::test::ExactText;
using Sizes = std::vector<std::size_t>;

namespace {

// Runs one replacement and joins the segments written. The two flags are passed by address because
// blobreplacestring takes pointers, where null has a meaning of its own.
std::string replaced(BlobSource&& blob, const char* pattern, const char* replacement, int all, int ignore_case) {
    BlobSink out;
    blobreplacestring(blob, pattern, replacement, &all, &ignore_case, out);
    return out.bytes();
}

}  // namespace

TEST(BlobWriting, TextsJoinsAndReplacements) {
    struct Case { std::string got, expected; };
    // Besides the bytes this checks that exactly one segment is written, even for a null or blank
    // text. ExactText cannot stand for null, so the null pointer is passed on separately.
    auto strblob_of = [](const char* text) {
        BlobSink out;
        ExactText exact(text ? text : "");
        strblob(text ? static_cast<const char*>(exact) : nullptr, out);
        EXPECT_EQ(out.segments().size(), 1u) << (text ? text : "NULL");
        return out.bytes();
    };
    auto cat = [](BlobSource&& a, BlobSource&& b) {
        BlobSink out;
        blobcat(a, b, out);
        return out.bytes();
    };
    auto catstr = [](BlobSource&& a, const char* text) {
        BlobSink out;
        blobcatstr(a, text, out);
        return out.bytes();
    };
    // A join puts \\r\\n between its parts even when one or both are null. blobcat keeps trailing
    // whitespace and zero bytes of both blobs, while blobcatstr trims the added text. Replacement
    // trims its result as a whole, and an empty pattern gives an empty result.
    const Case cases[] = {
        {strblob_of("abc \r\n"), "abc"},  {strblob_of(nullptr), ""}, {strblob_of("   "), ""},
        {strblob_of(" a\tb"), " a\tb"},
        {cat(BlobSource("A"), BlobSource("B")), "A\r\nB"},     {cat(BlobSource::null(), BlobSource("B")), "\r\nB"},
        {cat(BlobSource::null(), BlobSource::null()), "\r\n"}, {cat(BlobSource("A "), BlobSource("B\n")), "A \r\nB\n"},
        {cat(BlobSource(std::string("a\0b", 3)), BlobSource("")), std::string("a\0b\r\n", 5)},
        {catstr(BlobSource("A"), "x  "), "A\r\nx"},          {catstr(BlobSource("A"), nullptr), "A\r\n"},
        {catstr(BlobSource::null(), "x"), "\r\nx"},
        {replaced(BlobSource("one two one\n"), "one", "1", 1, 0), "1 two 1"},
        {replaced(BlobSource("one two one\n"), "one", "1", 0, 0), "1 two one"},
        {replaced(BlobSource("One ONE"), "one", "1", 1, 1), "1 1"},
        {replaced(BlobSource("One ONE"), "one", "1", 1, 0), "One ONE"},
        {replaced(BlobSource("abc"), "", "x", 1, 0), ""},
        {replaced(BlobSource("a b"), "b", "  ", 1, 0), "a"},
        // Trailing whitespace made of several pieces goes; inner whitespace stays.
        {replaced(BlobSource("aXa"), "a", "b  ", 1, 0), "b  Xb"},
        {replaced(BlobSource("a a"), "a", "\t", 1, 0), ""},
        {replaced(BlobSource::null(), "a", "b", 1, 0), ""},
    };
    // The calls were made while the table was built, so this loop just compares finished results.
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST(BlobWriting, CopiesKeepTheSourceSegmentsAndLongResultsAreSplit) {
    BlobSource first(std::string(100000, 'a'), {65535, 7, 30000}), second("tail", {1});
    BlobSink joined;
    blobcat(first, second, joined);
    // The source sizes repeat: 65535 + 7 + 30000 leaves 4458 of the 100000 bytes. The line break
    // is a segment of its own with 2 bytes, and \"tail\" follows in single bytes.
    EXPECT_EQ(joined.sizes(), (Sizes{65535, 7, 30000, 4458, 2, 1, 1, 1, 1}));
    EXPECT_EQ(joined.bytes(), std::string(100000, 'a') + "\r\ntail");

    // A copy stops where the source gives a zero status; the rest still comes.
    BlobSource early(std::string(50, 'x'), {10});
    // Two segments of 10 bytes are delivered before the status turns zero, hence the 20 bytes
    // ahead of the line break.
    early.zero_status_after(2);
    BlobSink out;
    blobcatstr(early, "end", out);
    EXPECT_EQ(out.bytes(), std::string(20, 'x') + "\r\nend");

    // 70000 bytes grow to 140000: more than one segment can hold.
    BlobSink grown;
    int all = 1, exact = 0;
    blobreplacestring(BlobSource(std::string(70000, 'a') + "  ", {4096}), "a", "bb", &all, &exact, grown);
    // Replacement fills its segments afresh and ignores the 4096-byte pieces of the source: 140000
    // is 65535 + 65535 + 8930. The two trailing blanks are gone.
    EXPECT_EQ(grown.sizes(), (Sizes{65535, 65535, 8930}));
    EXPECT_EQ(grown.bytes(), std::string(140000, 'b'));

    // Whitespace cut at a segment's end leaves no empty segment behind.
    BlobSink exact_segment;
    // The blank that replaces \"a\" is byte 65536, the first that would need a second segment. It
    // is trailing whitespace, so one full segment remains.
    blobreplacestring(BlobSource(std::string(65535, 'x') + "a"), "a", " ", &all, &exact, exact_segment);
    EXPECT_EQ(exact_segment.sizes(), Sizes{65535});
}

TEST(BlobWriting, NullArgumentsAndMissingHandles) {
    int one = 1;
    // Each round makes one of the four arguments null and leaves the others valid, so each null is
    // tested by itself.
    for (int which = 0; which < 4; ++which) {
        BlobSink out;
        blobreplacestring(BlobSource("abc"), which == 0 ? nullptr : "a", which == 1 ? nullptr : "b",
                          which == 2 ? nullptr : &one, which == 3 ? nullptr : &one, out);
        // A null argument still writes one empty segment, so the result is an empty blob. The sink
        // without a handle further down gets no segment at all.
        EXPECT_EQ(out.sizes(), Sizes{0}) << which;
    }
    // A result record without a handle takes nothing, and nothing crashes.
    BlobSink no_handle;
    no_handle.without_handle();
    strblob("abc", no_handle);
    blobcat(BlobSource("a"), BlobSource("b"), no_handle);
    EXPECT_TRUE(no_handle.segments().empty());
}
