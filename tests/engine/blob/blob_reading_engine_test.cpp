// Blob reading and queries through the engine, in NONE and UTF8 databases,
// against SUBSTRING, POSITION, OCTET_LENGTH and REPLACE on the same blob.
#include "engine/blob/blob_fixtures.hpp"

#include <gtest/gtest.h>

using namespace velmo::engine;

namespace {

const char* const CHARSETS[] = {"NONE", "UTF8"};

// Compares ours with theirs on the fixtures satisfying `where`, as octets.
void expect_same_on_fixtures(Database& db, const std::string& ours, const std::string& theirs,
                             const std::string& where) {
    expect_same_in(db, "", "fx", octets(ours), octets(theirs), where, true);
}

}  // namespace

TEST(BlobReadingEngine, WindowsAndTextMatchSubstringOnEveryFixture) {
    // Fixtures 3 and up hold no zero byte and end in non-whitespace, so the
    // blob text is the blob itself, cut at the longest text result.
    const std::string plain = "id >= 3";
    for (const char* charset : CHARSETS) {
        SCOPED_TRACE(charset);
        Database& db = blob_database(charset);
        expect_same_on_fixtures(db, "blobaspchar(b)", "SUBSTRING(o FROM 1 FOR 32765)", plain);
        expect_same_on_fixtures(db, "blobmid(b, t / 2, 1000)", "SUBSTRING(o FROM t / 2 + 1 FOR 1000)", plain);
        expect_same_on_fixtures(db, "r_blobmid(b, t - 20, 30)", "SUBSTRING(o FROM MAXVALUE(t - 20, 1) FOR 30)", plain);
        expect_same_on_fixtures(db, "blobleft(b, 40000)", "SUBSTRING(o FROM 1 FOR 32765)", plain);
        expect_same_on_fixtures(db, "blobright(b, 100)", "SUBSTRING(o FROM MAXVALUE(t - 99, 1))", plain);
        expect_same_on_fixtures(db, "blobmid(b, t - 32765, 32765)", "SUBSTRING(o FROM MAXVALUE(t - 32764, 1))", plain);
        // Sizes are bytes, whatever the character set counts.
        expect_same_in(db, "", "fx", "blobsize(b)", "OCTET_LENGTH(b)", "1 = 1", false);
        expect_same_in(db, "", "fx", "blobsubstr(b, 'needle')", "POSITION('needle' IN o) - 1", plain, false);
        expect_same_in(db, "", "fx", "b_strpos('needle', b)", "POSITION('needle' IN o)", plain, false);
        expect_same_in(db, "", "fx", "b_textpos('NeEdLe', b)", "POSITION('needle' IN o)", plain, false);
        expect_same_in(db, "", "fx", "bloblinecount(b)",
                       "OCTET_LENGTH(o) - OCTET_LENGTH(REPLACE(o, ASCII_CHAR(10), '')) + 1", plain, false);
        expect_same_in(db, "", "fx", "blobcompare(b, b)", "1", "1 = 1", false);
        expect_same_in(db, "", "fx", "b_strcmp(b, b)", "0", "1 = 1", false);
        expect_same_in(db, "", "fx", "blobline(b, 3)", "'line 2 caf' || _OCTETS x'C3A9'", "id >= 4", true);
    }
}

