// The calendar fields against EXTRACT: weekdays and days of the year of
// every day from 1583 to 2400, the other fields of 20000 moments.
#include "day_sweep.hpp"

#include <gtest/gtest.h>

using namespace velmo::engine;

// EXTRACT counts YEARDAY from 0, so 1 January must give dayofyear 1 and r_yearday 0. The weekday
// numberings differ too: wd = 0 must give dayofweek 1, r_weekday 0 and r_dow 7.
TEST(DateCalendarFieldsEngine, EveryDayMatchesExtract) {
    // Each condition describes a wrong row. IS DISTINCT FROM also catches a NULL on one side,
    // where <> would yield NULL and let the row pass.
    expect_no_mismatch(every_day(), DAYS_1583_TO_2400, {
        {"dayofweek(t) IS DISTINCT FROM wd + 1", "t, dayofweek(t), wd"},
        {"r_weekday(t) IS DISTINCT FROM wd", "t, r_weekday(t), wd"},
        {"r_dow(t) IS DISTINCT FROM IIF(wd = 0, 7, wd)", "t, r_dow(t), wd"},
        {"dayofyear(t) IS DISTINCT FROM EXTRACT(YEARDAY FROM t) + 1", "t, dayofyear(t), EXTRACT(YEARDAY FROM t)"},
        {"r_yearday(t) IS DISTINCT FROM EXTRACT(YEARDAY FROM t)", "t, r_yearday(t), EXTRACT(YEARDAY FROM t)"},
    });
}

// Crossing 1000 values of i with 20 of j gives 20000 rows while each recursion stays under the
// engine's depth limit of 1024. The added fraction is at most 999.9 ms, so it never carries into
// the next second.
TEST(DateCalendarFieldsEngine, DateAndClockFieldsMatchExtract) {
    // Moments with fractions of a second down to single ticks.
    const std::string rows =
        "WITH RECURSIVE n AS (SELECT 0 AS i FROM rdb$database UNION ALL SELECT i + 1 FROM n WHERE i < 999),"
        " m AS (SELECT 0 AS j FROM rdb$database UNION ALL SELECT j + 1 FROM m WHERE j < 19),"
        " r AS (SELECT DATEADD(MOD(i * 7919 + j * 3571, 10000) / 10.0 MILLISECOND TO"
        "   DATEADD(MOD(i * 104729 + j * 7907, 86400) SECOND TO"
        "   DATEADD(i * 300 + j * 17 DAY TO TIMESTAMP '1583-01-01 00:00:00'))) AS t FROM n CROSS JOIN m) ";
    // The quarter relies on integer division: month 3 gives 5 / 3 = 1, month 4 gives 6 / 3 = 2.
    expect_no_mismatch(rows, 20000, {
        {"dayofmonth(t) IS DISTINCT FROM EXTRACT(DAY FROM t)", "t, dayofmonth(t)"},
        {"vm_month(t) IS DISTINCT FROM EXTRACT(MONTH FROM t)", "t, vm_month(t)"},
        {"vm_quarter(t) IS DISTINCT FROM (EXTRACT(MONTH FROM t) + 2) / 3", "t, vm_quarter(t)"},
        {"vm_year(t) IS DISTINCT FROM EXTRACT(YEAR FROM t)", "t, vm_year(t)"},
        {"vm_hour(t) IS DISTINCT FROM EXTRACT(HOUR FROM t)", "t, vm_hour(t)"},
        {"vm_minute(t) IS DISTINCT FROM EXTRACT(MINUTE FROM t)", "t, vm_minute(t)"},
        {"vm_second(t) IS DISTINCT FROM TRUNC(EXTRACT(SECOND FROM t))", "t, vm_second(t)"},
        {"vm_millisecond(t) IS DISTINCT FROM EXTRACT(MILLISECOND FROM t) * 10", "t, vm_millisecond(t), EXTRACT(MILLISECOND FROM t)"},
    });
    Database& db = shared_database();
    // The result counts ticks of a ten-thousandth of a second: .6789 s is 678.9 ms, hence 6789.
    EXPECT_EQ(db.scalar("SELECT vm_millisecond(TIMESTAMP '2009-01-01 03:25:45.6789') FROM rdb$database").render(), "6789");
}
