// Weekday and month names in the 29 languages of the code list, and the SQL
// functions that name the day or month of a timestamp.
#pragma once

#include "date/languages.hpp"
#include "frame/frame.hpp"

#include <array>
#include <string>
#include <string_view>

namespace velmo {

inline constexpr int DAYS_PER_WEEK = 7;
inline constexpr int MONTHS_PER_YEAR = 12;

// ISO-8859-1 texts, one row per language in code-list order: weekdays from
// Sunday (tm_wday), months from January (tm_mon).
extern const std::array<const char*, LANGUAGE_COUNT * DAYS_PER_WEEK> DOW;
extern const std::array<const char*, LANGUAGE_COUNT * DAYS_PER_WEEK> DOWSHORT;
extern const std::array<const char*, LANGUAGE_COUNT * MONTHS_PER_YEAR> MONTH;

// Table lookups; the caller keeps language in 0-28, wday in 0-6, mon in 0-11.
std::string_view weekday_name(int language, int wday);
std::string_view weekday_short_name(int language, int wday);
std::string_view month_name(int language, int mon);

// The short form of a month name: its first three characters, except that
// French June and July ("Juin", "Juillet") keep their fourth letter ("Jun",
// "Jul") when the code is written exactly "fr".
std::string short_month(std::string_view name, const char* code);

// Longest text any of the name functions returns.
inline constexpr int NAME_RESULT_LENGTH = 32;

}  // namespace velmo

VELMO_EXPORT char* cdowlong(const ISC_TIMESTAMP* moment);
VELMO_EXPORT char* cdowlonglang(const ISC_TIMESTAMP* moment, const char* code);
VELMO_EXPORT char* cdowshort(const ISC_TIMESTAMP* moment);
VELMO_EXPORT char* cdowshortlang(const ISC_TIMESTAMP* moment, const char* code);
VELMO_EXPORT char* cmonthlong(const ISC_TIMESTAMP* moment);
VELMO_EXPORT char* cmonthlonglang(const ISC_TIMESTAMP* moment, const char* code);
VELMO_EXPORT char* cmonthshort(const ISC_TIMESTAMP* moment);
VELMO_EXPORT char* cmonthshortlang(const ISC_TIMESTAMP* moment, const char* code);

// The UTF-8 twins: the names with their real letters, short forms cut in
// characters.
VELMO_EXPORT char* u_cdowlonglang(const ISC_TIMESTAMP* moment, const char* code);
VELMO_EXPORT char* u_cdowshortlang(const ISC_TIMESTAMP* moment, const char* code);
VELMO_EXPORT char* u_cmonthlonglang(const ISC_TIMESTAMP* moment, const char* code);
VELMO_EXPORT char* u_cmonthshortlang(const ISC_TIMESTAMP* moment, const char* code);
