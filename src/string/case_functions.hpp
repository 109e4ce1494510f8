// Byte-for-byte case mapping, transliteration, capitalisation, search keys,
// accent folding and caller-given character translation.
#pragma once

#include "frame/frame.hpp"
#include "string/case_tables.hpp"

#include <string_view>

namespace velmo {

// Every byte of `text` through `table`, in a result block of the same length
// (cut at MAX_TEXT).
char* map_bytes(std::string_view text, const ByteTable& table);

}  // namespace velmo

VELMO_EXPORT char* upper(const char* text);
VELMO_EXPORT char* lower(const char* text);
VELMO_EXPORT char* rupper(const char* text);
VELMO_EXPORT char* rlower(const char* text);
VELMO_EXPORT char* rlatin(const char* text);
VELMO_EXPORT char* propercase(const char* text);
VELMO_EXPORT char* keyup(const char* text, const int* max_length);
VELMO_EXPORT char* collatebr(const char* text);
VELMO_EXPORT char* convertsymbols(const char* text, const char* from, const char* to);
