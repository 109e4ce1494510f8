/*
 * Checks the MD5 routines in three ways: against fixed vectors, against Python's hashlib, and
 * against themselves when one message arrives in different pieces. Most tests go through md5_of,
 * which runs init, updates and final on a fresh context and returns the digest as hex text, so
 * that digests compare as strings. The last two tests look inside the context instead, at its
 * bytes after the final step and at its bit counter.
 */
#include "uuid/md5.hpp"

#include "oracle.hpp"
#include "rfc1321_suite.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

std::string hex(const unsigned char* p, std::size_t n) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < n; ++i) {
        // High half first, in lowercase, as hexdigest() prints it: 0x0f becomes "0f".
        out += digits[p[i] >> 4];
        out += digits[p[i] & 15];
    }
    return out;
}

// The digest of `message` fed in pieces of `piece` bytes (0: all at once).
std::string md5_of(const Bytes& message, std::size_t piece = 0) {
    MD5Context context;
    MD5Init(&context);
    // One more than the size makes a single pass take the whole message. An empty message makes no
    // update call at all.
    if (piece == 0) piece = message.size() + 1;
    for (std::size_t at = 0; at < message.size(); at += piece) {
        std::size_t n = std::min(piece, message.size() - at);
        MD5Update(&context, message.data() + at, static_cast<unsigned>(n));
    }
    unsigned char digest[16];
    MD5Final(digest, &context);
    return hex(digest, 16);
}

Bytes bytes_of(const std::string& s) { return Bytes(s.begin(), s.end()); }

// The generator is taken by reference, so successive calls continue one sequence and give
// different bytes.
Bytes random_bytes(std::mt19937& rng, std::size_t n) {
    Bytes b(n);
    for (auto& c : b) c = static_cast<unsigned char>(rng());
    return b;
}

}  // namespace

TEST(UuidMd5, Rfc1321Suite) {
    for (const auto& c : velmo::test::RFC1321_SUITE)
        EXPECT_EQ(md5_of(bytes_of(c.message)), c.digest) << '"' << c.message << '"';
}

// Padding needs 9 bytes: 55 + 9 fills one 64-byte block, while 56 spills into a second; 119 and
// 120 do the same one block later.
TEST(UuidMd5, PiecesOfEverySizeGiveTheSameDigest) {
    std::mt19937 rng(1321);
    // Lengths around the one- and two-block padding cases and a longer text.
    for (std::size_t length : {55u, 56u, 63u, 64u, 65u, 119u, 120u, 128u, 1000u}) {
        Bytes message = random_bytes(rng, length);
        std::string whole = md5_of(message);
        for (std::size_t piece = 1; piece <= 130; ++piece)
            ASSERT_EQ(md5_of(message, piece), whole) << length << " bytes in pieces of " << piece;
        // Pieces of changing sizes, some of them empty.
        MD5Context context;
        MD5Init(&context);
        std::size_t at = 0, step = 0;
        while (at < message.size()) {
            // Sizes run 0, 13, 26, 39, 52, 65, 7 and so on. An empty piece cannot stall the loop,
            // because step grows even when at does not.
            std::size_t n = std::min(step % 71, message.size() - at);
            MD5Update(&context, message.data() + at, static_cast<unsigned>(n));
            at += n;
            step += 13;
        }
        unsigned char digest[16];
        MD5Final(digest, &context);
        EXPECT_EQ(hex(digest, 16), whole) << length;
    }
}

TEST(UuidMd5, RandomMessagesMatchPythonHashlib) {
    std::mt19937 rng(20090128);
    std::vector<Bytes> messages;
    for (std::size_t length = 0; length <= 300; ++length) messages.push_back(random_bytes(rng, length));
    for (int i = 0; i < 40; ++i) messages.push_back(random_bytes(rng, rng() % 70000));
    messages.push_back(Bytes(1 << 20, 0xff));

    std::string input;
    // The empty message becomes a blank line, which still yields a digest, so answers stay in step
    // with messages.
    for (const Bytes& m : messages) input += hex(m.data(), m.size()) + "\n";
    std::vector<std::string> digests = velmo::test::python_lines(
        "import sys, hashlib\n"
        "for line in sys.stdin:\n"
        "    print(hashlib.md5(bytes.fromhex(line.strip())).hexdigest())\n",
        input);
    // Stops here on a short answer, since the loop below indexes digests by message number.
    ASSERT_EQ(digests.size(), messages.size());
    for (std::size_t i = 0; i < messages.size(); ++i)
        EXPECT_EQ(md5_of(messages[i]), digests[i]) << "message " << i << " of " << messages[i].size() << " bytes";
}

TEST(UuidMd5, FinalLeavesTheContextAllZero) {
    MD5Context context;
    MD5Init(&context);
    // These 41 bytes do not fill a 64-byte block.
    Bytes message = bytes_of("a message that leaves bytes in the buffer");
    MD5Update(&context, message.data(), static_cast<unsigned>(message.size()));
    unsigned char digest[16];
    MD5Final(digest, &context);
    const unsigned char* raw = reinterpret_cast<const unsigned char*>(&context);
    for (std::size_t i = 0; i < sizeof context; ++i) ASSERT_EQ(raw[i], 0) << "byte " << i;
}

TEST(UuidMd5, BitCountCarriesIntoItsHighWord) {
    MD5Context context{};
    MD5Init(&context);
    // 2^29 - 8 bytes hashed so far: the low word of the bit count is about to wrap.
    context.count[0] = 0xffffffc0u;
    const unsigned char eight[8] = {};
    // Eight bytes add 64 bits: 0xffffffc0 + 0x40 wraps to 0 and carries 1.
    MD5Update(&context, eight, 8);
    EXPECT_EQ(context.count[0], 0u);
    EXPECT_EQ(context.count[1], 1u);
    // An empty update just after the wrap must not carry a second time.
    MD5Update(&context, eight, 0);
    EXPECT_EQ(context.count[0], 0u);
    EXPECT_EQ(context.count[1], 1u);
}
