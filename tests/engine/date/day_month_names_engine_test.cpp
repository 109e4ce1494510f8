// Day and month names through the engine: the declared character set must
// carry the ISO-8859-1 bytes unchanged (or, in a UTF8 database, convert them
// to proper UTF-8), and the names must follow the engine's own calendar.
#include "registry/registry.hpp"
#include "registry/sql_names.hpp"
#include "registry/sql_script.hpp"
#include "support/sweeps.hpp"
#include "unit/date/day_month_names_utf8.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace velmo::engine;
using namespace velmo::test;

namespace {

// The 29 codes as rows (r = row index, code), plus their upper-case forms.
std::string codes_cte() {
    std::string out = "c AS (";
    for (int r = 0; r < 29; ++r) {
        if (r) out += " UNION ALL ";
        out += "SELECT " + std::to_string(r) + " AS r, CAST('" + LANGUAGE_CODES_IN_ORDER[r] +
               "' AS VARCHAR(5)) AS code FROM rdb$database";
    }
    return out + ")";
}

// Every long and short name of every language, by row, kind and index:
// kind 0 long weekday, 1 short weekday, 2 long month, 3 short month, the
// last two columns with the upper-case code. 1 March 2009 is a Sunday.
std::string every_name_query() {
    return "WITH RECURSIVE n AS (SELECT 0 AS i FROM rdb$database UNION ALL SELECT i + 1 FROM n WHERE i < 11), " +
           codes_cte() +
           " SELECT r, 0, i, cdowlonglang(DATEADD(i DAY TO TIMESTAMP '2009-03-01 13:45:30'), code),"
           "   cdowlonglang(DATEADD(i DAY TO TIMESTAMP '2009-03-01 13:45:30'), UPPER(code)) FROM c, n WHERE i < 7"
           " UNION ALL SELECT r, 1, i, cdowshortlang(DATEADD(i DAY TO TIMESTAMP '2009-03-01 00:00:00'), code),"
           "   cdowshortlang(DATEADD(i DAY TO TIMESTAMP '2009-03-01 00:00:00'), UPPER(code)) FROM c, n WHERE i < 7"
           " UNION ALL SELECT r, 2, i, cmonthlonglang(DATEADD(i MONTH TO TIMESTAMP '2009-01-31 23:59:59'), code),"
           "   cmonthlonglang(DATEADD(i MONTH TO TIMESTAMP '2009-01-31 23:59:59'), UPPER(code)) FROM c, n"
           " UNION ALL SELECT r, 3, i, cmonthshortlang(DATEADD(i MONTH TO TIMESTAMP '2009-01-01 00:00:00'), code),"
           "   cmonthshortlang(DATEADD(i MONTH TO TIMESTAMP '2009-01-01 00:00:00'), UPPER(code)) FROM c, n";
}

// The UTF-8 name the engine should deliver for a row of every_name_query.
std::string expected_utf8(int row, int kind, int i) {
    switch (kind) {
        case 0: return LONG_WEEKDAYS_UTF8[row][i];
        case 1: return SHORT_WEEKDAYS_UTF8[row][i];
        case 2: return MONTHS_UTF8[row][i];
    }
    return MONTHS_UTF8[row][i];
}

// First `n` characters of a text whose characters are single bytes.
std::string cut(const std::string& s, std::size_t n) { return s.substr(0, n); }

}  // namespace

TEST(DateNamesEngine, EveryNameArrivesAsItsLatin1Bytes) {
    Database& db = shared_database();
    const auto rows = db.query(every_name_query());
    ASSERT_EQ(rows.size(), 29u * (7 + 7 + 12 + 12));
    for (const Row& row : rows) {
        const int r = static_cast<int>(row[0].integer), kind = static_cast<int>(row[1].integer);
        const int i = static_cast<int>(row[2].integer);
        std::string expected = latin1(expected_utf8(r, kind, i));
        if (kind == 1) expected = cut(expected, 4);
        if (kind == 3) expected = cut(expected, 3);
        // French June and July are "Jun" and "Jul" for the code "fr" alone;
        // upper-case codes select the same names, but not that rule.
        const bool french_rule = r == 2 && kind == 3 && (i == 5 || i == 6);
        const std::string where = std::string(LANGUAGE_CODES_IN_ORDER[r]) + " " + std::to_string(kind) + " " +
                                  std::to_string(i);
        EXPECT_EQ(row[3].text, french_rule ? (i == 5 ? "Jun" : "Jul") : expected) << where;
        EXPECT_EQ(row[4].text, french_rule ? "Jui" : expected) << where;
    }
    EXPECT_EQ(db.scalar("SELECT cmonthlonglang(TIMESTAMP '2009-03-15 10:00:00', 'de') FROM rdb$database").text,
              "\x4d\xe4\x72\x7a");
    EXPECT_EQ(db.scalar("SELECT cdowlonglang(TIMESTAMP '2009-03-04 10:00:00', 'b1') FROM rdb$database").text,
              "Dimerc\x92her");
}

