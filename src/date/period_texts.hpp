// Periods written as text: an optional "-", then hours:minutes:seconds or
// days:hours:minutes:seconds, each field a non-negative decimal integer.
#pragma once

#include "frame/frame.hpp"

#include <optional>

namespace velmo {

// The signed seconds of a period text; nullopt for an invalid text or a
// value outside the signed 32-bit range. Characters after the last field
// are ignored ("12:00:00 h" is 43200).
std::optional<int> period_to_time(const char* text);
// The text of a period, in a result block: every field with at least two
// digits, days only when there is a whole day.
char* time_to_period(long long seconds);

inline constexpr int PERIOD_TEXT_LENGTH = 32;

}  // namespace velmo

VELMO_EXPORT char* addperiod(const char* a, const char* b);
VELMO_EXPORT char* subperiod(const char* a, const char* b);
VELMO_EXPORT int* period2seconds(const char* period);
VELMO_EXPORT char* seconds2period(const int* seconds);
