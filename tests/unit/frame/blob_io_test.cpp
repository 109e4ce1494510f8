// The reader and writer over the engine's blob callback record.
#include "frame/blob_io.hpp"

#include "unit/blob/blob_double.hpp"

#include <gtest/gtest.h>

using namespace velmo;
using velmo::test::BlobSink;
using velmo::test::BlobSource;
using Sizes = std::vector<std::size_t>;

TEST(FrameBlobIo, WriterSplitsAtTheSegmentLimit) {
    struct Case { std::size_t bytes; Sizes segments; };
    const Case cases[] = {{0, {0}}, {1, {1}}, {65535, {65535}}, {65536, {65535, 1}}, {200000, {65535, 65535, 65535, 3395}}};
    for (const Case& c : cases) {
        BlobSink out;
        BlobWriter(out).write(std::string(c.bytes, 'w'));
        EXPECT_EQ(out.sizes(), c.segments) << c.bytes;
        EXPECT_EQ(out.bytes(), std::string(c.bytes, 'w'));
    }
    BlobSink out;
    BlobWriter(out).write_nonempty("");
    EXPECT_TRUE(out.segments().empty());
    EXPECT_FALSE(BlobWriter(nullptr).ok());
}

TEST(FrameBlobIo, ReaderEndsAtTheDeclaredLengthAndOnUnreliableAnswers) {
    struct Case { const char* what; BlobSource& blob; std::string expected; };
    BlobSource honest(std::string(70000, 'h'), {3, 65535});
    BlobSource shorter("abcdef", {2});
    shorter.declare_total(3);
    BlobSource longer("abc", {2});
    longer.declare_total(100);
    BlobSource overreported("abcdef", {4});
    overreported.misreport_length(+60000);
    BlobSource stopped("abcdef", {1});
    stopped.zero_status_after(2);
    BlobSource empty_answers("abc");
    empty_answers.deliver_nothing();
    const Case cases[] = {
        {"honest", honest, std::string(70000, 'h')},
        {"declared shorter", shorter, "abc"},
        {"declared longer", longer, "abc"},
        // Claimed bytes that never came are zeros, and no more than were
        // asked for; they count against the declared length.
        {"over-reported", overreported, std::string("abcd\0\0", 6)},
        {"zero status", stopped, "ab"},
        {"nothing delivered", empty_answers, ""},
    };
    for (const Case& c : cases) {
        BlobReader reader(c.blob);
        std::string got(static_cast<std::size_t>(std::max<ISC_LONG>(c.blob.record()->blob_total_length, 0)), '?');
        got.resize(reader.read(got.data(), got.size()));
        EXPECT_EQ(got, c.expected) << c.what;
        EXPECT_TRUE(reader.done()) << c.what;
    }
    EXPECT_LT(empty_answers.calls(), 5u);
    EXPECT_TRUE(BlobReader(BlobSource::null()).done());
}

TEST(FrameBlobIo, ClaimedBytesAreZerosAlsoInABufferReadAgain) {
    // The second segment is shorter than the first and claims a byte more:
    // the byte it claims still held the first segment's "c".
    BlobSource source("abcdefgh", {4, 2});
    source.misreport_length(+1);
    BlobReader reader(source);
    char buffer[8];
    std::string pieces;
    while (!reader.done()) pieces.append(buffer, reader.read_some(buffer, sizeof buffer)) += '|';
    EXPECT_EQ(pieces, std::string("abcd\0|ef\0|", 10));
}
