// Single characters, character codes, repetition and length of 8-bit text.
#pragma once

#include "frame/frame.hpp"
#include "frame/text_units.hpp"

#include <algorithm>
#include <bitset>
#include <cctype>
#include <cstdint>
#include <string>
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
// A code point is whitespace when its Latin-1 byte is, so the UTF-8 twins
// split and trim exactly where the 8-bit functions do.
inline bool is_whitespace(char32_t c) { return c < 0x100 && is_whitespace(static_cast<unsigned char>(c)); }

// The units of a list (characters to strip, delimiters), so a test costs
// one look-up: a bit per byte, and for code points past Latin-1 a sorted
// list searched by halves.
template <class Unit>
class UnitSet {
public:
    explicit UnitSet(UnitView<Unit> list) {
        for (Unit c : list) {
            const auto code = TextUnits<Unit>::code_of(c);
            if (code < 0x100) low_.set(code);
            else high_ += c;
        }
        std::sort(high_.begin(), high_.end());
    }
    bool operator()(Unit c) const {
        const auto code = TextUnits<Unit>::code_of(c);
        return code < 0x100 ? low_.test(code) : std::binary_search(high_.begin(), high_.end(), c);
    }

private:
    std::bitset<256> low_;
    std::basic_string<Unit> high_;  // stays empty for bytes
};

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

// The UTF-8 twins: the same rules counted in characters.
VELMO_EXPORT char* u_character(const int* code);
VELMO_EXPORT int* u_ord(const char* text);
VELMO_EXPORT char* u_strofchar(const char* text, const int* n);
VELMO_EXPORT char* u_strrepeat(const char* text, const int* n);
VELMO_EXPORT int* u_stringlength(const char* text);
