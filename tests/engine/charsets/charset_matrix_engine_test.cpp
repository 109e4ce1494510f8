// Databases of character set NONE, ISO8859_1, WIN1251 and UTF8, each reached
// over connections of those four character sets, holding accented Latin-1,
// Cyrillic, a zero-free byte mix and ASCII wherever the database can store
// them: every blob function, the Cyrillic functions and a sample of the
// Latin-1 text functions give the answers the stored bytes call for, with the
// engine's own OCTET_LENGTH, SUBSTRING, POSITION, REPLACE, UPPER and LOWER on
// the same values as oracles. Both editions run the same table.
#include "engine/blob/blob_fixtures.hpp"

#include <gtest/gtest.h>

#include <map>
#include <optional>

using namespace velmo::engine;

namespace {

const char* const CHARSETS[] = {"NONE", "ISO8859_1", "WIN1251", "UTF8"};

// The UTF-8 text `s` as bytes of a character set; nothing where it has no
// byte for a character. Only the letters the samples use are known.
std::optional<std::string> encode(const std::string& s, const std::string& charset) {
    if (charset == "UTF8") return s;
    std::string out;
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        unsigned code = c;
        std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : 3;
        if (n == 2) code = ((c & 0x1F) << 6) | (s[i + 1] & 0x3F);
        if (n == 3) code = ((c & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F);
        i += n;
        if (code < 0x80) out += static_cast<char>(code);
        else if (charset == "ISO8859_1" && code < 0x100) out += static_cast<char>(code);
        else if (charset == "WIN1251" && code >= 0x410 && code <= 0x44F) out += static_cast<char>(0xC0 + code - 0x410);
        else if (charset == "WIN1251" && code == 0x401) out += '\xA8';
        else if (charset == "WIN1251" && code == 0x451) out += '\xB8';
        else return std::nullopt;
    }
    return out;
}

// A sample text: its characters (UTF-8), or for the byte mix its bytes,
// which only NONE and ISO8859_1 databases hold as they are. Each has one
// line feed, the word "velmo", and ends in a byte that is not whitespace.
struct Sample {
    int id;
    const char* name;
    std::string text;
    bool raw_bytes = false;
    bool cyrillic = false;
    std::optional<std::string> stored(const std::string& charset) const {
        if (!raw_bytes) return encode(text, charset == "NONE" ? (cyrillic ? "WIN1251" : "ISO8859_1") : charset);
        if (charset == "NONE" || charset == "ISO8859_1") return text;
        return std::nullopt;
    }
};

std::string byte_mix() {
    std::string s = "velmo ";
    for (int b = 1; b < 256; ++b)
        if (b != '\n') s += static_cast<char>(b);
    return s + "\nend";
}

const Sample SAMPLES[] = {
    {1, "ASCII", "Hello World\nplain ASCII velmo"},
    {2, "Latin-1", "Zo\u00EB mange\nune cr\u00E8me br\u00FBl\u00E9e velmo"},
    {3, "Cyrillic", "\u041F\u0440\u0438\u0432\u0435\u0442 \u043C\u0438\u0440\n\u0451\u043B\u043A\u0430 "
                    "\u0429\u0443\u043A\u0430 velmo", false, true},
    {4, "byte mix", byte_mix(), true},
};

std::string hex_literal(const std::string& bytes) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out = "x'";
    for (unsigned char c : bytes) {
        out += hex[c >> 4];
        out += hex[c & 15];
    }
    return out + "'";
}

// Table m of the database: id, v (the text), b (it as a text blob), r (for
// blob results written back); view mx adds o (b as octets), t (its length)
// and vo (v as octets). Filled over a connection of the database's own
// character set.
std::string database_path(const std::string& charset) {
    std::string path = scratch_dir() + "/charset_matrix_" + charset + ".fdb";
    Database db = Database::create(path, charset, charset);
    db.run_script(read_file(generated_sql_dir() + "/velmo.sql"));
    db.execute("CREATE TABLE m (id INTEGER, v VARCHAR(400), b BLOB SUB_TYPE TEXT, r BLOB SUB_TYPE TEXT)");
    db.execute("CREATE VIEW mx AS SELECT id, v, b, r, CAST(b AS BLOB SUB_TYPE TEXT CHARACTER SET OCTETS) AS o,"
               " OCTET_LENGTH(b) AS t, CAST(v AS VARCHAR(400) CHARACTER SET OCTETS) AS vo FROM m");
    for (const Sample& s : SAMPLES) {
        auto bytes = s.stored(charset);
        if (!bytes) continue;
        std::string literal = "CAST(" + hex_literal(*bytes) + " AS VARCHAR(400) CHARACTER SET " + charset + ")";
        db.execute("INSERT INTO m (id, v, b) VALUES (" + std::to_string(s.id) + ", " + literal + ", " + literal + ")");
    }
    return path;
}

