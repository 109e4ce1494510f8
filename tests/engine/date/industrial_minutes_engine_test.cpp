// Industrial minutes against DATEDIFF(SECOND), with working-time bounds
// applied by the engine's own DATEADD.
#include "support/sweeps.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace velmo::engine;

namespace {

// Industrial minutes of the BIGINT seconds expression: clock minutes
// rounded half up, then the integer nearest to 5/3 of them.
std::string industrial(const std::string& seconds) {
    return "(((ABS(" + seconds + ") + 30) / 60) * 10 + 3) / 6";
}

// Pairs of moments up to three days apart in either order, at every
// second of the day over the rows, with working-time bounds and flags.
std::string pairs() {
    return rows("DATEADD(MOD(i * 7919 + j * 3571, 86400) SECOND TO DATEADD(i * 3 + j DAY TO"
                " TIMESTAMP '2008-12-01 00:00:00')) AS a,"
                " MOD(i * 104729 + j * 7, 518401) - 259200 AS span,"
                " MOD(i * 31 + j, 1440) AS t1, MOD(i * 17 + j * 5, 1440) AS t2,"
                " MOD(i, 3) AS f1, MOD(i / 3 + j, 3) AS f2", 3) +
           ", p AS (SELECT a, DATEADD(span SECOND TO a) AS b, t1, t2, f1, f2,"
           " DATEADD(t1 MINUTE TO TIME '00:00:00') AS bound1, DATEADD(t2 MINUTE TO TIME '00:00:00') AS bound2"
           " FROM r),"
           " q AS (SELECT p.*, MINVALUE(a, b) AS e, MAXVALUE(a, b) AS l FROM p),"
           " w AS (SELECT q.*, CASE WHEN f1 = 1 AND EXTRACT(HOUR FROM e) * 60 + EXTRACT(MINUTE FROM e) < t1"
           "   THEN DATEADD(t1 - EXTRACT(HOUR FROM e) * 60 - EXTRACT(MINUTE FROM e) MINUTE TO e) ELSE e END AS e2,"
           " CASE WHEN f2 = 1 AND EXTRACT(HOUR FROM l) * 60 + EXTRACT(MINUTE FROM l) > t2"
           "   THEN DATEADD(t2 - EXTRACT(HOUR FROM l) * 60 - EXTRACT(MINUTE FROM l) MINUTE TO l) ELSE l END AS l2"
           " FROM q) ";
}

}  // namespace

TEST(DateIndustrialEngine, SpansAgainstDatediff) {
    Database& db = shared_database();
    const std::string cte = pairs();
    EXPECT_EQ(expect_same_in(db, cte, "w", "indminutesbetween(a, b)", industrial("DATEDIFF(SECOND FROM a TO b)"),
                             "1 = 1", false),
              3000);
    expect_same_in(db, cte, "w", "indminutesbetweenthr(a, b, bound1, f1, bound2, f2)",
                   industrial("DATEDIFF(SECOND FROM e2 TO l2)"), "1 = 1", false);
    expect_same_in(db, cte, "w",
                   "indminutesbetweenthrib(b, a, CAST('1900-01-01 ' || bound1 AS TIMESTAMP), f1,"
                   " CAST('2100-06-30 ' || bound2 AS TIMESTAMP), f2)",
                   industrial("DATEDIFF(SECOND FROM e2 TO l2)"), "1 = 1", false);
    // NULL bounds are midnight, NULL flags off.
    expect_same_in(db, cte, "w", "indminutesbetweenthr(a, b, NULL, f1, NULL, NULL)",
                   industrial("DATEDIFF(SECOND FROM e TO l)"), "1 = 1", false);
    expect_same_in(db, cte, "w", "indminutesbetweenthr(a, b, NULL, NULL, NULL, 1)",
                   industrial("DATEDIFF(SECOND FROM e TO DATEADD(-EXTRACT(HOUR FROM l) * 60 - EXTRACT(MINUTE FROM l)"
                              " MINUTE TO l))"),
                   "1 = 1", false);
    expect_renderings({
        {"indminutesbetween(TIMESTAMP '2009-03-05 08:00:00', TIMESTAMP '2009-03-05 08:45:00')", "75"},
        {"indminutesbetweenthr(TIMESTAMP '2009-03-05 07:30:00', TIMESTAMP '2009-03-06 18:15:00',"
         " TIME '08:00:00', 1, TIME '17:00:00', 1)", "3300"},
        {"indminutesbetweenthr(TIMESTAMP '2009-03-05 18:00:00', TIMESTAMP '2009-03-05 19:00:00',"
         " NULL, NULL, TIME '17:00:00', 1)", "100"},
        {"indminutesbetween(TIMESTAMP '0001-01-01 00:00:00', TIMESTAMP '9999-12-31 00:00:00')", "<null>"},
        {"indminutesbetween(NULL, TIMESTAMP '2009-03-05 08:45:00')", "<null>"},
    });
}
