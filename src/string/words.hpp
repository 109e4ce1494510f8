// Words under three ideas of what separates them (spaces, whitespace, a
// caller's delimiter bytes), and items of a quoted name=value list.
#pragma once

#include "frame/frame.hpp"

VELMO_EXPORT char* findword(const char* text, const int* position);
VELMO_EXPORT char* findnthword(const char* text, const int* n);
VELMO_EXPORT int* findwordindex(const char* text, const int* start);
VELMO_EXPORT int* findwordindexnull(const char* text, const int* start);
VELMO_EXPORT int* wordcount(const char* text);
VELMO_EXPORT int* r_wordcount(const char* text, const char* delimiters, const int* fields);
VELMO_EXPORT char* wordnum(const char* text, const int* n, const char* delimiters, const int* fields);
VELMO_EXPORT char* stringlistitem(const char* list, const char* name);

// The UTF-8 twins: the same whitespace, delimiters as characters.
VELMO_EXPORT int* u_wordcount(const char* text);
VELMO_EXPORT char* u_wordnum(const char* text, const int* n, const char* delimiters, const int* fields);
