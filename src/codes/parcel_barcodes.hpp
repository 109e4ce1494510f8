// Check characters of UPS "1Z" parcel tracking numbers, interleaved 2 of 5
// bar codes (GS1 modulo 10 over every digit) and Code 39 bar codes (modulo
// 43). Each has a `...check` function and a plain one giving the cleaned
// code with its check character.
#pragma once

#include "frame/frame.hpp"

// Skips an exact leading "1Z", takes up to 15 digits and capital letters.
VELMO_EXPORT int* upstncheck(const char* text);
// "1Z cccccc cc ccccccc" followed by the check digit.
VELMO_EXPORT char* upstn(const char* text);
VELMO_EXPORT int* twooffivecheck(const char* text);
// Every ASCII digit of the text followed by the check digit; NULL when that
// is longer than a text result can be.
VELMO_EXPORT char* twooffive(const char* text);
// The check character as a one-character text.
VELMO_EXPORT char* code39check(const char* text);
// The Code 39 characters of the text in order followed by the check
// character; NULL when that is longer than a text result can be.
VELMO_EXPORT char* code39(const char* text);
