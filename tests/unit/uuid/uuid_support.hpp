// Shared pieces of the UUID tests: owning results, reading a text form with
// an independent parser, and the UUID timestamp of a record.
#pragma once

#include "uuid/uuid_forms.hpp"

#include "support/moments.hpp"

#include <array>
#include <cstdint>
#include <string>

namespace velmo::test {

inline std::string result_text(char* result) {
    auto owned = take(result);
    return owned ? std::string(owned.get()) : std::string("<null>");
}

inline std::string show_timestamp(ISC_TIMESTAMP* result) {
    auto owned = take(result);
    return owned ? show(*owned) : std::string("<null>");
}

// The 16 bytes of a canonical text form in their written order, read digit
// by digit without the library's reader.
inline std::array<unsigned char, 16> bytes_of_text(const std::string& text) {
    std::array<unsigned char, 16> out{};
    std::size_t n = 0;
    int half = -1;
    for (char c : text) {
        if (c == '-') continue;
        int v = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
        if (half < 0) {
            half = v;
        } else {
            if (n < 16) out[n++] = static_cast<unsigned char>(half * 16 + v);
            half = -1;
        }
    }
    return out;
}

inline std::uint64_t timestamp_of_text(const std::string& text) {
    auto b = bytes_of_text(text);
    std::uint64_t low = (std::uint64_t{b[0]} << 24) | (b[1] << 16) | (b[2] << 8) | b[3];
    std::uint64_t mid = (b[4] << 8) | b[5];
    std::uint64_t high = ((b[6] & 0x0f) << 8) | b[7];
    return (high << 48) | (mid << 32) | low;
}

inline unsigned clock_seq_of_text(const std::string& text) {
    auto b = bytes_of_text(text);
    return ((b[8] & 0x3f) << 8) | b[9];
}

inline std::string node_of_text(const std::string& text) { return text.substr(24, 12); }

}  // namespace velmo::test
