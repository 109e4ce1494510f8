// Timestamps as text, by a pattern of runs of d, m, y, h, n and s with
// German names, or by a strftime pattern with the names of a chosen
// language; and a 12-hour clock text read as a time of day.
#pragma once

#include "frame/frame.hpp"

#include <string>
#include <string_view>

namespace velmo {

// strftime may write this many bytes, the NUL included; the replacements of
// the language form work on a scratch text of the same size.
inline constexpr std::size_t STRFTIME_LIMIT = 255;
inline constexpr std::size_t SCRATCH_TEXT = 256;

// Every non-overlapping match of `search` in `text`, from the left,
// replaced; replaced text is not searched again. The result is cut at
// SCRATCH_TEXT - 1 characters. An empty search text changes nothing.
std::string replstr(std::string_view text, std::string_view search, std::string_view replacement);

}  // namespace velmo

VELMO_EXPORT char* gformatd(const char* pattern, const ISC_TIMESTAMP* moment);
// strftime in the process's locale; the empty text when the result would
// exceed 254 characters or is empty.
VELMO_EXPORT char* datetostr(const ISC_TIMESTAMP* moment, const char* pattern);
// strftime in the C locale, then the English names replaced by the chosen
// language's; "???" for an unknown code.
VELMO_EXPORT char* datetostrlang(const ISC_TIMESTAMP* moment, const char* pattern, const char* code);
// "hh:mm:ss AM" and the like; see the definition for the rules.
VELMO_EXPORT velmo::SqlTime* strtotime(const char* text);
