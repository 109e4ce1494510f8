// Blob results through the engine: joins against the engine's own
// concatenation, replacement against REPLACE on the blob, results of several
// segments, and files loaded under each setting.
#include "engine/blob/blob_fixtures.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

using namespace velmo::engine;
namespace fs = std::filesystem;

namespace {

const char* const CHARSETS[] = {"NONE", "UTF8"};
// SQL text, not the two bytes themselves: it is spliced into queries, where the engine evaluates
// it to CR LF, the separator the joins put between their parts.
const std::string CRLF = "ASCII_CHAR(13) || ASCII_CHAR(10)";

// The blobs of the query's first row, fetched whole.
Row first_row(Database& db, const std::string& select) { return db.query(select)[0]; }

// Each expression's value as the harness renders it.
void expect_renderings_in(Database& db, const std::vector<std::pair<std::string, std::string>>& cases) {
    // Each expression runs as a query of its own, so a wrong value is reported beside its
    // expression and the remaining cases still run.
    for (const auto& [expression, rendering] : cases)
        EXPECT_EQ(db.scalar("SELECT " + expression + " FROM rdb$database").render(), rendering) << expression;
}

}  // namespace

TEST(BlobWritingEngine, JoinsAndReplacementsMatchConcatenationAndReplace) {
    for (const char* charset : CHARSETS) {
        SCOPED_TRACE(charset);
        Database& db = blob_database(charset);
        for (const BlobFixture& f : blob_fixtures()) {
            SCOPED_TRACE(f.name);
            const std::string where = " FROM fx WHERE id = " + std::to_string(f.id);
            // The six columns form three pairs, a function's result followed by the engine's. The
            // text argument 'tail  ' is expected without its two trailing spaces, while blobs keep
            // theirs: fixture 2 ends in whitespace and must come back whole on both sides of the
            // CR LF.
            Row row = first_row(db, "SELECT blobcat(b, b), o || " + CRLF + " || o, blobcatstr(b, 'tail  '), o || " + CRLF +
                                        " || 'tail', blobreplacestring(b, 'e', 'EE', 1, 0), REPLACE(o, 'e', 'EE')" + where);
            // Joins are held to the engine's bytes on every fixture, so they may not stop at the
            // zero byte in fixture 1, where blobaspchar ends its text.
            EXPECT_EQ(row[0].text, row[1].text);
            EXPECT_EQ(row[2].text, row[3].text);
            // The fixtures from 3 on end in non-whitespace and hold no zero.
            if (f.id >= 3) {
                EXPECT_EQ(row[4].text, row[5].text);
            }
        }
        // Replacements that grow the 10 MiB blob go out in segments of at
        // most 65535 bytes; the engine counts them.
        Row grown = first_row(db, "SELECT blobsize(r), blobsegmentcount(r), blobmaxsegmentlength(r), "
                                  "OCTET_LENGTH(REPLACE(o, 'e', 'EEE')), blobcompare(r, REPLACE(o, 'e', 'EEE')) FROM "
                                  "(SELECT o, blobreplacestring(b, 'e', 'EEE', 1, 0) AS r FROM fx WHERE id = 6)");
        EXPECT_EQ(grown[0].integer, grown[3].integer);
        // Without this, the length comparison would also hold if neither side had replaced
        // anything.
        EXPECT_GT(grown[0].integer, 10 * 1024 * 1024);
        // The division rounds up to the fewest segments that can hold the bytes: 131070 bytes need
        // 2, 131071 need 3. A writer that sent half-full segments would exceed it.
        EXPECT_EQ(grown[1].integer, (grown[0].integer + 65534) / 65535);
        EXPECT_EQ(grown[2].integer, 65535);
        // blobcompare answers 1 for equal blobs, whereas b_strcmp answers 0.
        EXPECT_EQ(grown[4].integer, 1);
    }
}

TEST(BlobWritingEngine, TextsNullsAndTheFirstMatchOnly) {
    Database& db = blob_database("NONE");
    // An appended '|' tells an empty blob from NULL, because NULL || '|' is NULL in SQL, and it
    // makes stripped whitespace visible. The last two arguments of blobreplacestring are flags:
    // the first at 0 replaces one match only ('one two one' gives '1 two one'), the second at 1
    // ignores case ('One ONE' gives '1 1').
    expect_renderings_in(db, {
        {"strblob('abc ' || ASCII_CHAR(13) || ASCII_CHAR(10))", "abc"},
        {"strblob(NULL) || '|'", "|"},
        {"strblob('   ') || '|'", "|"},
        {"blobcat(NULL, NULL) = " + CRLF, "true"},
        {"blobcat(NULL, CAST('B' AS BLOB)) = " + CRLF + " || 'B'", "true"},
        {"blobcat(CAST('A ' AS BLOB), CAST('B' || ASCII_CHAR(10) AS BLOB)) = 'A ' || " + CRLF + " || 'B' || ASCII_CHAR(10)", "true"},
        {"blobcatstr(CAST('A' AS BLOB), NULL) = 'A' || " + CRLF, "true"},
        // Each source segment is copied whole: AB, CR LF, CD.
        {"blobsegmentcount(blobcat(CAST('AB' AS BLOB SUB_TYPE TEXT), CAST('CD' AS BLOB SUB_TYPE TEXT)))", "3"},
        {"blobreplacestring(CAST('one two one' || ASCII_CHAR(10) AS BLOB), 'one', '1', 0, 0)", "1 two one"},
        {"blobreplacestring(CAST('One ONE' AS BLOB), 'one', '1', 1, 1)", "1 1"},
        {"blobreplacestring(CAST('abc' AS BLOB), NULL, 'x', 1, 0) || '|'", "|"},
        {"blobreplacestring(CAST('abc' AS BLOB), '', 'x', 1, 0) || '|'", "|"},
        {"COALESCE(blobreplacestring(NULL, 'a', 'b', 1, 0), 'null') || '|'", "|"},
        {"IIF(strblob(NULL) IS NULL, 'null', 'blob')", "blob"},
        {"blobcompare(strblob(excelstring('a\"b')), CAST('\"a\"\"b\"' AS BLOB))", "1"},
        {"excelblob(CAST('x' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'y\"' AS BLOB))", "\"x\ny\"\"\""},
        // 40000 bytes make a cell of 31997 content bytes between its marks.
        {"CHAR_LENGTH(excelblob(CAST(LPAD('', 30000, 'a') AS BLOB) || LPAD('', 10000, 'b')))", "31999"},
        {"RIGHT(excelblob(CAST(LPAD('', 30000, 'a') AS BLOB) || LPAD('', 10000, 'b')), 3)", "bb\""},
    });
}

