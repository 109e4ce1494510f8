// The positional functions against the engine's LEFT, RIGHT, SUBSTRING,
// OVERLAY and REVERSE on thousands of random Latin-1 texts.
#include "text_samples.hpp"

#include <gtest/gtest.h>

using namespace velmo::engine;

TEST(StringTextSubstringsEngine, SamplesAreThere) {
    EXPECT_EQ(text_samples().scalar("SELECT COUNT(*) FROM text_samples").integer, 3000);
    // Bytes above 127 and whitespace really are in the sample.
    EXPECT_GT(text_samples().scalar("SELECT COUNT(*) FROM text_samples WHERE x SIMILAR TO '%[^a-zA-Z0-9 ,]%'").integer,
              1000);
}

TEST(StringTextSubstringsEngine, LeftRightAndReverse) {
    expect_same_on_samples("vm_left(x, n)", "LEFT(x, MAXVALUE(n, 0))");
    expect_same_on_samples("vm_right(x, n)", "RIGHT(x, MAXVALUE(n, 0))");
    expect_same_on_samples("vm_reverse(x)", "REVERSE(x)");
    expect_same_on_samples("vm_reverse(vm_reverse(x))", "x");
}

TEST(StringTextSubstringsEngine, MidMid1AndStrcopyMatchSubstring) {
    const std::string zero_based = "CASE WHEN n < 0 OR m <= 0 THEN '' ELSE SUBSTRING(x FROM n + 1 FOR m) END";
    expect_same_on_samples("mid(x, n, m)", zero_based);
    expect_same_on_samples("strcopy(x, n, m)", zero_based);
    expect_same_on_samples("mid1(x, n, m)", "CASE WHEN n < 1 OR m <= 0 THEN '' ELSE SUBSTRING(x FROM n FOR m) END");
}

TEST(StringTextSubstringsEngine, StrstuffMatchesOverlay) {
    // A start before the text inserts at its front; a negative count deletes
    // nothing; a start past the end appends (as OVERLAY does).
    expect_same_on_samples("strstuff(x, n, m, f)", "OVERLAY(x PLACING f FROM MAXVALUE(n, 1) FOR MAXVALUE(m, 0))");
}

TEST(StringTextSubstringsEngine, StrrmMatchesOverlay) {
    expect_same_on_samples("strrm(x, n)",
                           "CASE WHEN CHAR_LENGTH(x) = 0 THEN NULL WHEN n < 0 OR n >= CHAR_LENGTH(x) THEN x"
                           " ELSE OVERLAY(x PLACING '' FROM n + 1 FOR 1) END");
}

TEST(StringTextSubstringsEngine, LinewrapLinesRejoinToTheText) {
    // Five successive lines of width 12 from each text, joined, give back its
    // first bytes; every line fits the width.
    Database& db = text_samples();
    std::string lines =
        "WITH RECURSIVE w (id, x, pos, k, line) AS ("
        " SELECT id, x, 0, 0, CAST(linewrap(x, 0, 12) AS VARCHAR(400) CHARACTER SET ISO8859_1) FROM text_samples"
        " UNION ALL SELECT id, x, pos + CHAR_LENGTH(line), k + 1,"
        "  CAST(linewrap(x, pos + CHAR_LENGTH(line), 12) AS VARCHAR(400) CHARACTER SET ISO8859_1)"
        " FROM w WHERE k < 4)"
        " SELECT COUNT(*) FROM w WHERE CHAR_LENGTH(line) > 12"
        "  OR SUBSTRING(x FROM pos + 1 FOR CHAR_LENGTH(line)) IS DISTINCT FROM line"
        "  OR (CHAR_LENGTH(line) = 0 AND pos < CHAR_LENGTH(x))";
    EXPECT_EQ(db.scalar(lines).integer, 0);
}

TEST(StringTextSubstringsEngine, LongTexts) {
    // The short package refuses texts this long instead (TextCapacityEngine).
    if (longest_text_result() < velmo::MAX_TEXT) GTEST_SKIP();
    Database& db = shared_database();
    // The longest text the engine passes, and a result of a full block.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM rdb$database WHERE vm_reverse(RPAD('', 32765, 'ab\xE9')) ="
                        " REVERSE(RPAD('', 32765, 'ab\xE9'))").integer, 1);
    EXPECT_EQ(db.scalar("SELECT CHAR_LENGTH(strstuff(RPAD('', 32000, 'x'), 2, 0, RPAD('', 32000, 'y')))"
                        " FROM rdb$database").integer, 32765);
    EXPECT_EQ(db.scalar("SELECT vm_left(" + text_literal("\xE9\xE8\xFF\x80") + ", 3) FROM rdb$database").text,
              "\xE9\xE8\xFF");
}

TEST(StringTextNoneDatabase, BytesPassUnchanged) {
    Database db = Database::create(scratch_dir() + "/string_text_none.fdb", "NONE");
    db.run_script(read_file(generated_sql_dir() + "/velmo_string.sql"));
    db.execute("CREATE TABLE raw (id INTEGER, t VARCHAR(40))");
    std::string bytes;
    for (int b = 128; b < 256; ++b) bytes += static_cast<char>(b);
    for (int id = 0; id < 4; ++id) {
        std::string hex;
        for (int i = 0; i < 32; ++i) {
            static const char digits[] = "0123456789ABCDEF";
            unsigned char c = static_cast<unsigned char>(bytes[id * 32 + i]);
            hex += digits[c >> 4];
            hex += digits[c & 15];
        }
        db.execute("INSERT INTO raw VALUES (" + std::to_string(id) + ", x'" + hex + "')");
    }
    for (const Row& r : db.query("SELECT id, t, vm_reverse(t), vm_left(t, 5), padleft(t, t, 34), gsoundex(t),"
                                 " ord(t), stringlength(t), lrtrim(t) FROM raw ORDER BY id")) {
        const std::string t = bytes.substr(static_cast<std::size_t>(r[0].integer) * 32, 32);
        ASSERT_EQ(r[1].text, t);
        EXPECT_EQ(r[2].text, std::string(t.rbegin(), t.rend()));
        EXPECT_EQ(r[3].text, t.substr(0, 5));
        EXPECT_EQ(r[4].text, t.substr(30) + t);
        EXPECT_EQ(r[6].integer, static_cast<unsigned char>(t[0]));
        EXPECT_EQ(r[7].integer, 32);
        EXPECT_EQ(r[8].text, t);
        if (r[0].integer == 2) {  // bytes 192-223: À-ß, with Ä, Ö and Ü among them
            EXPECT_EQ(r[5].text, "\xD6Y");  // Ä Ö Ü kept, Ä → E dropped, Ü → Y
        }
    }
    EXPECT_EQ(db.scalar("SELECT vm_reverse(" + text_literal("a\xE9\xFF") + ") FROM rdb$database").text, "\xFF\xE9" "a");
}
