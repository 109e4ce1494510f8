// Numbers spelled digit by digit in the 29 languages of the code list.
#pragma once

#include "date/languages.hpp"
#include "frame/frame.hpp"

#include <array>

namespace velmo {

// Per language: the words of the digits 0-9, then the decimal point's word.
inline constexpr int WORDS_PER_LANGUAGE = 11;
inline constexpr int POINT_WORD = 10;
extern const std::array<const char*, LANGUAGE_COUNT * WORDS_PER_LANGUAGE> NUM;

// Most decimals numinwords spells.
inline constexpr int MAX_WORD_DECIMALS = 10;

// Longest numinwords text (the largest doubles have 309 integer digits).
inline constexpr int NUMINWORDS_RESULT_LENGTH = 4096;

}  // namespace velmo

// "***" + the digits of `value` (cut to `decimals`, 0-10) as words joined by
// hyphens + "***"; "???" for an unknown language code; NULL for an infinite
// or NaN value. A negative value starts with the word "-".
VELMO_EXPORT char* numinwords(const double* value, const int* decimals, const char* code);
