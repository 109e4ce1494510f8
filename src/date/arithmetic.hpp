// Moving timestamps by calendar and clock units.
#pragma once

#include "frame/frame.hpp"

#include <cstdint>
#include <optional>

namespace velmo {

// Adds signed seconds to a broken-down time, carrying through minutes, hours,
// days, months and years; nullopt when the result leaves years 1 to 9999.
// The fraction of a second is already gone in a struct tm.
std::optional<std::tm> add_seconds(std::tm t, std::int64_t seconds);
// Calendar months with the day clamped to the target month.
std::optional<std::tm> add_months(std::tm t, std::int64_t months);

// The moved timestamp in a result block (NULL out of range).
ISC_TIMESTAMP* addseconds(const ISC_TIMESTAMP* moment, std::int64_t seconds);

}  // namespace velmo

VELMO_EXPORT ISC_TIMESTAMP* addyear(const ISC_TIMESTAMP* moment, const int* years);
VELMO_EXPORT ISC_TIMESTAMP* addmonth(const ISC_TIMESTAMP* moment, const int* months);
VELMO_EXPORT ISC_TIMESTAMP* addweek(const ISC_TIMESTAMP* moment, const int* weeks);
VELMO_EXPORT ISC_TIMESTAMP* addday(const ISC_TIMESTAMP* moment, const int* days);
VELMO_EXPORT ISC_TIMESTAMP* addhour(const ISC_TIMESTAMP* moment, const int* hours);
VELMO_EXPORT ISC_TIMESTAMP* addminute(const ISC_TIMESTAMP* moment, const int* minutes);
VELMO_EXPORT ISC_TIMESTAMP* addsecond(const ISC_TIMESTAMP* moment, const int* seconds);
VELMO_EXPORT ISC_TIMESTAMP* incdate(const ISC_TIMESTAMP* moment, const int* days, const int* months,
                                    const int* years);
VELMO_EXPORT ISC_TIMESTAMP* incdatetime(const ISC_TIMESTAMP* moment, const int* days, const int* months,
                                        const int* years, const int* hours, const int* minutes,
                                        const int* seconds);
