// The value types of Firebird 4.0 and later through velmo's functions:
// CURRENT_TIMESTAMP and CURRENT_TIME (WITH TIME ZONE there) passed to every
// row that takes a moment, in the server's and in other session time zones,
// INT128, DECFLOAT and the zoned types passed for the declared ones, the
// results read back beside the engine's own values, the harness's rendering
// of the newer column types, and what the UUID moments mean when the
// session's zone differs from the server's. Firebird 3.0 has none of them.
#include "registry/registry.hpp"
#include "registry/sql_names.hpp"
#include "support/engine.hpp"
#include "support/sql_calls.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using namespace velmo;
using namespace velmo::engine;

namespace {

bool engine_has_time_zones(Database& db) {
    std::string version = db.scalar("SELECT rdb$get_context('SYSTEM', 'ENGINE_VERSION') FROM rdb$database").render();
    return version.rfind("3.", 0) != 0;
}

#define SKIP_WITHOUT_TIME_ZONES(db) \
    if (!engine_has_time_zones(db)) GTEST_SKIP() << "Firebird 3.0 has no values WITH TIME ZONE"

// Sets the session's time zone for a scope and gives the server's back.
class SessionTimeZone {
public:
    SessionTimeZone(Database& db, const std::string& zone) : db_(db) { db_.execute("SET TIME ZONE '" + zone + "'"); }
    ~SessionTimeZone() { db_.execute("SET TIME ZONE LOCAL"); }
    SessionTimeZone(const SessionTimeZone&) = delete;
    SessionTimeZone& operator=(const SessionTimeZone&) = delete;

private:
    Database& db_;
};

// Zones away from the server's whatever zone the machine is in: at least one
// of them differs from it by hours and by a fraction of an hour.
const char* const far_zones[] = {"+05:45", "-09:30", "America/Sao_Paulo"};

bool takes_a_moment(const Entry& e) {
    for (std::size_t i = 0; i < sql_arity(e); ++i)
        if (e.args[i] == Kind::Timestamp || e.args[i] == Kind::Time) return true;
    return false;
}

// The row's call with `timestamp` and `time` for its moments and the plain
// sample of every other argument.
std::string call_with(const Entry& e, const std::string& timestamp, const std::string& time) {
    std::string args;
    for (std::size_t i = 0; i < sql_arity(e); ++i) {
        if (i) args += ", ";
        args += e.args[i] == Kind::Timestamp ? timestamp : e.args[i] == Kind::Time ? time : default_sample(e.args[i]);
    }
    return sql_name(e) + "(" + args + ")";
}

}  // namespace

TEST(TimeZones, EveryMomentArgumentTakesTheSessionsWallClock) {
    // The engine hands a function taking TIMESTAMP or TIME the wall-clock
    // value of CURRENT_TIMESTAMP or CURRENT_TIME in the session's zone: the
    // answer is the one for LOCALTIMESTAMP and LOCALTIME, in every zone.
    Database& db = shared_database();
    SKIP_WITHOUT_TIME_ZONES(db);
    std::vector<const Entry*> rows;
    for (const Family* family : catalogue())
        for (const Entry& e : family->entries)
            if (takes_a_moment(e)) rows.push_back(&e);
    ASSERT_GT(rows.size(), 100u);
    for (const char* zone : {"", far_zones[0], far_zones[1], far_zones[2]}) {
        SCOPED_TRACE(*zone ? zone : "the server's zone");
        std::optional<SessionTimeZone> session;
        if (*zone) session.emplace(db, zone);
        for (const Entry* e : rows) {
            const std::string with_zone = call_with(*e, "CURRENT_TIMESTAMP", "CURRENT_TIME");
            const std::string local = call_with(*e, "LOCALTIMESTAMP", "LOCALTIME");
            try {
                Row r = db.query("SELECT " + with_zone + ", " + local + " FROM rdb$database").at(0);
                EXPECT_EQ(r[0].render(), r[1].render()) << with_zone;
            } catch (const EngineError& error) {
                ADD_FAILURE() << error.what();
            }
        }
    }
}

