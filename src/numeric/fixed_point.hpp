// Doubles as fixed-point and currency text.
#pragma once

#include "frame/frame.hpp"

// "%.*f" of the value as it is (no rounding beforehand); a negative count
// gives six decimals. A text longer than a text result may be (MAX_TEXT
// characters) is cut there, which only drops trailing zeros of the exact
// expansion.
VELMO_EXPORT char* fixedpoint(const double* value, const int* decimals);
// "$%.2f" and "%.2f EUR".
VELMO_EXPORT char* dollarval(const double* value);
VELMO_EXPORT char* euroval(const double* value);
// The value rounded half away from zero to `decimals` places (at least 0),
// with `decimal_separator` for the point and `thousands_separator` between
// groups of three integer digits (either may be empty). NULL when the text
// would be longer than MAX_TEXT characters, rather than a cut number.
VELMO_EXPORT char* fixedpointlang(const double* value, const int* decimals, const char* decimal_separator,
                                  const char* thousands_separator);
