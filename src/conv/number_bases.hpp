// 32-bit integers written in other bases and read back: any base with the
// caller's digit alphabet, a fixed base-33 notation, and hexadecimal.
#pragma once

#include "frame/frame.hpp"

#include <string_view>

namespace velmo {

// Base-33 digits: no "0" and no "O". "Z", the 34th character, is never
// written but reads as 33.
inline constexpr std::string_view BASE33_ALPHABET = "123456789ABCDEFGHIJKLMNPQRSTUVWXYZ";
inline constexpr int BASE33 = 33;

}  // namespace velmo

// Each character adds its first position in the alphabet (the alphabet's
// length when it is missing): result = result * base + position, wrapping
// around like 32-bit arithmetic. Nothing is rejected; '' gives 0.
VELMO_EXPORT int* convertfrombase(const char* digits, const int* base, const char* alphabet);
// The value's digits, most significant first, each the alphabet's character
// at its position; 0 is the alphabet's first character. NULL where no digits
// exist: a negative value, a base below 2 or beyond the alphabet's length.
VELMO_EXPORT char* converttobase(const int* value, const int* base, const char* alphabet);
VELMO_EXPORT int* convertfrom33(const char* digits);
VELMO_EXPORT char* convertto33(const int* value);
// Lower-case hex of the value as unsigned 32 bits in a field of |width|
// characters, filled with "0": on the left for a positive width, on the right
// for a negative one ("ff00" for 255 and -4). NULL for a field wider than the
// longest text result.
VELMO_EXPORT char* inttohex(const int* value, const int* width);
// Shifts in four bits per character, keeping the low 32: "0"-"9" add their
// value, letters add 10 to 35 in either case, anything else adds 0.
VELMO_EXPORT int* hextoint(const char* digits);
