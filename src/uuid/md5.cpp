// MD5 as RFC 1321 defines it, written for throughput: whole blocks are
// hashed straight from the caller's bytes, only a partial block is buffered.
#include "uuid/md5.hpp"

#include <bit>
#include <cstring>

namespace {

// 0x80 and zeros: the padding that closes every message.
constexpr unsigned char PADDING[64] = {0x80};

// Copying through memcpy lets p have any alignment, which matters because transform reads straight
// from the caller's bytes. Bytes 01 02 03 04 give 0x04030201 on every host; the swap is compiled
// in only for a big-endian one.
inline std::uint32_t load_le32(const unsigned char* p) {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap32(v);
    return v;
}

// The inverse of load_le32: 0x67452301 is written as the bytes 01 23 45 67.
inline void store_le32(unsigned char* p, std::uint32_t v) {
    if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap32(v);
    std::memcpy(p, &v, 4);
}

// The four rounds' functions. G is F with its roles swapped; its two terms
// never share a bit, so it is added in two halves that do not wait for
// each other.
#define MD5_F(x, y, z) ((z) ^ ((x) & ((y) ^ (z))))
#define MD5_H(x, y, z) ((x) ^ (y) ^ (z))
#define MD5_I(x, y, z) ((y) ^ ((x) | ~(z)))

// The step of rounds one, three and four; the sums wrap modulo 2^32. It reads the array w of the
// function around it and expands to several statements, so it cannot be the body of an if without
// braces.
#define MD5_STEP(f, a, b, c, d, k, t, s)          \
    a += f(b, c, d) + w[k] + (t);                  \
    a = std::rotl(a, s);                           \
    a += b;

// Takes b where d has a 1 bit and c where it has a 0. With b = 1100, c = 1010 and d = 0110 the
// halves are 1000 and 0100, and their sum 1100 is the same as their OR.
#define MD5_STEP_G(a, b, c, d, k, t, s)           \
    a += w[k] + (t) + ((c) & ~(d));                \
    a += (b) & (d);                                \
    a = std::rotl(a, s);                           \
    a += b;

// Hashes `blocks` whole 64-byte blocks into `state`. The words of the block
// being hashed are copied into `w`, which is wiped before returning so that no
// message bytes stay behind on the stack.
void transform(std::uint32_t state[4], const unsigned char* data, std::size_t blocks) {
    std::uint32_t w[16];
    // The digest words stay in locals from block to block and go back to state only after the last
    // one.
    std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    for (; blocks > 0; --blocks, data += 64) {
        for (int i = 0; i < 16; ++i) w[i] = load_le32(data + 4 * i);
        // Kept for the additions at the end of the block, which chain each block to the result of
        // those before it.
        const std::uint32_t a0 = a, b0 = b, c0 = c, d0 = d;

        // Each step needs the word the previous step wrote, so the order is fixed; the names shift
        // by one place per step and are back in place after four. Word indices run 0, 1, 2 in
        // round one, then advance by 5 from 1, by 3 from 5 and by 7 from 0, each modulo 16.
        MD5_STEP(MD5_F, a, b, c, d, 0, 0xd76aa478, 7)
        MD5_STEP(MD5_F, d, a, b, c, 1, 0xe8c7b756, 12)
        MD5_STEP(MD5_F, c, d, a, b, 2, 0x242070db, 17)
        MD5_STEP(MD5_F, b, c, d, a, 3, 0xc1bdceee, 22)
        MD5_STEP(MD5_F, a, b, c, d, 4, 0xf57c0faf, 7)
        MD5_STEP(MD5_F, d, a, b, c, 5, 0x4787c62a, 12)
        MD5_STEP(MD5_F, c, d, a, b, 6, 0xa8304613, 17)
        MD5_STEP(MD5_F, b, c, d, a, 7, 0xfd469501, 22)
        MD5_STEP(MD5_F, a, b, c, d, 8, 0x698098d8, 7)
        MD5_STEP(MD5_F, d, a, b, c, 9, 0x8b44f7af, 12)
        MD5_STEP(MD5_F, c, d, a, b, 10, 0xffff5bb1, 17)
        MD5_STEP(MD5_F, b, c, d, a, 11, 0x895cd7be, 22)
        MD5_STEP(MD5_F, a, b, c, d, 12, 0x6b901122, 7)
        MD5_STEP(MD5_F, d, a, b, c, 13, 0xfd987193, 12)
        MD5_STEP(MD5_F, c, d, a, b, 14, 0xa679438e, 17)
        MD5_STEP(MD5_F, b, c, d, a, 15, 0x49b40821, 22)

        MD5_STEP_G(a, b, c, d, 1, 0xf61e2562, 5)
        MD5_STEP_G(d, a, b, c, 6, 0xc040b340, 9)
        MD5_STEP_G(c, d, a, b, 11, 0x265e5a51, 14)
        MD5_STEP_G(b, c, d, a, 0, 0xe9b6c7aa, 20)
        MD5_STEP_G(a, b, c, d, 5, 0xd62f105d, 5)
        MD5_STEP_G(d, a, b, c, 10, 0x02441453, 9)
        MD5_STEP_G(c, d, a, b, 15, 0xd8a1e681, 14)
        MD5_STEP_G(b, c, d, a, 4, 0xe7d3fbc8, 20)
        MD5_STEP_G(a, b, c, d, 9, 0x21e1cde6, 5)
        MD5_STEP_G(d, a, b, c, 14, 0xc33707d6, 9)
        MD5_STEP_G(c, d, a, b, 3, 0xf4d50d87, 14)
        MD5_STEP_G(b, c, d, a, 8, 0x455a14ed, 20)
        MD5_STEP_G(a, b, c, d, 13, 0xa9e3e905, 5)
        MD5_STEP_G(d, a, b, c, 2, 0xfcefa3f8, 9)
        MD5_STEP_G(c, d, a, b, 7, 0x676f02d9, 14)
        MD5_STEP_G(b, c, d, a, 12, 0x8d2a4c8a, 20)

        MD5_STEP(MD5_H, a, b, c, d, 5, 0xfffa3942, 4)
        MD5_STEP(MD5_H, d, a, b, c, 8, 0x8771f681, 11)
        MD5_STEP(MD5_H, c, d, a, b, 11, 0x6d9d6122, 16)
        MD5_STEP(MD5_H, b, c, d, a, 14, 0xfde5380c, 23)
        MD5_STEP(MD5_H, a, b, c, d, 1, 0xa4beea44, 4)
        MD5_STEP(MD5_H, d, a, b, c, 4, 0x4bdecfa9, 11)
        MD5_STEP(MD5_H, c, d, a, b, 7, 0xf6bb4b60, 16)
        MD5_STEP(MD5_H, b, c, d, a, 10, 0xbebfbc70, 23)
        MD5_STEP(MD5_H, a, b, c, d, 13, 0x289b7ec6, 4)
        MD5_STEP(MD5_H, d, a, b, c, 0, 0xeaa127fa, 11)
        MD5_STEP(MD5_H, c, d, a, b, 3, 0xd4ef3085, 16)
        MD5_STEP(MD5_H, b, c, d, a, 6, 0x04881d05, 23)
        MD5_STEP(MD5_H, a, b, c, d, 9, 0xd9d4d039, 4)
        MD5_STEP(MD5_H, d, a, b, c, 12, 0xe6db99e5, 11)
        MD5_STEP(MD5_H, c, d, a, b, 15, 0x1fa27cf8, 16)
        MD5_STEP(MD5_H, b, c, d, a, 2, 0xc4ac5665, 23)

        MD5_STEP(MD5_I, a, b, c, d, 0, 0xf4292244, 6)
        MD5_STEP(MD5_I, d, a, b, c, 7, 0x432aff97, 10)
        MD5_STEP(MD5_I, c, d, a, b, 14, 0xab9423a7, 15)
        MD5_STEP(MD5_I, b, c, d, a, 5, 0xfc93a039, 21)
        MD5_STEP(MD5_I, a, b, c, d, 12, 0x655b59c3, 6)
        MD5_STEP(MD5_I, d, a, b, c, 3, 0x8f0ccc92, 10)
        MD5_STEP(MD5_I, c, d, a, b, 10, 0xffeff47d, 15)
        MD5_STEP(MD5_I, b, c, d, a, 1, 0x85845dd1, 21)
        MD5_STEP(MD5_I, a, b, c, d, 8, 0x6fa87e4f, 6)
        MD5_STEP(MD5_I, d, a, b, c, 15, 0xfe2ce6e0, 10)
        MD5_STEP(MD5_I, c, d, a, b, 6, 0xa3014314, 15)
        MD5_STEP(MD5_I, b, c, d, a, 13, 0x4e0811a1, 21)
        MD5_STEP(MD5_I, a, b, c, d, 4, 0xf7537e82, 6)
        MD5_STEP(MD5_I, d, a, b, c, 11, 0xbd3af235, 10)
        MD5_STEP(MD5_I, c, d, a, b, 2, 0x2ad7d2bb, 15)
        MD5_STEP(MD5_I, b, c, d, a, 9, 0xeb86d391, 21)

        a += a0;
        b += b0;
        c += c0;
        d += d0;
    }
    state[0] = a;
    state[1] = b;
    state[2] = c;
    state[3] = d;
    // A plain memset of an array that is not read again could be optimised away.
    explicit_bzero(w, sizeof w);
}

#undef MD5_F
#undef MD5_H
#undef MD5_I
#undef MD5_STEP
#undef MD5_STEP_G

}  // namespace