TEST(DateNamesEngine, CodesThroughTheEngine) {
    expect_renderings({
        {"cdowlonglang(TIMESTAMP '2009-03-01 10:00:00', 'us')", "Sunday"},
        {"cdowlonglang(TIMESTAMP '2009-03-01 10:00:00', 'US')", "Sunday"},
        {"cdowlonglang(TIMESTAMP '2009-03-01 10:00:00', 'k-')", "Sunday"},
        {"cdowlonglang(TIMESTAMP '2009-03-01 10:00:00', 'de-CH')", "Sonntag"},
        {"cdowlonglang(TIMESTAMP '2009-03-01 10:00:00', 'xx')", "???"},
        {"cdowshortlang(TIMESTAMP '2009-03-01 10:00:00', 'zz')", "???"},
        {"cmonthlonglang(TIMESTAMP '2009-03-01 10:00:00', 'zz')", "???"},
        {"cmonthshortlang(TIMESTAMP '2009-03-01 10:00:00', 'zz')", "???"},
        {"cmonthshortlang(TIMESTAMP '2009-03-01 10:00:00', '')", "???"},
        {"cmonthshortlang(TIMESTAMP '2009-03-01 10:00:00', 'd')", "???"},
        {"cmonthshortlang(TIMESTAMP '2009-08-01 10:00:00', 'fr')", "Ao\xfb"},
        {"cdowlonglang(NULL, 'de')", "<null>"},
        {"cdowlonglang(TIMESTAMP '2009-03-01 10:00:00', NULL)", "<null>"},
    });
}

