// Single characters, character codes, repetition and length of 8-bit text.
#pragma once

#include "frame/frame.hpp"

#include <cctype>
#include <cstdint>
#include <string_view>

namespace velmo {

// The byte as the character classification functions want it.
constexpr unsigned char byte_of(char c) { return static_cast<unsigned char>(c); }

// The byte classes of every text rule: the C library's whitespace and
// alphanumeric classes in the process's locale (in the POSIX locale space,
// \t \n \v \f \r, and A-Z a-z 0-9; no byte above 127).
inline bool is_whitespace(unsigned char c) { return std::isspace(c) != 0; }
inline bool is_whitespace(char c) { return is_whitespace(byte_of(c)); }
inline bool is_alphanumeric(unsigned char c) { return std::isalnum(c) != 0; }
inline bool is_alphanumeric(char c) { return is_alphanumeric(byte_of(c)); }

// Clamps a signed count into 0 .. limit.
constexpr std::size_t clamp_count(std::int64_t n, std::size_t limit) {
    if (n <= 0) return 0;
    return static_cast<std::uint64_t>(n) > limit ? limit : static_cast<std::size_t>(n);
}

}  // namespace velmo

VELMO_EXPORT char* character(const int* code);
VELMO_EXPORT char* crlf();
VELMO_EXPORT char* lf();
VELMO_EXPORT char* tab();
VELMO_EXPORT char* nbsp();
VELMO_EXPORT char* dqm();
VELMO_EXPORT char* sqm();
VELMO_EXPORT short* ord(const char* text);
VELMO_EXPORT char* predecessor(const char* text, const int* n);
VELMO_EXPORT char* successor(const char* text, const int* n);
VELMO_EXPORT int r_c(const int* value);
VELMO_EXPORT char* space(const int* n);
VELMO_EXPORT char* strofchar(const char* text, const int* n);
VELMO_EXPORT char* strrepeat(const char* text, const int* n);
VELMO_EXPORT int* stringlength(const char* text);
