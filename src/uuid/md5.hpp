// The MD5 message digest (RFC 1321) with its three-call interface: start a
// context, feed it bytes, finish it into 16 bytes. Used by encryptmd5 and by
// the UUID generator's random node.
#pragma once

#include "frame/frame.hpp"

#include <cstdint>

struct MD5Context {
    std::uint32_t state[4];      // running digest words A, B, C, D
    std::uint32_t count[2];      // message bits hashed so far, low word first
    unsigned char buffer[64];    // bytes not yet forming a whole block
};
static_assert(sizeof(MD5Context) == 88);

inline constexpr unsigned MD5_DIGEST_LENGTH_BYTES = 16;

VELMO_EXPORT void MD5Init(MD5Context* context);
VELMO_EXPORT void MD5Update(MD5Context* context, const unsigned char* input, unsigned int length);
// Writes the digest, then clears the whole context.
VELMO_EXPORT void MD5Final(unsigned char digest[16], MD5Context* context);
