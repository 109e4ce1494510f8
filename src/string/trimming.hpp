// Trimming whitespace, collapsing runs and filtering bytes by a list.
#pragma once

#include "frame/frame.hpp"

VELMO_EXPORT char* ltrim(const char* text);
VELMO_EXPORT char* rtrim(const char* text);
VELMO_EXPORT char* lrtrim(const char* text);
VELMO_EXPORT char* repeattrim(const char* text, const char* character);
VELMO_EXPORT char* stripstring(const char* text, const char* characters);
VELMO_EXPORT char* stripstringhold(const char* text, const char* characters);
VELMO_EXPORT char* digits(const char* text);

// The UTF-8 twins: the same whitespace, lists of characters.
VELMO_EXPORT char* u_ltrim(const char* text);
VELMO_EXPORT char* u_rtrim(const char* text);
VELMO_EXPORT char* u_lrtrim(const char* text);
VELMO_EXPORT char* u_stripstring(const char* text, const char* characters);
VELMO_EXPORT char* u_stripstringhold(const char* text, const char* characters);

// -1 when the low byte of `c` occurs in `text` before its terminator, else 0;
// the byte 0 is never found.
VELMO_EXPORT int findchar(int c, const char* text);
