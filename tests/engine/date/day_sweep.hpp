// Sweeps over many days in one query: each check is an SQL condition that is
// true where a velmo function disagrees with its oracle; the sweep counts
// the disagreements of every check in a single pass and shows a few.
#pragma once

#include "support/engine.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmo::engine {

struct Check {
    std::string differs;  // true on a mismatching row
    std::string shown;    // expressions listed for a mismatching row
};

// Every day from 1 January 1583 to 31 December 2400 as `t`, each at another
// time of day, with its engine weekday `wd` (0 = Sunday), the `columns`
// derived from both, and only the rows that pass `where`.
inline std::string every_day(const std::string& columns = "", const std::string& where = "1 = 1") {
    return "WITH RECURSIVE n AS (SELECT 0 AS i FROM rdb$database UNION ALL SELECT i + 1 FROM n WHERE i < 999),"
           " m AS (SELECT 0 AS j FROM rdb$database UNION ALL SELECT j + 1 FROM m WHERE j < 299),"
           " s AS (SELECT DATEADD(MOD(i * 7919 + j * 104729, 86400) SECOND TO"
           "   DATEADD(i * 300 + j DAY TO TIMESTAMP '1583-01-01 00:00:00')) AS t FROM n CROSS JOIN m),"
           " d AS (SELECT t, EXTRACT(WEEKDAY FROM t) AS wd FROM s WHERE t < TIMESTAMP '2401-01-01 00:00:00'),"
           " r AS (SELECT t, wd" + columns + " FROM d WHERE " + where + ") ";
}
// Days from 1583 to 2400 (both inclusive).
inline constexpr long DAYS_1583_TO_2400 = 298769;

// Runs every check over the rows `r` of `rows` (a WITH clause) and expects
// `count` rows and no mismatch.
inline void expect_no_mismatch(const std::string& rows, long count, const std::vector<Check>& checks) {
    Database& db = shared_database();
    std::string sums = "SELECT COUNT(*)";
    for (const Check& c : checks) sums += ", SUM(IIF(" + c.differs + ", 1, 0))";
    Row totals = db.query(rows + sums + " FROM r").at(0);
    EXPECT_EQ(totals[0].integer, count);
    for (std::size_t k = 0; k < checks.size(); ++k) {
        const Value& v = totals[k + 1];
        if (v.null || v.integer == 0) continue;
        std::string shown;
        for (const Row& row : db.query(rows + "SELECT FIRST 3 " + checks[k].shown + " FROM r WHERE " +
                                       checks[k].differs)) {
            shown += "\n ";
            for (const Value& x : row) shown += " " + x.render();
        }
        ADD_FAILURE() << v.integer << " rows where " << checks[k].differs << shown;
    }
}

}  // namespace velmo::engine