TEST(DateNamesEngine, NamesFollowTheEnginesCalendar) {
    Database& db = shared_database();
    // 20000 moments from 1600 to 2400 with varied times of day.
    const std::string moments =
        "WITH RECURSIVE n AS (SELECT 0 AS i FROM rdb$database UNION ALL SELECT i + 1 FROM n WHERE i < 999),"
        " m AS (SELECT 0 AS j FROM rdb$database UNION ALL SELECT j + 1 FROM m WHERE j < 19),"
        " s AS (SELECT DATEADD(MOD(i * 7919 + j * 104729, 86400) SECOND TO"
        "   DATEADD(i * 292 + j * 13 + MOD(i, 11) DAY TO TIMESTAMP '1600-01-01 00:00:00')) AS t FROM n CROSS JOIN m) ";
    const std::string weekday =
        "DECODE(EXTRACT(WEEKDAY FROM t), 0, 'Sunday', 1, 'Monday', 2, 'Tuesday', 3, 'Wednesday', 4, 'Thursday',"
        " 5, 'Friday', 6, 'Saturday')";
    const std::string month =
        "DECODE(EXTRACT(MONTH FROM t), 1, 'January', 2, 'February', 3, 'March', 4, 'April', 5, 'May', 6, 'June',"
        " 7, 'July', 8, 'August', 9, 'September', 10, 'October', 11, 'November', 12, 'December')";
    const std::string differ = " FROM s WHERE cdowlong(t) IS DISTINCT FROM " + weekday +
                               " OR cdowshort(t) IS DISTINCT FROM LEFT(" + weekday + ", 3)" +
                               " OR cmonthlong(t) IS DISTINCT FROM " + month +
                               " OR cmonthshort(t) IS DISTINCT FROM LEFT(" + month + ", 3)";
    EXPECT_EQ(db.scalar(moments + "SELECT COUNT(*) FROM s").integer, 20000);
    const Value mismatches = db.scalar(moments + "SELECT COUNT(*)" + differ);
    if (mismatches.integer != 0) {
        std::string shown;
        for (const Row& r : db.query(moments + "SELECT FIRST 3 t, cdowlong(t), cmonthlong(t)" + differ))
            shown += "\n  " + r[0].render() + ": " + r[1].render() + ", " + r[2].render();
        ADD_FAILURE() << mismatches.integer << " moments named wrongly" << shown;
    }

    // In every language a name depends on the weekday or month alone, and
    // the short forms are cut from the long ones wherever no short row of
    // its own exists.
    const std::string days =
        "WITH RECURSIVE n AS (SELECT 0 AS i FROM rdb$database UNION ALL SELECT i + 1 FROM n WHERE i < 399), " +
        codes_cte() +
        ", s AS (SELECT code, r, i, DATEADD(i * 37 DAY TO TIMESTAMP '1899-12-30 07:00:00') AS t FROM c, n) ";
    const std::string per_language =
        " FROM s WHERE cdowlonglang(t, code) IS DISTINCT FROM"
        "   cdowlonglang(DATEADD(EXTRACT(WEEKDAY FROM t) DAY TO TIMESTAMP '2009-03-01 00:00:00'), code)"
        " OR cmonthlonglang(t, code) IS DISTINCT FROM"
        "   cmonthlonglang(DATEADD(EXTRACT(MONTH FROM t) - 1 MONTH TO TIMESTAMP '2009-01-01 00:00:00'), code)"
        " OR (r NOT IN (0, 1, 2, 3, 4, 5, 8, 9, 10) AND"
        "     cdowshortlang(t, code) IS DISTINCT FROM LEFT(cdowlonglang(t, code), 4))"
        " OR (code <> 'fr' AND cmonthshortlang(t, code) IS DISTINCT FROM LEFT(cmonthlonglang(t, code), 3))";
    const Value wrong = db.scalar(days + "SELECT COUNT(*)" + per_language);
    if (wrong.integer != 0) {
        std::string shown;
        for (const Row& r : db.query(days + "SELECT FIRST 3 code, t" + per_language))
            shown += "\n  " + r[0].render() + " " + r[1].render();
        ADD_FAILURE() << wrong.integer << " names that differ" << shown;
    }
}

TEST(DateNamesEngine, Utf8DatabaseReceivesUtf8Names) {
    Database db = Database::create(scratch_dir() + "/date_names_utf8.fdb", "UTF8", "UTF8");
    std::string declarations;
    for (const velmo::Family* family : velmo::catalogue())
        for (const velmo::Entry& e : family->entries)
            if (std::string_view name = e.entry_point; name.starts_with("cdow") || name.starts_with("cmonth"))
                declarations += velmo::declaration(e, velmo::sql_name(e));
    db.run_script(declarations);

    EXPECT_EQ(db.scalar("SELECT cmonthlonglang(TIMESTAMP '2009-03-15 10:00:00', 'de') FROM rdb$database").text,
              "M\xc3\xa4rz");
    EXPECT_EQ(db.scalar("SELECT cmonthlonglang(TIMESTAMP '2009-03-15 10:00:00', 'de') = 'März' FROM rdb$database")
                  .render(),
              "true");
    // The Breton apostrophe, byte 0x92 in ISO-8859-1, is the code point U+0092.
    EXPECT_EQ(db.scalar("SELECT cdowlonglang(TIMESTAMP '2009-03-04 10:00:00', 'b1') FROM rdb$database").text,
              "Dimerc\xc2\x92her");
    for (const Row& row : db.query(every_name_query())) {
        const int r = static_cast<int>(row[0].integer), kind = static_cast<int>(row[1].integer);
        const int i = static_cast<int>(row[2].integer);
        if (kind != 0 && kind != 2) continue;  // the cut forms are checked in bytes above
        std::string expected = expected_utf8(r, kind, i);
        for (std::size_t p; (p = expected.find("\u2019")) != std::string::npos;) expected.replace(p, 3, "\xc2\x92");
        EXPECT_EQ(row[3].text, expected) << LANGUAGE_CODES_IN_ORDER[r] << " " << kind << " " << i;
    }
}
