// The null-substitution functions against COALESCE and IIF, with test
// arguments of every type a user passes, and in a UTF8 database.
#include "support/sweeps.hpp"

#include <gtest/gtest.h>

using namespace velmo::engine;

namespace {

// Rows where x, y and each test argument are NULL in different patterns.
const std::string CTE = rows(
    "IIF(MOD(i, 3) = 0, NULL, 'x' || i) AS x, IIF(MOD(i, 5) = 0, NULL, 'y' || i) AS y,"
    " IIF(MOD(i, 3) = 0, NULL, i) AS xi, IIF(MOD(i, 5) = 0, NULL, -i) AS yi,"
    " IIF(MOD(i, 3) = 0, NULL, i / 4e0) AS xd, IIF(MOD(i, 5) = 0, NULL, -i / 8e0) AS yd,"
    " MOD(i, 7) = 0 AS t_null, i, j", 2);

// Test arguments of each type, NULL in the rows where t_null holds.
const char* const TESTS[] = {
    "IIF(t_null, NULL, i)",
    "IIF(t_null, NULL, CAST(i AS BIGINT) * 10000000000)",
    "IIF(t_null, NULL, i / 3e0)",
    "IIF(t_null, NULL, CAST(i AS NUMERIC(18, 4)) / 7)",
    "IIF(t_null, NULL, 't' || i)",
    "IIF(t_null, NULL, '')",
    "IIF(t_null, NULL, DATEADD(i DAY TO DATE '2009-01-01'))",
    "IIF(t_null, NULL, DATEADD(i MINUTE TO TIMESTAMP '2009-01-01 00:00:00'))",
    "IIF(t_null, NULL, DATEADD(i SECOND TO TIME '00:00:00'))",
    "IIF(t_null, NULL, i > 500)",
    "IIF(t_null, NULL, CAST('blob ' || i AS BLOB SUB_TYPE TEXT))",
    "IIF(t_null, NULL, GEN_UUID())",  // 16 binary bytes, zeros among them
};

}  // namespace

// Where i is a multiple of 15 both x and y are NULL, so the last COALESCE argument shows the
// fallback: an empty text or 0. At i = 3 only x is NULL and snvl gives 'y3'; at i = 5 only y is,
// and it gives 'x5'.
TEST(CondNullSubstitutionEngine, FirstPresentArgumentIsCoalesce) {
    expect_same(CTE, "snvl(x, y)", "COALESCE(x, y, '')");
    expect_same(CTE, "invl(xi, yi)", "COALESCE(xi, yi, 0)");
    expect_same(CTE, "dnvl(xd, yd)", "COALESCE(xd, yd, 0e0)");
    // An empty text counts as present: in the rows with j = 0 it is the answer even where y holds
    // a text.
    expect_same(CTE, "snvl(IIF(j = 0, '', x), y)", "COALESCE(IIF(j = 0, '', x), y, '')");
}

TEST(CondNullSubstitutionEngine, TestArgumentOfEveryTypeChooses) {
    for (const char* t : TESTS) {
        SCOPED_TRACE(t);
        // An engine error ends the comparisons for this test argument only; the loop goes on with
        // the next type.
        try {
            std::string test = t;
            // Only whether the test argument is NULL matters, and a NULL in the chosen argument
            // does not fall through to the other one. At i = 35 the test and y are NULL, so the
            // answer is '' although x is 'x35'; at i = 3 it is '' although y is 'y3'.
            expect_same(CTE, "snvl2(" + test + ", x, y)", "IIF(t_null, COALESCE(y, ''), COALESCE(x, ''))");
            expect_same(CTE, "invl2(" + test + ", xi, yi)", "IIF(t_null, COALESCE(yi, 0), COALESCE(xi, 0))");
            expect_same(CTE, "dnvl2(" + test + ", xd, yd)", "IIF(t_null, COALESCE(yd, 0e0), COALESCE(xd, 0e0))");
        } catch (const EngineError& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

TEST(CondNullSubstitutionEngine, NeverNull) {
    // IS NULL and CHAR_LENGTH tell an empty text from NULL.
    expect_renderings({
        {"snvl(NULL, NULL) IS NULL", "false"}, {"CHAR_LENGTH(snvl(NULL, NULL))", "0"}, {"snvl('', 'x')", ""},
        {"invl(NULL, NULL)", "0"}, {"dnvl(NULL, NULL)", "0"}, {"snvl2(5, NULL, 'b') IS NULL", "false"},
        {"snvl2(NULL, 'a', 'b')", "b"}, {"invl2(NULL, 1, NULL)", "0"}, {"dnvl2('x', 2.5, 9.0)", "2.5"},
        {"invl(NULL, 7)", "7"}, {"dnvl2(NULL, NULL, NULL)", "0"},
    });
}

TEST(CondNullSubstitutionEngine, TestArgumentTakesAnyTextOfAUtf8Database) {
    // Text outside Latin-1 reaches the test argument untransliterated.
    Database db = Database::create(scratch_dir() + "/null_substitution_utf8.fdb", "UTF8", "UTF8");
    db.run_script(read_file(generated_sql_dir() + "/velmo_cond.sql"));
    db.execute("CREATE TABLE names (id INTEGER, name VARCHAR(20))");
    // VARCHAR(20) counts characters, not bytes: these six letters take 12 bytes of UTF-8.
    db.execute("INSERT INTO names VALUES (1, '\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0')");  // Москва
    db.execute("INSERT INTO names VALUES (2, '\xE6\x9D\xB1\xE4\xBA\xAC')");  // 東京
    db.execute("INSERT INTO names VALUES (3, NULL)");
    std::vector<Row> rows = db.query("SELECT snvl2(name, 'named', 'anonymous'), invl2(name, id, -id),"
                                     " dnvl2(name, 1.5, 2.5) FROM names ORDER BY id");
    // An ASSERT, since the loop below reads rows[0] to rows[2] and must not run on a shorter
    // result.
    ASSERT_EQ(rows.size(), 3u);
    const char* expected[3][3] = {{"named", "1", "1.5"}, {"named", "2", "1.5"}, {"anonymous", "-3", "2.5"}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(rows[r][c].render(), expected[r][c]) << r << "," << c;
}
