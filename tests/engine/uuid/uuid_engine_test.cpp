// The UUID functions through the engine: every generator row by row, the
// forms beside the engine's own UUID functions, and the timestamp beside
// CURRENT_TIMESTAMP.
#include "support/sweeps.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace velmo::engine;

namespace {

struct Generator {
    const char* name;
    bool compressed;
    const char* version;  // uuidversion of the text form
};
const Generator generators[] = {
    {"uuid1mac", false, "V1a"}, {"uuid1maccompr", true, "V1a"}, {"uuid1rand", false, "V1b"},
    {"uuid1randcompr", true, "V1b"}, {"uuid4", false, "V4"}, {"uuid4compr", true, "V4"},
};

// The text form of a generator's value `v` as SQL.
std::string text_form(const Generator& g, const std::string& v) {
    return g.compressed ? "expanduuidcompr(" + v + ")" : v;
}

// eth0's address as "xx:xx:…", empty when the machine has none.
std::string hardware_address() {
    std::ifstream in("/sys/class/net/eth0/address");
    std::string line;
    std::getline(in, line);
    return line;
}

}  // namespace

TEST(UuidEngine, GeneratorsGiveDistinctValuesRowByRow) {
    Database& db = shared_database();
    for (const Generator& g : generators) {
        SCOPED_TRACE(g.name);
        std::string cte = rows(std::string(g.name) + "() AS v", 5);
        Row r = db.query(cte + "SELECT COUNT(*), COUNT(DISTINCT v), MIN(CHAR_LENGTH(v)), MAX(CHAR_LENGTH(v)),"
                               " COUNT(DISTINCT uuidversion(" + text_form(g, "v") + ")), MIN(uuidversion(" +
                         text_form(g, "v") + ")) FROM r")
                    .at(0);
        std::string length = g.compressed ? "22" : "36";
        EXPECT_EQ(r[0].render() + " " + r[1].render() + " " + r[2].render() + " " + r[3].render(),
                  "5000 5000 " + length + " " + length);
        EXPECT_EQ(r[4].render() + " " + r[5].render(), std::string("1 ") + g.version);
    }
}

TEST(UuidEngine, TextFormsAreWhatTheEngineReadsAsUuids) {
    Database& db = shared_database();
    // A column of a CTE is evaluated again wherever it is used, so the
    // values are kept in a table first.
    db.execute("RECREATE TABLE uuid_forms (v VARCHAR(36) CHARACTER SET ISO8859_1)");
    auto fill = [&](const std::string& value) {
        db.execute("DELETE FROM uuid_forms");
        db.execute("INSERT INTO uuid_forms (v) " + rows(value + " AS v", 2) + "SELECT v FROM r");
    };
    auto expect_same_rows = [&](const std::string& ours, const std::string& theirs) {
        EXPECT_EQ(expect_same_in(db, "", "uuid_forms", ours, theirs, "1 = 1", true), 2000);
    };
    for (const Generator& g : generators) {
        SCOPED_TRACE(g.name);
        fill(text_form(g, std::string(g.name) + "()"));
        // The engine's own parser and printer agree with ours.
        expect_same_rows("UUID_TO_CHAR(CHAR_TO_UUID(v))", "UPPER(v)");
        expect_same_rows("expanduuidcompr(compressuuid(v))", "v");
        expect_same_rows("expanduuidcompr(compressuuid(UPPER(v)))", "v");
    }
    // The engine's UUIDs (upper case) compress and come back in lower case.
    fill("UUID_TO_CHAR(GEN_UUID())");
    expect_same_rows("expanduuidcompr(compressuuid(v))", "LOWER(v)");
}