TEST(BlobWritingEngine, FilesLoadOnlyAsTheSettingAllows) {
    // The setting file beside the library the engine loaded (the UDF library
    // or the UDR module).
    std::string library = module_path();
    const std::string settings = library.substr(0, library.rfind('.')) + ".conf";
    const fs::path root = fs::path(scratch_dir()) / ("load_" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "allowed");
    fs::create_directories(root / "outside");
    for (int n : {0, 4096, 8192, 10000}) {
        std::string bytes(static_cast<std::size_t>(n), 'q');
        for (int i = 0; i < n; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<char>(i % 251);
        std::ofstream(root / "allowed" / ("f" + std::to_string(n)), std::ios::binary) << bytes;
    }
    std::ofstream(root / "outside" / "secret") << "secret";
    fs::create_symlink(root / "outside" / "secret", root / "allowed" / "link_out");
    ASSERT_EQ(mkfifo((root / "allowed" / "fifo").c_str(), 0600), 0);

    struct Setting {
        const char* name;
        std::string text;
    };
    const Setting settings_tried[] = {
        {"no file", ""},
        {"None", "BlobLoadAccess = None\n"},
        {"Restrict", "# velmo\nBlobLoadAccess = Restrict " + (root / "allowed").string() + "\n"},
        {"Full", "BlobLoadAccess = Full\n"},
        {"Full, at most 8192 bytes", "BlobLoadAccess = Full\nBlobLoadMaxSize = 8K\n"},
    };
    Database& db = blob_database("NONE");
    auto size_and_segments = [&](const std::string& file) {
        Row row = db.query("SELECT blobsize(f), blobsegmentcount(f), f FROM (SELECT blob_load(" +
                           text_literal((root / file).string()) + ") AS f FROM rdb$database)")[0];
        return std::to_string(row[0].integer) + "/" + std::to_string(row[1].integer);
    };
    for (const Setting& s : settings_tried) {
        SCOPED_TRACE(s.name);
        if (s.text.empty()) fs::remove(settings);
        else std::ofstream(settings) << s.text;
        const std::string name = s.name;
        const bool allowed = name == "Restrict" || name.starts_with("Full");
        const bool full = name.starts_with("Full");
        const bool capped = name == "Full, at most 8192 bytes";
        // Bytes and segments: 4096-byte segments and, after a whole last
        // one, a segment of length 0, which the engine counts.
        EXPECT_EQ(size_and_segments("allowed/f10000"), allowed && !capped ? "10000/3" : "0/0");
        EXPECT_EQ(size_and_segments("allowed/f8192"), allowed ? "8192/3" : "0/0");
        EXPECT_EQ(size_and_segments("allowed/f4096"), allowed ? "4096/2" : "0/0");
        EXPECT_EQ(size_and_segments("allowed/f0"), allowed ? "0/1" : "0/0");
        EXPECT_EQ(size_and_segments("allowed/missing"), "0/0");
        EXPECT_EQ(size_and_segments("allowed"), "0/0");
        EXPECT_EQ(size_and_segments("allowed/link_out"), full ? "6/1" : "0/0");
        EXPECT_EQ(size_and_segments("outside/secret"), full ? "6/1" : "0/0");
        // Files made up as they are read, devices and FIFOs give nothing and
        // return; the address space behind pagemap would never end.
        for (const char* special : {"/proc/self/pagemap", "/proc/self/status", "/dev/zero"})
            EXPECT_EQ(size_and_segments(special), "0/0") << special;
        EXPECT_EQ(size_and_segments("allowed/fifo"), "0/0");
        if (allowed && !capped) {
            Row content = db.query("SELECT blob_load(" + text_literal((root / "allowed/f10000").string()) +
                                   ") FROM rdb$database")[0];
            std::string expected(10000, ' ');
            for (int i = 0; i < 10000; ++i) expected[static_cast<std::size_t>(i)] = static_cast<char>(i % 251);
            EXPECT_EQ(content[0].text, expected);
        }
    }
    fs::remove(settings);
    fs::remove_all(root);
}