TEST(NewerTypes, EveryArgumentTakesThemAsTheEngineCastsThem) {
    // INT128 for INTEGER, DECFLOAT for DOUBLE PRECISION, the zoned types for
    // TIMESTAMP and TIME: each row answers as for the engine's own CAST to the
    // declared type, in a session zone that moves the zoned values.
    Database& db = shared_database();
    SKIP_WITHOUT_TIME_ZONES(db);
    SessionTimeZone session(db, "America/Sao_Paulo");
    const char* zoned_timestamp = "CAST('2009-02-28 13:45:30.1234 Europe/Berlin' AS TIMESTAMP WITH TIME ZONE)";
    const char* zoned_time = "CAST('23:45:30 +05:45' AS TIME WITH TIME ZONE)";
    std::size_t rows = 0;
    for (const Family* family : catalogue()) {
        if (std::string(family->title) == "Random numbers") continue;
        for (const Entry& e : family->entries) {
            std::string newer, declared;
            bool takes_one = false;
            for (std::size_t i = 0; i < sql_arity(e); ++i) {
                if (i) newer += ", ", declared += ", ";
                std::string value = default_sample(e.args[i]), as_declared = value;
                switch (e.args[i]) {
                    case Kind::Integer: case Kind::Smallint:
                        value = "CAST(" + value + " AS INT128)";
                        break;
                    case Kind::Double:
                        value = "CAST(" + value + " AS DECFLOAT(" + (i % 2 ? "16" : "34") + "))";
                        break;
                    case Kind::Timestamp:
                        value = zoned_timestamp, as_declared = std::string("CAST(") + zoned_timestamp + " AS TIMESTAMP)";
                        break;
                    case Kind::Time:
                        value = zoned_time, as_declared = std::string("CAST(") + zoned_time + " AS TIME)";
                        break;
                    default:
                        break;
                }
                takes_one = takes_one || value != as_declared;
                newer += value, declared += as_declared;
            }
            if (!takes_one) continue;
            ++rows;
            const std::string with_newer = sql_name(e) + "(" + newer + ")";
            try {
                Row r = db.query("SELECT " + with_newer + ", " + sql_name(e) + "(" + declared + ") FROM rdb$database").at(0);
                EXPECT_EQ(r[0].render(), r[1].render()) << with_newer;
            } catch (const EngineError& error) {
                ADD_FAILURE() << error.what();
            }
        }
    }
    EXPECT_GT(rows, 200u);
    // An INT128 beyond INTEGER never reaches a function: the engine refuses it.
    EXPECT_THROW(db.scalar("SELECT modulo(CAST('170141183460469231731687303715884105727' AS INT128), 7) FROM rdb$database"),
                 EngineError);
}

TEST(TimeZones, MomentResultsMeetValuesWithTimeZone) {
    // A timestamp result has no zone: the engine reads it in the session's
    // zone where it meets a value WITH TIME ZONE, so a day added to
    // CURRENT_TIMESTAMP is a day later in every zone (the fraction of the
    // second is dropped).
    Database& db = shared_database();
    SKIP_WITHOUT_TIME_ZONES(db);
    for (const char* zone : far_zones) {
        SCOPED_TRACE(zone);
        SessionTimeZone session(db, zone);
        Row r = db.query(
                      "SELECT CAST(DATEDIFF(MILLISECOND FROM CURRENT_TIMESTAMP TO addday(CURRENT_TIMESTAMP, 1)) AS BIGINT),"
                      " CAST(DATEDIFF(MILLISECOND FROM CURRENT_TIMESTAMP TO addhour(CURRENT_TIMESTAMP, -3)) AS BIGINT),"
                      " IIF(addday(CURRENT_TIMESTAMP, 0) > CURRENT_TIMESTAMP - 1, 1, 0)"
                      " FROM rdb$database")
                    .at(0);
        const std::int64_t day = r[0].integer, back = r[1].integer;
        EXPECT_TRUE(day > 86'399'000 && day <= 86'400'000) << day;
        EXPECT_TRUE(back > -10'801'000 && back <= -10'800'000) << back;
        EXPECT_EQ(r[2].render(), "1");
    }
}