// Needed before the first MD5Update, and again after MD5Final, which leaves the context zeroed.
// The buffer can stay unset because a count of 0 says that it holds no bytes.
void MD5Init(MD5Context* context) {
    context->state[0] = 0x67452301;
    context->state[1] = 0xefcdab89;
    context->state[2] = 0x98badcfe;
    context->state[3] = 0x10325476;
    context->count[0] = context->count[1] = 0;
}

void MD5Update(MD5Context* context, const unsigned char* input, unsigned int length) {
    // With length 0 the input pointer is not touched, so it may be null then.
    if (length == 0) return;
    // The count is in bits, so this must be read before the count moves. After 100 bytes it is
    // 800, and 800 / 8 modulo 64 gives 36 bytes waiting in the buffer.
    unsigned buffered = (context->count[0] >> 3) & 63;
    // The bit count is 64 bits wide, kept as two words.
    std::uint32_t low_bits = static_cast<std::uint32_t>(length) << 3;
    context->count[0] += low_bits;
    // A sum smaller than what was added has wrapped: 0xFFFFFFF8 + 16 leaves 8, and the carry goes
    // to the high word.
    if (context->count[0] < low_bits) ++context->count[1];
    // The three top bits of length that the shift by 3 pushed out. A length of 0x20000000 gives
    // low_bits 0 and adds 1 here.
    context->count[1] += static_cast<std::uint32_t>(length) >> 29;

    std::size_t rest = length;
    if (buffered > 0) {
        std::size_t fill = 64 - buffered;
        if (rest < fill) {
            std::memcpy(context->buffer + buffered, input, rest);
            return;
        }
        // Bytes that arrived earlier must be hashed first, so the partial block is completed
        // before any block is taken from the input directly.
        std::memcpy(context->buffer + buffered, input, fill);
        transform(context->state, context->buffer, 1);
        input += fill;
        rest -= fill;
    }
    // With 200 bytes left, three blocks (192 bytes) are hashed in place and 8 bytes remain.
    if (rest >= 64) {
        transform(context->state, input, rest / 64);
        input += rest & ~std::size_t{63};
        rest &= 63;
    }
    // At most 63 bytes are left, and they start at buffer[0] because no earlier bytes are waiting
    // by now. A full block never stays in the buffer.
    if (rest > 0) std::memcpy(context->buffer, input, rest);
}

void MD5Final(unsigned char digest[16], MD5Context* context) {
    // The count as it stood before the padding, least significant byte first.
    unsigned char bit_count[8];
    store_le32(bit_count, context->count[0]);
    store_le32(bit_count + 4, context->count[1]);

    unsigned buffered = (context->count[0] >> 3) & 63;
    // Pads to 56 bytes modulo 64, which leaves room for the 8-byte count. At least one byte is
    // added, for the 0x80: 55 buffered bytes take 1, 56 take 64 and 63 take 57, so PADDING's 64
    // bytes are enough.
    unsigned padding = buffered < 56 ? 56 - buffered : 120 - buffered;
    MD5Update(context, PADDING, padding);
    // These 8 bytes complete the last block, so state is final once this call returns.
    MD5Update(context, bit_count, 8);

    for (int i = 0; i < 4; ++i) store_le32(digest + 4 * i, context->state[i]);
    explicit_bzero(context, sizeof *context);
}
