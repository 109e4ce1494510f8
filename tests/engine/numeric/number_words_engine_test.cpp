// numinwords through the engine, against text built from the engine's own
// decimal rendering of the same numbers.
#include "numeric/number_words.hpp"
#include "registry/registry.hpp"
#include "registry/sql_names.hpp"
#include "registry/sql_script.hpp"
#include "support/sweeps.hpp"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdio>
#include <string>

using namespace velmo::engine;

namespace {

// The expected words for the decimal text `text` (an SQL expression): the
// minus sign becomes the word "-", each digit and the point its word, all
// joined by hyphens and framed by "***". The words hold no digits, so the
// replacements cannot disturb one another.
std::string spelled(const std::string& text, const char* const (&w)[11]) {
    std::string s = "REPLACE(" + text + ", '-', '--')";
    for (int d = 0; d <= 9; ++d) s = "REPLACE(" + s + ", '" + std::to_string(d) + "', '" + w[d] + "-')";
    s = "REPLACE(" + s + ", '.', '" + w[10] + "-')";
    return "'***' || LEFT(" + s + ", CHAR_LENGTH(" + s + ") - 1) || '***'";
}

constexpr const char* ENGLISH[11] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "dot"};
constexpr const char* DUTCH[11] = {"nul", "een", "twee", "drie", "vier", "vijf", "zes", "zeven", "acht", "negen", ","};

void expect_none(Database& db, const std::string& rows, const std::string& ours, const std::string& theirs) {
    const std::string differ = " FROM s WHERE " + ours + " IS DISTINCT FROM " + theirs;
    const Value mismatches = db.scalar(rows + "SELECT COUNT(*)" + differ);
    if (mismatches.integer != 0) {
        std::string shown;
        for (const Row& r : db.query(rows + "SELECT FIRST 3 x, " + ours + ", " + theirs + differ))
            shown += "\n  " + r[0].render() + ": " + r[1].render() + " vs " + r[2].render();
        ADD_FAILURE() << mismatches.integer << " values spelled wrongly" << shown;
    }
}

}  // namespace

TEST(NumericWordsEngine, SpellsWhatTheEngineWrites) {
    Database& db = shared_database();
    // x runs over -10000 to 9999 hundredths, t is the engine's text of x.
    const std::string rows =
        "WITH RECURSIVE n AS (SELECT 0 AS i FROM rdb$database UNION ALL SELECT i + 1 FROM n WHERE i < 999),"
        " m AS (SELECT 0 AS j FROM rdb$database UNION ALL SELECT j + 1 FROM m WHERE j < 19),"
        " s AS (SELECT CAST(i * 20 + j - 10000 AS NUMERIC(18, 2)) / 100 AS x FROM n CROSS JOIN m) ";
    EXPECT_EQ(db.scalar(rows + "SELECT COUNT(*) FROM s").integer, 20000);
    const std::string text = "CAST(x AS VARCHAR(30))";
    expect_none(db, rows, "numinwords(CAST(x AS DOUBLE PRECISION), 2, 'uk')", spelled(text, ENGLISH));
    expect_none(db, rows, "numinwords(CAST(x AS DOUBLE PRECISION), 2, 'NL')", spelled(text, DUTCH));
    // Whole numbers, and the fraction cut away rather than rounded.
    expect_none(db, rows, "numinwords(CAST(x AS DOUBLE PRECISION) * 100, 0, 'us')",
                spelled("CAST(CAST(x * 100 AS INTEGER) AS VARCHAR(30))", ENGLISH));
    expect_none(db, rows, "numinwords(ABS(CAST(x AS DOUBLE PRECISION)), 1, 'uk')",
                spelled("CAST(CAST(TRUNC(ABS(x), 1) AS NUMERIC(18, 1)) AS VARCHAR(30))", ENGLISH));
}

TEST(NumericWordsEngine, BytesAndLongTextsPassTheEngine) {
    Database& db = shared_database();
    expect_renderings({
        {"numinwords(5, 0, 'de')", "***f\xfcnf***"},
        {"numinwords(6, 0, 'b1')", "***c\x92hwec\x92h***"},
        {"numinwords(1234.5, 1, 'de')", "***eins-zwei-drei-vier-Komma-f\xfcnf***"},
        {"numinwords(12, 2, 'xx')", "???"},
        {"numinwords(12, 2, NULL)", "<null>"},
    });

    // The longest texts (the largest doubles, ten decimals) fit their
    // declared length and arrive whole: every digit of glibc's rendering.
    char digits[400];
    std::snprintf(digits, sizeof digits, "%.10f", -DBL_MAX);
    for (int language : {10, 12, 16}) {
        const char* const* words = velmo::NUM.data() + language * velmo::WORDS_PER_LANGUAGE;
        std::string expected = "***-";
        for (const char* p = digits + 1; *p; ++p)
            expected += std::string("-") + (*p == '.' ? words[velmo::POINT_WORD] : words[*p - '0']);
        expected += "***";
        const std::string code(LANG_INDEX + 3 * language, 2);
        EXPECT_EQ(db.scalar("SELECT numinwords(-1.7976931348623157e308, 10, '" + code + "') FROM rdb$database").text,
                  expected)
            << code;
    }
}

TEST(NumericWordsEngine, Utf8DatabaseReceivesUtf8Words) {
    Database db = Database::create(scratch_dir() + "/number_words_utf8.fdb", "UTF8", "UTF8");
    for (const velmo::Family* family : velmo::catalogue())
        for (const velmo::Entry& e : family->entries)
            if (std::string_view(e.entry_point) == "numinwords") db.run_script(velmo::declaration(e, velmo::sql_name(e)));
    EXPECT_EQ(db.scalar("SELECT numinwords(5.5, 1, 'de') FROM rdb$database").text, "***f\xc3\xbcnf-Komma-f\xc3\xbcnf***");
    EXPECT_EQ(db.scalar("SELECT numinwords(3, 0, 'is') = '***þrír***' FROM rdb$database").render(), "true");
}