TEST(TimeZones, HarnessShowsTheNewerTypesAsTheEngineWritesThem) {
    Database& db = shared_database();
    SKIP_WITHOUT_TIME_ZONES(db);
    SessionTimeZone session(db, "America/Sao_Paulo");
    Row r = db.query(
                  "SELECT TIMESTAMP '2024-05-01 12:34:56.7890 Europe/Berlin', TIME '23:59:59.0001 +05:45',"
                  " CAST('-170141183460469231731687303715884105728' AS INT128), CAST(12.5 AS NUMERIC(38, 3)),"
                  " CAST('1.5E-300' AS DECFLOAT(34)), CAST(0.1 AS DECFLOAT(16)), CAST(NULL AS INT128),"
                  " addday(CAST('2024-05-01 23:30:00 +05:45' AS TIMESTAMP WITH TIME ZONE), 1),"
                  " CAST(CAST('2024-05-01 23:30:00 +05:45' AS TIMESTAMP WITH TIME ZONE) AS TIMESTAMP)"
                  " FROM rdb$database")
                .at(0);
    ASSERT_EQ(r.size(), 9u);
    EXPECT_EQ(r[0].type, Type::TimestampTz);
    EXPECT_EQ(r[0].render(), "2024-05-01 12:34:56.7890 Europe/Berlin");
    EXPECT_EQ(r[1].type, Type::TimeTz);
    EXPECT_EQ(r[1].render(), "23:59:59.0001 +05:45");
    EXPECT_EQ(r[2].type, Type::Int128);
    EXPECT_EQ(r[2].render(), "-170141183460469231731687303715884105728");
    EXPECT_EQ(r[3].type, Type::Int128);
    EXPECT_EQ(r[3].render(), "12.500");
    EXPECT_EQ(r[4].type, Type::Decfloat);
    EXPECT_EQ(r[4].render(), "1.5E-300");
    EXPECT_EQ(r[5].type, Type::Decfloat);
    EXPECT_EQ(r[5].render(), "0.1");
    EXPECT_TRUE(r[6].null);
    // 23:30 at +05:45 is 14:45 in São Paulo (UTC-3): the function gets that.
    EXPECT_EQ(r[7].type, Type::Timestamp);
    EXPECT_EQ(r[7].render(), "2024-05-02 14:45:00.0000");
    EXPECT_EQ(r[8].render(), "2024-05-01 14:45:00.0000");
}

TEST(TimeZones, UuidMomentsAreTheServersLocalTimeInAnySessionZone) {
    // uuid1timestamp breaks a UUID's UTC clock reading down in the server
    // process's local time: the session's SET TIME ZONE does not move it.
    Database& db = shared_database();
    SKIP_WITHOUT_TIME_ZONES(db);
    const std::string server_zone =
        db.scalar("SELECT rdb$get_context('SYSTEM', 'SESSION_TIMEZONE') FROM rdb$database").render();
    // The server's wall clock as a user reads it off CURRENT_TIMESTAMP: its
    // text in the server's zone without the zone's name (a CAST to TIMESTAMP
    // would convert to the session's zone).
    const std::string server_clock = "CAST(SUBSTRING(CAST(CURRENT_TIMESTAMP AT TIME ZONE '" + server_zone +
                                     "' AS VARCHAR(80)) FROM 1 FOR 24) AS TIMESTAMP)";
    for (const char* zone : far_zones) {
        SCOPED_TRACE(zone);
        SessionTimeZone session(db, zone);
        for (const char* moment : {"uuid1timestamp(uuid1mac())", "uuid1comprtimestamp(uuid1randcompr())"}) {
            Row r = db.query("SELECT DATEDIFF(SECOND FROM DATEADD(-EXTRACT(MILLISECOND FROM " + server_clock +
                             ") MILLISECOND TO " + server_clock + ") TO " + moment +
                             "), DATEDIFF(MINUTE FROM LOCALTIMESTAMP TO " + moment + "), DATEDIFF(MINUTE FROM"
                             " LOCALTIMESTAMP TO " + server_clock + ") FROM rdb$database")
                        .at(0);
            EXPECT_TRUE(r[0].render() == "0" || r[0].render() == "1") << moment << " is " << r[0].render()
                                                                       << " s from the server's local time";
            // As far from the session's wall clock as the server's zone is.
            EXPECT_NEAR(static_cast<double>(r[1].integer), static_cast<double>(r[2].integer), 1) << moment;
        }
    }
}
