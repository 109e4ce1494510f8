// Padding a text to a length with a cycled fill text, on the left, the right
// or both sides.
#pragma once

#include "frame/frame.hpp"

VELMO_EXPORT char* padleft(const char* text, const char* fill, const int* length);
VELMO_EXPORT char* r_padleft(const char* text, const int* length, const char* fill);
VELMO_EXPORT char* padright(const char* text, const char* fill, const int* length);
VELMO_EXPORT char* r_padright(const char* text, const int* length, const char* fill);
VELMO_EXPORT char* padcenter(const char* text, const char* fill, const int* length);

// The UTF-8 twins: lengths in characters, the fill cycled by characters.
VELMO_EXPORT char* u_padleft(const char* text, const char* fill, const int* length);
VELMO_EXPORT char* u_r_padleft(const char* text, const int* length, const char* fill);
VELMO_EXPORT char* u_padright(const char* text, const char* fill, const int* length);
VELMO_EXPORT char* u_r_padright(const char* text, const int* length, const char* fill);
VELMO_EXPORT char* u_padcenter(const char* text, const char* fill, const int* length);
