// Digit collection, code layouts and the GS1 modulo-10 check digit, shared
// by the article and logistics numbers, the parcel numbers and the
// interleaved 2 of 5 bar code.
#pragma once

#include "frame/frame.hpp"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace velmo::codes {

// Only the ASCII digits count, whatever the locale says about other bytes.
constexpr bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }
constexpr int digit_value(char c) { return c - '0'; }

// Copies the ASCII digits of `source` in order into `destination`, skipping
// every other byte, until `wanted` digits are taken, the source ends or the
// destination is full; the copy is always NUL-terminated. Returns the count.
inline std::size_t collect_digits(const char* source, std::size_t wanted, std::span<char> destination) {
    if (destination.empty()) return 0;
    const std::size_t room = destination.size() - 1;
    std::size_t count = 0;
    for (const char* p = source; *p && count < wanted && count < room; ++p)
        if (is_ascii_digit(*p)) destination[count++] = *p;
    destination[count] = '\0';
    return count;
}

// GS1 modulo 10: the data digits weigh 3, 1, 3, ... from the rightmost one;
// the check digit tops the sum up to a multiple of 10.
constexpr int gs1_check_digit(std::string_view digits) {
    int sum = 0;
    int weight = 3;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        sum = (sum + weight * digit_value(*it)) % 10;
        weight = 4 - weight;
    }
    return (10 - sum) % 10;
}

// Code lengths count the check digit; 0 stands for a code of any length.
inline constexpr std::size_t ANY_LENGTH = 0;

constexpr std::size_t data_digits_of(std::size_t code_length) {
    return code_length == ANY_LENGTH ? SIZE_MAX : code_length - 1;
}

// Collects the data digits of a code of `code_length` (every digit of the
// source for ANY_LENGTH, as far as `destination` holds them) and returns
// their GS1 check digit.
inline int intern_gtincheck(const char* source, std::size_t code_length, std::span<char> destination) {
    std::size_t count = collect_digits(source, data_digits_of(code_length), destination);
    return gs1_check_digit(std::string_view(destination.data(), count));
}

// Writes `data` (NUL-terminated) into `pattern`, where each `slot` character
// takes the next byte of data and any other character stands as it is. With
// too little data the text ends at the first empty slot; separators before
// it stay.
inline void put_in_pattern(TextWriter& w, std::string_view pattern, char slot, const char* data) {
    for (char c : pattern) {
        if (c != slot) {
            w.put(c);
        } else if (*data) {
            w.put(*data++);
        } else {
            return;
        }
    }
}

}  // namespace velmo::codes