const std::string CRLF = "ASCII_CHAR(13) || ASCII_CHAR(10)";

// ours and theirs as octets on the rows of mx satisfying `where`.
void expect_same_bytes(Database& db, const std::string& ours, const std::string& theirs,
                       const std::string& where = "1 = 1") {
    expect_same_in(db, "", "mx", octets(ours), octets(theirs), where, true);
}

void expect_same_numbers(Database& db, const std::string& ours, const std::string& theirs,
                         const std::string& where = "1 = 1") {
    expect_same_in(db, "", "mx", ours, theirs, where, false);
}

std::string error_of(Database& db, const std::string& sql) {
    try {
        db.query(sql);
    } catch (const EngineError& e) {
        return e.what();
    }
    return "no error";
}

void blob_functions_read_and_write_the_stored_bytes(Database& db, const std::string& charset, long long samples) {
    EXPECT_EQ(expect_same_in(db, "", "mx", octets("blobaspchar(b)"), octets("SUBSTRING(o FROM 1 FOR 32765)"), "1 = 1", true),
              samples);
    expect_same_bytes(db, "blobmid(b, 3, 7)", "SUBSTRING(o FROM 4 FOR 7)");
    expect_same_bytes(db, "r_blobmid(b, 3, 7)", "SUBSTRING(o FROM 3 FOR 7)");
    expect_same_bytes(db, "blobleft(b, 9)", "SUBSTRING(o FROM 1 FOR 9)");
    expect_same_bytes(db, "blobright(b, 9)", "SUBSTRING(o FROM t - 8)");
    expect_same_bytes(db, "blobline(b, 2)", "SUBSTRING(o FROM POSITION(ASCII_CHAR(10) IN o) + 1)");
    expect_same_bytes(db, "excelblob(b)", "'\"' || REPLACE(REPLACE(o, ASCII_CHAR(13), ''), '\"', '\"\"') || '\"'");
    expect_same_numbers(db, "blobsize(b)", "t");
    expect_same_numbers(db, "blobsegmentcount(b)", "1");
    expect_same_numbers(db, "blobmaxsegmentlength(b)", "t");
    expect_same_numbers(db, "bloblinecount(b)", "2");
    expect_same_numbers(db, "blobwordcount(b)", "IIF(id = 2, 6, 5)");
    // A blob made in the statement, of the database's character set.
    expect_same_numbers(db, "blobcompare(b, CAST(v AS BLOB SUB_TYPE TEXT CHARACTER SET " + charset + "))", "1");
    expect_same_numbers(db, "SIGN(b_strcmp(b, CAST(vo || 'x' AS BLOB)))", "1");
    expect_same_numbers(db, "blobsubstr(b, 'velmo')", "POSITION('velmo' IN o) - 1");
    expect_same_numbers(db, "b_strpos('velmo', b)", "POSITION('velmo' IN o)");
    expect_same_numbers(db, "b_textpos('VELMO', b)", "POSITION('velmo' IN o)");
    // A pattern beyond ASCII passes as the bytes of the database's text.
    expect_same_numbers(db, "b_strpos(SUBSTRING(vo FROM 3 FOR 5), b)", "POSITION(SUBSTRING(vo FROM 3 FOR 5) IN o)");
    expect_same_bytes(db, "blobcat(b, b)", "o || " + CRLF + " || o");
    expect_same_bytes(db, "blobcatstr(b, 'tail  ')", "o || " + CRLF + " || 'tail'");
    expect_same_bytes(db, "blobreplacestring(b, 'velmo', 'VELMO!', 1, 0)", "REPLACE(o, 'velmo', 'VELMO!')");
    expect_same_bytes(db, "strblob(vo)", "vo");
    // Written back into the text blob column, the results keep their bytes.
    for (const auto& [written, expected] :
         {std::pair<std::string, std::string>{"blobreplacestring(b, 'velmo', 'VELMO!', 1, 0)", "REPLACE(o, 'velmo', 'VELMO!')"},
          {"blobcat(b, b)", "o || " + CRLF + " || o"}, {"strblob(vo)", "vo"}}) {
        SCOPED_TRACE(written);
        db.execute("UPDATE m SET r = (SELECT " + written + " FROM mx WHERE mx.id = m.id)");
        expect_same_bytes(db, "CAST(r AS BLOB SUB_TYPE TEXT CHARACTER SET OCTETS)", expected);
    }
}

