// Replacing the matches of a pattern in a text.
#pragma once

#include "frame/frame.hpp"

// The routine behind replacestring and the blob replace: the first match or
// every match (`all` non-zero) replaced, ignoring Latin-1 case when
// `ignore_case` is non-zero. A non-zero `form` returns a result block (cut
// at MAX_TEXT characters); zero returns a malloc'd block the caller frees, large
// enough for the whole result. The empty pattern gives the empty text.
VELMO_EXPORT char* intern_replacestring(const char* text, const char* pattern, const char* replacement,
                                        const int* all, const int* ignore_case, int form);

VELMO_EXPORT char* replace(const char* text, const char* pattern, const char* replacement);
VELMO_EXPORT char* replacestring(const char* text, const char* pattern, const char* replacement, const int* all,
                                 const int* ignore_case);
