// Moments as numbers of days against the engine's own day and second counts,
// on every day from 1583 (day numbers below zero) to 2400.
#include "day_sweep.hpp"
#include "support/sweeps.hpp"

#include <gtest/gtest.h>

using namespace velmo::engine;

// Day 0 is 17 November 1858, so earlier dates have negative day numbers, yet secs always counts
// forward from midnight: 18:00 on the day before is -1 + 0.75 = -0.25.
TEST(DateNumericFormsEngine, EveryDayAsANumberAndBack) {
    const char* columns =
        ", DATEDIFF(DAY FROM DATE '1858-11-17' TO CAST(t AS DATE)) AS days"
        ", DATEDIFF(SECOND FROM CAST(CAST(t AS DATE) AS TIMESTAMP) TO t) AS secs";
    // Seconds as a part of the day, the way the engine's ticks divide.
    const std::string fraction = "(secs * 10000) / 864000000e0";
    // The doubles of the first two checks are compared exactly, so fraction must keep its order of
    // operations. This number divides differently and may differ in the last bits; reading it back
    // still has to hit t, as such errors are far smaller than a tick of 0.0001 seconds.
    const std::string number = "(CAST(days AS DOUBLE PRECISION) + secs / 86400e0)";
    expect_no_mismatch(every_day(columns), DAYS_1583_TO_2400, {
        {"datetodouble(t) IS DISTINCT FROM CAST(days AS DOUBLE PRECISION) + " + fraction, "t, datetodouble(t)"},
        {"timetodouble(t) IS DISTINCT FROM " + fraction, "t, timetodouble(t)"},
        {"doubletodate(" + number + ") IS DISTINCT FROM t", "t, doubletodate(" + number + ")"},
        {"doubletotime(" + number + ") IS DISTINCT FROM DATEADD(secs SECOND TO TIMESTAMP '1858-11-17 00:00:00')",
         "t, doubletotime(" + number + ")"},
    });
}

TEST(DateNumericFormsEngine, FractionsOfASecondAndTheEdges) {
    // 15020.99999999999 is less than a microsecond short of midnight, so it rounds up and carries
    // into the next day. -678576 and 2973484 are the first whole days outside the years 1 to 9999.
    // 1e300 has no fractional part, hence midnight.
    expect_renderings({
        {"datetodouble(TIMESTAMP '1900-01-01 12:00:00')", "15020.5"},
        {"doubletodate(datetodouble(TIMESTAMP '2009-03-05 10:11:12.3456'))", "2009-03-05 10:11:12.3456"},
        {"doubletodate(datetodouble(TIMESTAMP '0001-01-01 00:00:00.0001'))", "0001-01-01 00:00:00.0001"},
        {"doubletodate(datetodouble(TIMESTAMP '9999-12-31 23:59:59.9999'))", "9999-12-31 23:59:59.9999"},
        {"doubletotime(timetodouble(TIMESTAMP '1600-06-01 23:59:59.9999'))", "1858-11-17 23:59:59.9999"},
        {"doubletodate(-0.25)", "1858-11-16 18:00:00.0000"},
        {"doubletotime(-0.25)", "1858-11-17 18:00:00.0000"},
        {"doubletodate(15020.99999999999)", "1900-01-02 00:00:00.0000"},
        {"doubletodate(-678576)", "<null>"},
        {"doubletodate(2973484)", "<null>"},
        {"doubletodate(1e300)", "<null>"},
        {"doubletotime(1e300)", "1858-11-17 00:00:00.0000"},
        {"doubletodate(NULL)", "<null>"},
    });
}
