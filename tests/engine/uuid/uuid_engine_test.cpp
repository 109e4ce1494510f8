// The UUID functions through the engine: every generator row by row, the
// forms beside the engine's own UUID functions, and the timestamp beside
// CURRENT_TIMESTAMP.
#include "support/sweeps.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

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