TEST(UuidEngine, HardwareAddressesAndVersions) {
    std::string address = hardware_address();
    if (address.empty()) {
        expect_renderings({{"uuid1macmac(uuid1mac())", "<null>"}, {"uuid1maccomprmac(uuid1maccompr())", "<null>"}});
    } else {
        expect_renderings({{"uuid1macmac(uuid1mac())", address}, {"uuid1maccomprmac(uuid1maccompr())", address}});
    }
    expect_renderings({
        {"uuid1macmac(uuid1rand())", "<null>"},
        {"uuid1maccomprmac(uuid1randcompr())", "<null>"},
        {"uuid1macmac(uuid4())", "<null>"},
        {"uuid1maccomprmac(uuid4compr())", "<null>"},
        {"uuid1timestamp(uuid4())", "<null>"},
        {"uuid1comprtimestamp(uuid4compr())", "<null>"},
        {"compressuuid('hello')", "Input no RFC4122 UUID"},
        {"expanduuidcompr('hello')", "Input no compressed UUID"},
        {"compressuuid('00000000-0000-0000-0000-000000000000')", "!!!!!!!!!!!!!!!!!!!!!!"},
        {"expanduuidcompr('1zzzzzzzzzzzzzzzzzzzzz')", "ffffffff-ffff-ffff-ffff-ffffffffffff"},
        {"uuidversion('6ba7b810-9dad-11d1-80b4-80c04fd430c8')", "V1b"},
    });
}

TEST(UuidEngine, TimestampIsTheEnginesCurrentTimeToTheSecond) {
    Database& db = shared_database();
    // CURRENT_TIMESTAMP is taken when the statement starts, the UUID a little
    // later: the same second, or the next one if a second began in between.
    const char* readers[][2] = {
        {"uuid1timestamp", "uuid1mac()"}, {"uuid1timestamp", "uuid1rand()"},
        {"uuid1comprtimestamp", "uuid1maccompr()"}, {"uuid1comprtimestamp", "uuid1randcompr()"},
    };
    for (const auto& reader : readers) {
        std::string moment = std::string(reader[0]) + "(" + reader[1] + ")";
        Row r = db.query("SELECT EXTRACT(MILLISECOND FROM " + moment + "), DATEDIFF(SECOND FROM"
                         " DATEADD(-EXTRACT(MILLISECOND FROM CURRENT_TIMESTAMP) MILLISECOND TO CURRENT_TIMESTAMP) TO " +
                         moment + ") FROM rdb$database")
                    .at(0);
        EXPECT_EQ(r[0].render(), "0.0") << moment;
        EXPECT_TRUE(r[1].render() == "0" || r[1].render() == "1") << moment << " is " << r[1].render() << " s away";
    }
}

