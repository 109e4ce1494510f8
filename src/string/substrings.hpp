// Substrings by byte position, insertion and deletion, line cutting and
// reversal.
#pragma once

#include "frame/frame.hpp"

// Numbers come in by pointer rather than by value, so a null pointer can stand for an absent
// number and stay distinct from 0.
VELMO_EXPORT char* left(const char* text, const int* n);
VELMO_EXPORT char* right(const char* text, const int* n);
VELMO_EXPORT char* mid(const char* text, const int* start, const int* count);
VELMO_EXPORT char* mid1(const char* text, const int* start, const int* count);
VELMO_EXPORT char* strcopy(const char* text, const int* start, const int* count);
VELMO_EXPORT char* strstuff(const char* text, const int* start, const int* count, const char* insert);
VELMO_EXPORT char* strrm(const char* text, const int* position);
VELMO_EXPORT char* linewrap(const char* text, const int* start, const int* width);
VELMO_EXPORT char* reverse(const char* text);

// The UTF-8 twins: positions and counts in characters.
VELMO_EXPORT char* u_left(const char* text, const int* n);
// The same numbers reach different places in the two sets: 'Łódź' is 4 characters but 7 bytes in
// UTF-8, so 4 units cover the whole text here and only its first two letters in the byte versions.
// Parameter lists match the byte versions one for one.
VELMO_EXPORT char* u_right(const char* text, const int* n);
VELMO_EXPORT char* u_mid(const char* text, const int* start, const int* count);
VELMO_EXPORT char* u_mid1(const char* text, const int* start, const int* count);
VELMO_EXPORT char* u_strcopy(const char* text, const int* start, const int* count);
VELMO_EXPORT char* u_strstuff(const char* text, const int* start, const int* count, const char* insert);
VELMO_EXPORT char* u_strrm(const char* text, const int* position);