TEST(BlobReadingEngine, SegmentFiguresZeroBytesAndTrailingWhitespace) {
    for (const char* charset : CHARSETS) {
        SCOPED_TRACE(charset);
        Database& db = blob_database(charset);
        for (const BlobFixture& f : blob_fixtures()) {
            SCOPED_TRACE(f.name);
            std::size_t segments = (f.bytes.size() + f.segment - 1) / f.segment;
            Row row = db.query("SELECT blobsegmentcount(b), blobmaxsegmentlength(b), blobsize(b) FROM fx WHERE id = " +
                               std::to_string(f.id))[0];
            EXPECT_EQ(row[0].integer, static_cast<long long>(segments));
            EXPECT_EQ(row[1].integer, static_cast<long long>(std::min(f.segment, f.bytes.size())));
            EXPECT_EQ(row[2].integer, static_cast<long long>(f.bytes.size()));
        }
        Row zero = db.query("SELECT blobaspchar(b), blobsize(b), blobmid(b, 3, 3), blobsubstr(b, 'needle'), "
                            "bloblinecount(b), blobwordcount(b), blobright(b, 6) FROM fx WHERE id = 1")[0];
        EXPECT_EQ(zero[0].text, "ab");  // the zero byte ends the text
        EXPECT_EQ(zero[1].integer, 12);
        EXPECT_EQ(zero[2].text, "cd ");
        EXPECT_EQ(zero[3].integer, -1);
        EXPECT_EQ(zero[4].integer, 1);
        EXPECT_EQ(zero[5].integer, 1);
        EXPECT_EQ(zero[6].text, "needle");
        // Here the text ends at the zero byte just after a line feed: one line.
        EXPECT_EQ(db.scalar("SELECT bloblinecount(CAST('a' || ASCII_CHAR(10) || ASCII_CHAR(0) || 'b' AS BLOB SUB_TYPE "
                            "TEXT)) FROM rdb$database").render(), "1");
        Row trailing = db.query("SELECT blobaspchar(b) || '|', blobright(b, 8) || '|', blobmid(b, 8, 2) || '|', "
                                "bloblinecount(b), blobline(b, 2) || '|', blobcompare(b, CAST('abc' AS BLOB)) "
                                "FROM fx WHERE id = 2")[0];
        EXPECT_EQ(trailing[0].text, "abc|");
        EXPECT_EQ(trailing[1].text, "c|");
        EXPECT_EQ(trailing[2].text, "  |");  // a window wholly inside the trailing run keeps it
        EXPECT_EQ(trailing[3].integer, 1);
        EXPECT_EQ(trailing[4].text, "|");
        EXPECT_EQ(trailing[5].integer, 1);
        Row empty = db.query("SELECT blobaspchar(b) || '|', blobsize(b), bloblinecount(b), blobwordcount(b), "
                             "blobsubstr(b, ''), b_strpos('x', b) FROM fx WHERE id = 0")[0];
        EXPECT_EQ(empty[0].text, "|");
        EXPECT_EQ(empty[1].integer, 0);
        EXPECT_EQ(empty[2].integer, 0);
        EXPECT_EQ(empty[3].integer, 0);
        EXPECT_EQ(empty[4].integer, 0);
        EXPECT_EQ(empty[5].integer, 0);
    }
}

TEST(BlobReadingEngine, BytesPassUnchangedAndNullIsNull) {
    Database& utf8 = blob_database("UTF8");
    // UTF-8 in a UTF8 database reaches the functions as its bytes: é is two.
    Row row = utf8.query("SELECT blobsize(b), CHAR_LENGTH(b), " + octets("blobaspchar(b)") + " = " + octets("b") +
                         ", b_textpos(_OCTETS x'C3A9', b) FROM (SELECT CAST('caf\xC3\xA9' AS BLOB SUB_TYPE TEXT) AS b FROM rdb$database)")[0];
    EXPECT_EQ(row[0].integer, 5);
    EXPECT_EQ(row[1].integer, 4);
    EXPECT_EQ(row[2].render(), "true");
    EXPECT_EQ(row[3].integer, 4);
    for (const char* charset : CHARSETS) {
        Database& db = blob_database(charset);
        Row nulls = db.query(
            "SELECT blobaspchar(NULL), blobmid(NULL, 1, 1), blobsize(NULL), blobline(NULL, 1), blobcompare(b, NULL), "
            "b_strcmp(NULL, b), blobsubstr(b, NULL), b_strpos(NULL, b), b_textpos('a', NULL), bloblinecount(NULL), "
            "blobwordcount(NULL), excelblob(NULL), COALESCE(blobleft(NULL, 2), IIF(blobright(b, NULL) IS NULL, 'n', 'x')) "
            "FROM fx WHERE id = 3")[0];
        for (std::size_t i = 0; i + 1 < nulls.size(); ++i) EXPECT_TRUE(nulls[i].null) << charset << " column " << i;
        EXPECT_EQ(nulls.back().text, "n");
    }
}

TEST(BlobReadingEngine, BlobParametersArriveInTheirSegments) {
    // The harness itself: what it stores comes back byte for byte, NULL stays NULL.
    Database& db = blob_database("NONE");
    std::string bytes(70001, 'x');
    bytes[0] = '\0';
    bytes[65535] = '\xFF';
    Row row = db.query("SELECT CAST(? AS BLOB SUB_TYPE TEXT), blobsegmentcount(CAST(? AS BLOB)), CAST(? AS BLOB) FROM rdb$database",
                       {blob_of(bytes, 1000), blob_of("abc", 1), null_blob()})[0];
    EXPECT_EQ(row[0].text, bytes);
    EXPECT_EQ(row[1].integer, 3);
    EXPECT_TRUE(row[2].null);
}