// A text the declared character set cannot hold is refused before the call.
void expect_transliteration_refused(Database& db, const std::string& sql) {
    EXPECT_NE(error_of(db, sql).find(": arithmetic exception, numeric overflow, or string truncation; Cannot "
                                     "transliterate character between character sets"),
              std::string::npos)
        << sql;
}

void cyrillic_functions_take_windows_1251(Database& db, const std::string& charset) {
    if (charset == "ISO8859_1") {
        // Latin-1 text has letters Windows-1251 lacks: refused alike.
        expect_transliteration_refused(db, "SELECT rupper(v) FROM m WHERE id = 2");
        return;
    }
    const std::string rows = "id IN (1, 3)";
    const std::string as_1251 = "CAST(v AS VARCHAR(400) CHARACTER SET WIN1251)";
    expect_same_bytes(db, "rupper(v)", "UPPER(" + as_1251 + ")", rows);
    expect_same_bytes(db, "rlower(v)", "LOWER(" + as_1251 + ")", rows);
    expect_same_bytes(db, "rlatin(v)", "IIF(id = 1, v, 'Privet mir' || ASCII_CHAR(10) || 'elka Suka velmo')", rows);
}

void latin1_functions_take_latin1(Database& db, const std::string& charset) {
    if (charset == "WIN1251") {
        expect_transliteration_refused(db, "SELECT vm_upper(v) FROM m WHERE id = 3");
        return;
    }
    const std::string rows = "id IN (1, 2)";
    const std::string as_latin1 = "CAST(v AS VARCHAR(400) CHARACTER SET ISO8859_1)";
    expect_same_bytes(db, "vm_upper(v)", "UPPER(" + as_latin1 + ")", rows);
    expect_same_bytes(db, "vm_lower(v)", "LOWER(" + as_latin1 + ")", rows);
    expect_same_numbers(db, "stringlength(v)", "CHAR_LENGTH(" + as_latin1 + ")", charset == "UTF8" ? rows : "id <> 3");
    expect_same_bytes(db, "keyup(v, 100)", "IIF(id = 1, CAST('HELLOWORLDPLAINASCIIVELMO' AS VARCHAR(40)), 'ZOEMANGEUNECREMEBRULEEVELMO')", rows);
    // The digest of the Latin-1 bytes, whatever the database holds.
    expect_same_bytes(db, "encryptmd5(v)",
                      "IIF(id = 1, '7513cdfcecbd04ff5cf22b96b0d023cd', '2987c4a31d1de70c073a3c7a8f5dff18')", rows);
}

// rupper('Привет') and rlower('Привет') typed on a connection of the
// character set come back in that character set.
void cyrillic_literal_in_upper_case(Database& db, const std::string& connection) {
    if (connection != "WIN1251" && connection != "UTF8") return;
    auto call = [&](const char* fn, const std::string& text) {
        return db.scalar(std::string("SELECT CAST(") + fn + "('" + *encode(text, connection) + "') AS VARCHAR(20) CHARACTER SET " +
                         connection + ") FROM rdb$database").text;
    };
    const std::string privet = "\u041F\u0440\u0438\u0432\u0435\u0442";
    EXPECT_EQ(call("rupper", privet), *encode("\u041F\u0420\u0418\u0412\u0415\u0422", connection));
    EXPECT_EQ(call("rlower", privet), *encode("\u043F\u0440\u0438\u0432\u0435\u0442", connection));
    EXPECT_EQ(call("rlatin", privet), "Privet");
}

}  // namespace

TEST(CharsetMatrixEngine, EveryDatabaseOverEveryConnectionGivesTheAnswersOfTheStoredBytes) {
    for (const char* database : CHARSETS) {
        const std::string path = database_path(database);
        for (const char* connection : CHARSETS) {
            SCOPED_TRACE(std::string(database) + " database, " + connection + " connection");
            Database db = Database::attach(path, connection);
            long long samples = 0;
            for (const Sample& s : SAMPLES) samples += s.stored(database).has_value();
            // A statement that fails fails this pair only.
            try {
                blob_functions_read_and_write_the_stored_bytes(db, database, samples);
                cyrillic_functions_take_windows_1251(db, database);
                latin1_functions_take_latin1(db, database);
                if (std::string(database) == "WIN1251" || std::string(database) == "UTF8")
                    cyrillic_literal_in_upper_case(db, connection);
            } catch (const EngineError& e) {
                ADD_FAILURE() << e.what();
            }
        }
    }
}
