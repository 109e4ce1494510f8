// Characters, codes and repetition against ASCII_CHAR, ASCII_VAL, RPAD and
// the length functions.
#include "text_samples.hpp"

#include <gtest/gtest.h>

using namespace velmo::engine;

namespace {
// The byte (value modulo 256, taken positive) as a text; the byte 0 ends a
// text at once.
std::string byte_text(const std::string& value) {
    std::string b = "MOD(MOD(" + value + ", 256) + 256, 256)";
    // VARCHAR, so that the empty text is not blank-padded to CHAR(1).
    return "CASE WHEN " + b + " = 0 THEN CAST('' AS VARCHAR(1)) ELSE CAST(ASCII_CHAR(" + b + ") AS VARCHAR(1)) END";
}
}  // namespace

TEST(StringTextCharactersEngine, CodesMatchAsciiCharAndVal) {
    expect_same_on_samples("ord(x)", "ASCII_VAL(x)");
    expect_same_on_samples("vm_character(n * 37)", byte_text("n * 37"));
    expect_same_on_samples("predecessor(x, n * 1000003)", byte_text("ASCII_VAL(x) + n * 1000003"));
    expect_same_on_samples("successor(x, n * 1000003)", byte_text("ASCII_VAL(x) - n * 1000003"));
    expect_same_on_samples("r_c(n)", "n");
    Database& db = shared_database();
    for (int code = 0; code < 256; code += 15) {
        std::string sql = "SELECT ord(vm_character(" + std::to_string(code + 512) + ")) FROM rdb$database";
        EXPECT_EQ(db.scalar(sql).integer, code) << sql;
    }
}

TEST(StringTextCharactersEngine, LengthAndRepetitionMatchTheEngine) {
    expect_same_on_samples("stringlength(x)", "OCTET_LENGTH(x)");
    expect_same_on_samples("stringlength(x)", "CHAR_LENGTH(x)");
    expect_same_on_samples("strrepeat(x, m)", "CASE WHEN m <= 0 THEN '' ELSE RPAD('', CHAR_LENGTH(x) * m, x) END",
                           "CHAR_LENGTH(x) * m <= " + std::to_string(std::min<std::size_t>(32000, longest_text_result())));
    expect_same_on_samples("strofchar(x, m)",
                           "CASE WHEN m <= 0 OR CHAR_LENGTH(x) = 0 THEN '' ELSE RPAD('', m, LEFT(x, 1)) END");
    expect_same_on_samples("vm_space(n)", "RPAD('', MAXVALUE(n, 0), ' ')");
}

TEST(StringTextCharactersEngine, LongResultsAreCutAtTheBlock) {
    // The short package refuses texts this long instead (TextCapacityEngine).
    if (longest_text_result() < velmo::MAX_TEXT) GTEST_SKIP();
    Database& db = shared_database();
    EXPECT_EQ(db.scalar("SELECT CHAR_LENGTH(vm_space(40000)) FROM rdb$database").integer, 32765);
    EXPECT_EQ(db.scalar("SELECT CHAR_LENGTH(strofchar('x', 2147483647)) FROM rdb$database").integer, 32765);
    // A cut result is as long as a client can fetch.
    EXPECT_EQ(db.scalar("SELECT strofchar('x', 40000) FROM rdb$database").text, std::string(32765, 'x'));
    Row r = db.query("SELECT CHAR_LENGTH(t), SUBSTRING(t FROM 2998 FOR 6), RIGHT(t, 8) FROM"
                     " (SELECT strrepeat(RPAD('', 3000, 'ab\xE9'), 10000) AS t FROM rdb$database)").at(0);
    EXPECT_EQ(r[0].integer, 32765);
    EXPECT_EQ(r[1].text, "ab\xE9" "ab\xE9");
    EXPECT_EQ(r[2].text, "ab\xE9" "ab\xE9" "ab");  // 32765 bytes end two into a cycle
    EXPECT_EQ(db.scalar("SELECT stringlength(RPAD('', 32765, 'x')) FROM rdb$database").integer, 32765);
}

TEST(StringTextCharactersEngine, FixedCharacters) {
    Database& db = shared_database();
    EXPECT_EQ(db.scalar("SELECT crlf() || lf() || tab() || nbsp() || dqm() || sqm() FROM rdb$database").text,
              "\r\n\n\t\xA0\"'");
}
