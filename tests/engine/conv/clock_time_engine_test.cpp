// Decimal and industrial time through the engine: every second and every
// minute of the day, against the engine's EXTRACT and DATEADD.
#include "support/sweeps.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace velmo::engine;

namespace {

// Every second of the day (s = 0 ... 86399) as a timestamp t on a day that
// moves with it, so the date part plainly plays no role.
const std::string SECONDS = rows(
    "i * 87 + j AS s, DATEADD(SECOND, i * 87 + j, DATEADD(DAY, j * 1000 - 40000, TIMESTAMP '2009-02-28 00:00:00')) AS t",
    87);
const std::string IN_THE_DAY = "s < 86400";

}  // namespace

TEST(ConvClockTimeEngine, DecimalTimeOfEverySecondComesBack) {
    EXPECT_EQ(expect_same_in(shared_database(), SECONDS, "r", "time2dectime(t)", "s * 10000 / 864000000e0 * 24",
                             IN_THE_DAY, false),
              86400);
    expect_same_in(shared_database(), SECONDS, "r", "dectime2time(time2dectime(t))", "CAST(t AS TIME)", IN_THE_DAY,
                   false);
}

TEST(ConvClockTimeEngine, IndustrialTimeOfEveryMinuteComesBack) {
    // Hundredths of an hour: the minute, rounded by the seconds, times 5 / 3
    // rounded down (integer division).
    const std::string hundredths =
        "(EXTRACT(HOUR FROM t) * 100 + (EXTRACT(MINUTE FROM t) + IIF(EXTRACT(SECOND FROM t) >= 30, 1, 0)) * 5 / 3)";
    EXPECT_EQ(expect_same_in(shared_database(), SECONDS, "r", "time2indtime(t)", hundredths + " / 100e0", IN_THE_DAY,
                             false),
              86400);
    EXPECT_EQ(expect_same_in(shared_database(), SECONDS, "r", "indtime2time(time2indtime(t))", "CAST(t AS TIME)",
                             "s < 86400 AND MOD(s, 60) = 0", false),
              1440);
    // Any other second goes to the nearest minute; 23:59:30 and later to NULL.
    expect_same_in(shared_database(), SECONDS, "r", "indtime2time(time2indtime(t))",
                   "IIF(s >= 86370, NULL, DATEADD(MINUTE, (s + 30) / 60, TIME '00:00:00'))", IN_THE_DAY, false);
}

TEST(ConvClockTimeEngine, DocumentedCasesAndHoursOutsideTheDay) {
    expect_renderings({
        {"time2indtime(TIMESTAMP '2009-02-28 10:30:00')", "10.5"},
        {"time2indtime(TIMESTAMP '2009-02-28 10:59:30')", "11"},
        {"time2indtime(TIMESTAMP '2009-02-28 23:59:45')", "24"},
        {"indtime2time(10.51)", "10:31:00.0000"}, {"indtime2time(10.99999)", "11:00:00.0000"},
        {"dectime2time(0.01)", "00:00:36.0000"}, {"dectime2time(10.99999)", "11:00:00.0000"},
        {"time2dectime(TIMESTAMP '1858-11-17 00:00:01')", "0.00027777777777777778"},
        {"dectime2time(-0.01)", "<null>"}, {"indtime2time(-0.01)", "<null>"},
        {"dectime2time(24)", "<null>"}, {"indtime2time(24)", "<null>"},
        {"dectime2time(23.99999)", "<null>"}, {"indtime2time(23.995)", "<null>"},
        {"dectime2time(1e300)", "<null>"}, {"indtime2time(-1e300)", "<null>"},
        {"dectime2time(NULL)", "<null>"}, {"time2indtime(NULL)", "<null>"},
    });
}
