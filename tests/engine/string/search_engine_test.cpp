// Search, count, comparison, replace and words through the engine, against
// POSITION, REPLACE, CHAR_LENGTH and OCTETS comparison over many random texts.
#include "engine/string/random_texts.hpp"

#include <gtest/gtest.h>

using namespace velmo::engine;

namespace {

// Few distinct bytes, Latin-1 ones among them, so that matches are common.
Database& search_texts() {
    static Database& db = [] () -> Database& {
        Database& d = shared_database();
        fill_random_texts(d, "search_texts", 3000, "ab\xE4\xC4 ", 23);
        return d;
    }();
    return db;
}

}  // namespace

TEST(StringSearchEngine, PositionsAndCountsMatchPositionAndReplace) {
    Database& db = search_texts();
    const std::string pos = "POSITION(p IN t)";
    expect_same_rows(db, "search_texts", "strpos(p, t)", pos);
    expect_same_rows(db, "search_texts", "substr(t, p)", pos + " - 1");
    expect_same_rows(db, "search_texts", "strsub(p, t)", pos + " - 1");
    expect_same_rows(db, "search_texts", "substrnull(t, p)", "NULLIF(" + pos + ", 0) - 1");
    expect_same_rows(db, "search_texts", "strsubnull(p, t)", "NULLIF(" + pos + ", 0) - 1");
    // REPLACE removes exactly the non-overlapping matches.
    const std::string count = "IIF(CHAR_LENGTH(t) = 0 OR CHAR_LENGTH(p) = 0, NULL, (CHAR_LENGTH(t) - CHAR_LENGTH(REPLACE(t, p, ''))) / CHAR_LENGTH(p))";
    expect_same_rows(db, "search_texts", "stringcount(t, p)", count);
    expect_same_rows(db, "search_texts", "r_stringcount(p, t)", count);
}

TEST(StringSearchEngine, ComparisonsMatchOctetOrder) {
    Database& db = search_texts();
    // OCTETS compares bytes as unsigned values and pads with NUL, which no
    // text holds, so a prefix sorts first.
    const std::string a = "CAST(t AS VARCHAR(40) CHARACTER SET OCTETS)", b = "CAST(p AS VARCHAR(40) CHARACTER SET OCTETS)";
    expect_same_rows(db, "search_texts", "r_strcmp(t, p)", "IIF(" + a + " < " + b + ", -1, IIF(" + a + " = " + b + ", 0, 1))");
    expect_same_rows(db, "search_texts", "equalstring(t, p)", "IIF(" + a + " = " + b + ", 1, 0)");
    expect_same_rows(db, "search_texts", "equalstring(t, t)", "1");
}

TEST(StringSearchEngine, ReplaceMatchesReplace) {
    Database& db = search_texts();
    // The engine also gives the text unchanged for an empty pattern.
    expect_same_rows(db, "search_texts", "vm_replace(t, p, r)", "REPLACE(t, p, r)");
    // replacestring gives the empty text for an empty pattern instead.
    const std::string wide = " AS VARCHAR(200))";
    expect_same_rows(db, "search_texts", "replacestring(t, p, r, 1, 0)",
                     "IIF(CHAR_LENGTH(p) = 0, '', CAST(REPLACE(t, p, r)" + wide + ")");
    // Ignoring case: the matches are those in the upper-cased text.
    expect_same_rows(db, "search_texts", "vm_upper(replacestring(t, p, r, 1, 1))",
                     "IIF(CHAR_LENGTH(p) = 0, '', vm_upper(CAST(REPLACE(vm_upper(t), vm_upper(p), r)" + wide + "))");
    expect_same_rows(db, "search_texts", "CHAR_LENGTH(vm_replace(t, p, r))",
                     "CHAR_LENGTH(t) + COALESCE(stringcount(t, p), 0) * (CHAR_LENGTH(r) - CHAR_LENGTH(p))");
}

TEST(StringSearchEngine, LongTextsAreCutAtTheBlock) {
    // The short package refuses texts this long instead (TextCapacityEngine).
    if (longest_text_result() < velmo::MAX_TEXT) GTEST_SKIP();
    Database& db = shared_database();
    // A result of more than 32765 characters cannot travel to the client as
    // a column (the engine's VARCHAR limit), so it is measured in SQL.
    Row row = db.query(
        "SELECT CHAR_LENGTH(x), CHAR_LENGTH(g), SUBSTRING(g FROM 1 FOR 4), SUBSTRING(g FROM 32764),"
        " vm_replace(x, '', 'q') = x, CHAR_LENGTH(replacestring(x, 'A', 'xy', 0, 1)), strpos('ab', x),"
        " stringcount(x, 'aa'), vm_upper(x) = UPPER(x)"
        " FROM (SELECT x, vm_replace(x, 'a', 'bc') AS g FROM (SELECT LPAD('b', 32765, 'a') AS x FROM rdb$database))")[0];
    EXPECT_EQ(row[0].integer, 32765);
    EXPECT_EQ(row[1].integer, 32765);
    EXPECT_EQ(row[2].text, "bcbc");
    EXPECT_EQ(row[3].text, "cb");  // ends on the b of a cut pair
    EXPECT_EQ(row[4].render(), "true");
    EXPECT_EQ(row[5].integer, 32765);
    EXPECT_EQ(row[6].integer, 32764);
    EXPECT_EQ(row[7].integer, 16382);
    EXPECT_EQ(row[8].render(), "true");
}

TEST(StringSearchEngine, WordsAndItemsKeepLatin1Bytes) {
    Database& db = shared_database();
    auto text = [&](const std::string& sql) { return db.scalar("SELECT " + sql + " FROM rdb$database").render(); };
    const std::string list = text_literal("\"\xE4=\xFC\",\"b=2\"");
    EXPECT_EQ(text("stringlistitem(" + list + ", " + text_literal("\xE4") + ")"), "\xE4=\xFC");
    EXPECT_EQ(text("stringlistitem(" + list + ", 'c')"), "<null>");
    EXPECT_EQ(text("wordnum(" + text_literal("x\xA7y\xA7\xA7z") + ", 3, " + text_literal("\xA7") + ", 1)"), "");
    EXPECT_EQ(text("r_wordcount(" + text_literal("x\xA7y\xA7\xA7z") + ", " + text_literal("\xA7") + ", 0)"), "3");
    EXPECT_EQ(text("findnthword(" + text_literal("\xC4pfel und Birnen") + ", 0)"), "\xC4pfel");
    EXPECT_EQ(text("findword('ab', 2)"), "<null>");
    EXPECT_EQ(text("findwordindexnull('...', 0)"), "<null>");
    EXPECT_EQ(text("wordcount('')"), "0");
}
