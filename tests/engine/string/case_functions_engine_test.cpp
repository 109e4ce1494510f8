// The case and character tables through the engine: bytes above 127 pass
// unchanged in ISO8859_1 and NONE databases, and UPPER/LOWER agree with the
// engine's wherever the tables do.
#include "engine/string/random_texts.hpp"

#include <gtest/gtest.h>

using namespace velmo::engine;

namespace {

// Every byte 1-255 once.
std::string all_bytes() {
    std::string s;
    for (int b = 1; b < 256; ++b) s += static_cast<char>(b);
    return s;
}

void expect_byte_exact_results(Database& db, const std::string& where) {
    // The Cyrillic functions take Windows-1251 text.
    struct Case { const char* call; std::string in; const char* out; const char* charset = "ISO8859_1"; };
    const Case cases[] = {
        {"vm_upper", "stra\xDF" "e \xFF \xF0", "STRA\xDF" "E \xFF \xF0"},
        {"vm_lower", "\xC0\xC9\xCE\xD5\xDC \xD0 \xD7", "\xE0\xE9\xEE\xF5\xFC \xD0 \xD7"},
        {"rupper", "\xB8\xE6\xE8\xEA \xE0\xFF", "\xA8\xC6\xC8\xCA \xC0\xDF", "WIN1251"},  // ёжик ая
        {"rlower", "\xA8\xC6\xC8\xCA \xB2\xAF", "\xB8\xE6\xE8\xEA \xB3\xBF", "WIN1251"},
        {"rlatin", "\xD9\xF3\xEA\xE0 \xEE\xE1\xFA\xB8\xEC", "Suka ob_em", "WIN1251"},
        {"propercase", "\xE9lan \xFC" "BER", "\xC9lan \xDC" "ber"},
        {"collatebr", "Cr\xE8me br\xFBl\xE9" "e", "CrEme brUlEe"},
    };
    for (const Case& c : cases) {
        Value v = db.scalar(std::string("SELECT ") + c.call + "(" + text_literal(c.in, c.charset) + ") FROM rdb$database");
        EXPECT_EQ(v.render(), c.out) << c.call << " in " << where;
    }
    EXPECT_EQ(db.scalar("SELECT keyup(" + text_literal("M\xFCller-Stra\xDF" "e") + ", 20) FROM rdb$database").render(),
              "MULLERSTRASSE") << where;
    EXPECT_EQ(db.scalar("SELECT convertsymbols(" + text_literal("\xE4\xF6\xFC") + ", " + text_literal("\xF6") + ", " +
                        text_literal("\xD6") + ") FROM rdb$database").render(),
              "\xE4\xD6\xFC") << where;
}

}  // namespace

TEST(StringCaseEngine, BytesPassUnchangedInAnIso8859Database) {
    expect_byte_exact_results(shared_database(), "ISO8859_1");
}

TEST(StringCaseEngine, BytesPassUnchangedInADatabaseOfCharacterSetNone) {
    Database db = Database::create(scratch_dir() + "/string_case_none.fdb", "NONE");
    db.run_script(read_file(generated_sql_dir() + "/velmo.sql"));
    expect_byte_exact_results(db, "NONE");
    // Texts stored in columns of character set NONE arrive byte for byte too.
    db.execute("CREATE TABLE raw_texts (x VARCHAR(20))");
    db.execute("INSERT INTO raw_texts VALUES (x'737472DF65B8E6')");
    EXPECT_EQ(db.scalar("SELECT vm_upper(x) FROM raw_texts").render(), "STR\xDF" "E\xB8\xC6");  // æ to Æ
    EXPECT_EQ(db.scalar("SELECT rupper(x) FROM raw_texts").render(), "STR\xDF" "E\xA8\xC6");
}

TEST(StringCaseEngine, UpperAndLowerAgreeWithTheEngineSaveForEthAndCapitalEth) {
    Database& db = shared_database();
    std::string bytes = all_bytes();
    // The engine pairs ð (240) with Ð (208); the tables leave both alone.
    for (auto [ours, theirs, differs] : {std::tuple{"vm_upper", "UPPER", 240}, std::tuple{"vm_lower", "LOWER", 208}}) {
        Row row = db.query(std::string("SELECT ") + ours + "(b), " + theirs + "(b) FROM (SELECT " + text_literal(bytes) +
                           " AS b FROM rdb$database)")[0];
        ASSERT_EQ(row[0].text.size(), bytes.size());
        ASSERT_EQ(row[1].text.size(), bytes.size());
        for (std::size_t i = 0; i < bytes.size(); ++i)
            EXPECT_EQ(row[0].text[i] == row[1].text[i], static_cast<int>(i + 1) != differs) << ours << " of byte " << i + 1;
    }
    // Over many random Latin-1 texts without those two bytes.
    std::string alphabet;
    for (int b = 32; b < 256; ++b)
        if (b != 208 && b != 240) alphabet += static_cast<char>(b);
    fill_random_texts(db, "case_texts", 2000, alphabet, 17);
    expect_same_rows(db, "case_texts", "vm_upper(t)", "UPPER(t)");
    expect_same_rows(db, "case_texts", "vm_lower(t)", "LOWER(t)");
    // Every mapping keeps the length, byte for byte; the Cyrillic ones take
    // the bytes as octets, which pass to their Windows-1251 text unchanged.
    for (const char* fn : {"vm_upper", "vm_lower", "propercase", "collatebr"})
        expect_same_rows(db, "case_texts", std::string("OCTET_LENGTH(") + fn + "(t))", "OCTET_LENGTH(t)");
    for (const char* fn : {"rupper", "rlower", "rlatin"})
        expect_same_rows(db, "case_texts", std::string("OCTET_LENGTH(") + fn + "(CAST(t AS VARCHAR(100) CHARACTER SET OCTETS)))",
                         "OCTET_LENGTH(t)");
    expect_same_rows(db, "case_texts", "UPPER(propercase(t))", "UPPER(vm_upper(t))");
    expect_same_rows(db, "case_texts", "convertsymbols(t, p, r)",
                     "IIF(CHAR_LENGTH(p) > CHAR_LENGTH(r), NULL, convertsymbols(t, p, r))");
}