namespace {

// The version 1 generators of both editions as SQL columns, in text form:
// four of the UDF library, then the same four of the UDR package.
const char* const both_editions_v1 =
    "uuid1mac(), expanduuidcompr(uuid1maccompr()), uuid1rand(), expanduuidcompr(uuid1randcompr()), "
    "VELMO.UUID1MAC(), VELMO.EXPANDUUIDCOMPR(VELMO.UUID1MACCOMPR()), VELMO.UUID1RAND(), "
    "VELMO.EXPANDUUIDCOMPR(VELMO.UUID1RANDCOMPR())";

std::string sh_quote(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

}  // namespace

// The server's trouble case on the embedded engine: a uuid.state in the
// engine's TMP that belongs to another user. Several isql-fb processes, each
// with both editions loaded (two copies of the generator in one process),
// some running throughout and some started and stopped meanwhile, make
// version 1 UUIDs side by side: none repeats, and each copy of the generator
// keeps one clock sequence that no other holds.
TEST(UuidEngine, NoRepeatAcrossProcessesAndEditionsBesideAForeignStateFile) {
    if (edition() != Edition::Udf) GTEST_SKIP() << "calls both editions itself; runs in the UDF shard";
    if (geteuid() != 0) GTEST_SKIP() << "needs root to plant another user's file";
    namespace fs = std::filesystem;
    const std::string work = scratch_dir() + "/uuid_processes";
    std::error_code ignored;
    fs::remove_all(work, ignored);
    fs::create_directories(work + "/tmp");
    const std::string planted = work + "/tmp/uuid.state";
    const std::string planted_bytes("\x10\x32\x54\x76\x98\xba\xdc\x0e\x01\x02\x03\x04\x05\x06\x34\x12", 16);
    std::ofstream(planted, std::ios::binary) << planted_bytes;
    ASSERT_EQ(chown(planted.c_str(), 65534, 65534), 0);

    // One database with both editions declared, copied for every process.
    const std::string db = work + "/both.fdb";
    std::string setup = "echo " + sh_quote("CREATE DATABASE '" + db + "' USER 'SYSDBA';") + " | isql-fb -q -b" +
                        " && isql-fb -q -b -user SYSDBA -i " + sh_quote(generated_sql_dir() + "/velmo.sql") + " " +
                        sh_quote(db) + " && isql-fb -q -b -user SYSDBA -i " +
                        sh_quote(generated_sql_dir() + "/velmo_udr.sql") + " " + sh_quote(db);
    ASSERT_EQ(std::system(setup.c_str()), 0) << setup;

    struct Run { std::string name; int rows; };
    std::vector<Run> long_runs, short_runs;
    for (int i = 0; i < 3; ++i) long_runs.push_back({"long" + std::to_string(i), 3000});
    for (int i = 0; i < 4; ++i) short_runs.push_back({"short" + std::to_string(i), 300});
    auto isql = [&](const Run& r) {
        std::string copy = work + "/" + r.name + ".fdb";
        fs::copy_file(db, copy);
        std::string sql = "SET HEADING OFF; WITH RECURSIVE d(n) AS (SELECT 0 FROM rdb$database UNION ALL SELECT n + 1 "
                          "FROM d WHERE n < 9) SELECT " + std::string(both_editions_v1) +
                          " FROM d a, d b, d c, d e ROWS " + std::to_string(r.rows) + ";";
        return "echo " + sh_quote(sql) + " | TMP=" + sh_quote(work + "/tmp") + " isql-fb -q -b -user SYSDBA " +
               sh_quote(copy) + " > " + sh_quote(work + "/" + r.name + ".out") + " 2>&1";
    };
    // The short runs come and go one after another while the long ones run.
    std::string command = "(";
    for (const Run& r : short_runs) command += "sleep 0.3; " + isql(r) + "; ";
    command += ") & ";
    for (const Run& r : long_runs) command += isql(r) + " & ";
    command += "wait";
    ASSERT_EQ(std::system(("bash -c " + sh_quote(command)).c_str()), 0);

    const std::regex uuid_text("[0-9a-f]{8}-[0-9a-f]{4}-1[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    std::set<std::string> seen;
    std::size_t made = 0, expected = 0;
    // The clock sequences seen per copy of the generator (process, edition),
    // and which copy first showed each hardware-node sequence.
    std::map<std::string, std::set<std::string>> sequences_of;
    std::map<std::string, std::string> holder_of;
    std::vector<Run> runs = long_runs;
    runs.insert(runs.end(), short_runs.begin(), short_runs.end());
    for (const Run& r : runs) {
        std::ifstream in(work + "/" + r.name + ".out");
        std::string line;
        int rows = 0;
        while (std::getline(in, line)) {
            std::vector<std::string> uuids;
            for (std::sregex_iterator it(line.begin(), line.end(), uuid_text), end; it != end; ++it)
                uuids.push_back(it->str());
            if (uuids.empty()) continue;
            ASSERT_EQ(uuids.size(), 8u) << r.name << ": " << line;
            ++rows;
            for (std::size_t i = 0; i < uuids.size(); ++i) {
                ++made;
                EXPECT_TRUE(seen.insert(uuids[i]).second) << "made twice: " << uuids[i] << " (" << r.name << ")";
                std::string copy = r.name + (i < 4 ? " udf" : " udr");
                std::string sequence = uuids[i].substr(19, 4);
                sequences_of[copy].insert(sequence);
                if (i % 4 < 2) {  // hardware node: the one every process shares
                    auto [at, fresh] = holder_of.emplace(sequence, copy);
                    EXPECT_TRUE(fresh || at->second == copy) << "sequence " << sequence << " of " << copy
                                                             << " and " << at->second;
                }
            }
        }
        EXPECT_EQ(rows, r.rows) << r.name << ": " << read_file(work + "/" + r.name + ".out").substr(0, 2000);
        expected += static_cast<std::size_t>(r.rows) * 8;
    }
    EXPECT_EQ(made, expected);
    EXPECT_EQ(sequences_of.size(), runs.size() * 2);
    for (const auto& [copy, sequences] : sequences_of) EXPECT_EQ(sequences.size(), 1u) << copy;
    // The foreign file is left as it was; the user's own file took its place.
    EXPECT_EQ(read_file(planted), planted_bytes);
    struct stat info;
    ASSERT_EQ(stat(planted.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 65534u);
    EXPECT_EQ(fs::file_size(work + "/tmp/velmo-uuid-0/uuid.state"), 16u);
}
