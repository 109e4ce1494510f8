// Every day of a few blocks of years as rows, each at another time of day:
// smaller than the sweep over centuries, for checks that call several
// functions per day.
#pragma once

#include "frame/frame.hpp"

#include <string>
#include <utility>
#include <vector>

namespace velmo::engine {

using YearBlocks = std::vector<std::pair<int, int>>;  // first and last year, both inclusive

inline long days_in_years(int first, int last) {
    long days = 0;
    for (int y = first; y <= last; ++y) days += is_leap_year(y) ? 366 : 365;
    return days;
}

inline long days_in_blocks(const YearBlocks& blocks) {
    long days = 0;
    for (auto [first, last] : blocks) days += days_in_years(first, last);
    return days;
}

// A WITH clause whose rows `r` are the days of the blocks as `t` (whole
// seconds) with the row number `k` and `columns` derived from both.
inline std::string days_of_years(const YearBlocks& blocks, const std::string& columns = "") {
    std::string out =
        "WITH RECURSIVE n AS (SELECT 0 AS i FROM rdb$database UNION ALL SELECT i + 1 FROM n WHERE i < 999),"
        " m AS (SELECT 0 AS j FROM rdb$database UNION ALL SELECT j + 1 FROM m WHERE j < 3),"
        " k AS (SELECT i * 4 + j AS k FROM n CROSS JOIN m), s AS (";
    long before = 0;
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        const auto [first, last] = blocks[b];
        const long days = days_in_years(first, last);
        char start[32];
        std::snprintf(start, sizeof start, "%04d-01-01 00:00:00", first);
        // Blocks of up to 4000 days; longer ones take several passes.
        for (long offset = 0; offset < days; offset += 4000) {
            if (b || offset) out += " UNION ALL ";
            out += "SELECT k + " + std::to_string(before + offset) + " AS k, DATEADD(MOD(k * 7919 + " +
                   std::to_string(offset) + ", 86400) SECOND TO DATEADD(k + " + std::to_string(offset) +
                   " DAY TO TIMESTAMP '" + start + "')) AS t FROM k WHERE k < " + std::to_string(days - offset);
        }
        before += days;
    }
    return out + "), r AS (SELECT k, t" + columns + " FROM s) ";
}

}  // namespace velmo::engine
