// Formatting against texts the engine builds from EXTRACT and LPAD of the
// same moments, and the clock reader against the engine's TIME arithmetic.
#include "date/languages.hpp"
#include "day_sweep.hpp"
#include "support/sweeps.hpp"
#include "year_days.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace velmo::engine;

namespace {

// The blocks cover both ends of the timestamp range, 1900 as a century year without a leap day,
// 2000 as one with it, and an ordinary leap year next to a common one. Year 1 also shows how each
// format pads a short year.
const YearBlocks years = {{1, 1}, {1899, 1901}, {1999, 2001}, {2008, 2009}, {9999, 9999}};

// The fields of t as the engine extracts them, plain and zero-padded.
const char* fields =
    ", EXTRACT(DAY FROM t) AS d, EXTRACT(MONTH FROM t) AS mo, EXTRACT(YEAR FROM t) AS y"
    ", EXTRACT(HOUR FROM t) AS h, EXTRACT(MINUTE FROM t) AS mi, CAST(FLOOR(EXTRACT(SECOND FROM t)) AS INTEGER) AS s"
    ", EXTRACT(YEARDAY FROM t) AS yd, EXTRACT(WEEKDAY FROM t) AS wd";

// Builds SQL text, not a value: pad("d", 2) is LPAD(d, 2, '0'), which turns 5 into 05. LPAD also
// cuts longer values, so n must be at least the widest value of the field.
std::string pad(const std::string& e, int n) { return "LPAD(" + e + ", " + std::to_string(n) + ", '0')"; }

}  // namespace

TEST(DateFormattingEngine, GformatdFollowsTheEnginesFields) {
    // Each field appears padded and plain, so a mix-up of the two forms or of month (mm) and
    // minute (nn) shows up. 5 March 2009 08:04:09 must give "05.03.2009 08:04:09 5.3.09 8:4:9".
    const std::string numbers = pad("d", 2) + " || '.' || " + pad("mo", 2) + " || '.' || " + pad("y", 4) +
                                " || ' ' || " + pad("h", 2) + " || ':' || " + pad("mi", 2) + " || ':' || " +
                                pad("s", 2) + " || ' ' || d || '.' || mo || '.' || " + pad("MOD(y, 100)", 2) +
                                " || ' ' || h || ':' || mi || ':' || s";
    // The names come from the library's own German name functions, so this checks that the
    // functions agree, not the spelling. The short forms are the first three letters of the long
    // names, unlike %a of datetostrlang, which gives "So" for Sonntag.
    const std::string names =
        "cdowlonglang(t, 'de') || ', ' || SUBSTRING(cdowlonglang(t, 'de') FROM 1 FOR 3) || ' ' ||"
        " cmonthlonglang(t, 'de') || ' ' || SUBSTRING(cmonthlonglang(t, 'de') FROM 1 FOR 3)";
    expect_no_mismatch(days_of_years(years, fields), days_in_blocks(years), {
        {"gformatd('dd.mm.yyyy hh:nn:ss d.m.yy h:n:s', t) IS DISTINCT FROM " + numbers,
         "t, gformatd('dd.mm.yyyy hh:nn:ss d.m.yy h:n:s', t)"},
        {"gformatd('dddd, ddd mmmm mmm', t) IS DISTINCT FROM " + names, "t, gformatd('dddd, ddd mmmm mmm', t)"},
    });
    // 6000 weekday names would need 66,000 characters.
    std::string many = "CHAR_LENGTH(gformatd('";
    // 5 March 2009 is a Thursday, and "Donnerstag," has 11 characters, hence 6000 * 11 = 66,000.
    // The result has to stop at 32765, which falls inside a name.
    for (int i = 0; i < 6000; ++i) many += "dddd,";
    many += "', TIMESTAMP '2009-03-05 08:04:09'))";
    expect_renderings({{many.c_str(), "32765"}});
}

// EXTRACT(YEARDAY) counts from 0 but %j from 001, hence yd + 1; 5 March 2009 is 31 + 28 + 5 = 064.
// Weekdays need no shift, since %w and the engine both start with 0 for Sunday.
TEST(DateFormattingEngine, DatetostrFollowsTheEnginesFields) {
    // The process runs in the C locale: English names.
    const std::string expected = "y || '-' || " + pad("mo", 2) + " || '-' || " + pad("d", 2) + " || ' ' || " +
                                 pad("h", 2) + " || ':' || " + pad("mi", 2) + " || ':' || " + pad("s", 2) +
                                 " || ' ' || " + pad("yd + 1", 3) + " || ' ' || wd || ' ' || " + pad("MOD(y, 100)", 2) +
                                 " || ' ' || cdowlong(t) || ' ' || cmonthshort(t)";
    // The year is deliberately left unpadded in the expected text: for year 1, %Y gives "1", while
    // %y gives "01".
    expect_no_mismatch(days_of_years(years, fields), days_in_blocks(years), {
        {"datetostr(t, '%Y-%m-%d %H:%M:%S %j %w %y %A %b') IS DISTINCT FROM " + expected,
         "t, datetostr(t, '%Y-%m-%d %H:%M:%S %j %w %y %A %b')"},
    });
    // The two formats hold only plain characters, so the output would be as long as the format,
    // and they lie on either side of the length limit. Both strings are named variables because
    // the table below takes their c_str() pointers, which must stay valid during the call.
    const std::string longest = "CHAR_LENGTH(datetostr(TIMESTAMP '2009-03-05 08:04:09', '" + std::string(254, 'x') + "'))";
    const std::string too_long = "datetostr(TIMESTAMP '2009-03-05 08:04:09', '" + std::string(255, 'x') + "')";
    expect_renderings({
        {"datetostr(TIMESTAMP '2009-03-05 08:04:09', '%d.%m.%Y')", "05.03.2009"},
        {longest.c_str(), "254"},
        {too_long.c_str(), ""},
        {"datetostr(NULL, '%d')", "<null>"},
    });
}

TEST(DateFormattingEngine, DatetostrlangNamesEveryDayInEveryLanguage) {
    // Builds a one-column table with a row per language. The codes are two letters long and start
    // three characters apart in LANGUAGE_CODES, hence 3 * row.
    std::string codes = "c AS (";
    for (int row = 0; row < velmo::LANGUAGE_COUNT; ++row) {
        if (row) codes += " UNION ALL ";
        codes += "SELECT CAST('" + std::string(velmo::LANGUAGE_CODES + 3 * row, 2) +
                 "' AS VARCHAR(2)) AS code FROM rdb$database";
    }
    codes += ")";
    // 2009 in all 29 languages; the short forms where a language has short
    // weekday names of its own (the others use the long name whole).
    std::string cte = days_of_years({{2009, 2009}}, fields);
    // The last character of the WITH clause is dropped so that further tables can follow after a
    // comma; this needs the clause to end in exactly one blank. Crossing the 365 days of 2009 with
    // 29 languages gives 10,585 rows in x.
    cte = cte.substr(0, cte.size() - 1) + ", " + codes + ", x AS (SELECT r.*, code FROM r CROSS JOIN c) ";
    const std::string long_form = "datetostrlang(t, '%A, %d. %B %Y', code)";
    const std::string short_form = "datetostrlang(t, '%a %d %b', code)";
    Database& db = shared_database();
    expect_same_in(db, cte, "x", long_form,
                   "cdowlonglang(t, code) || ', ' || " + pad("d", 2) + " || '. ' || cmonthlonglang(t, code) || ' ' || y",
                   "1 = 1", true);
    // English "May" is long and short at once, so it becomes the long name.
    const std::string month = "IIF(mo = 5, cmonthlonglang(t, code), cmonthshortlang(t, code))";
    // This list and the NOT IN list of the next call must stay identical, so that each language is
    // compared exactly once. A language that gains short weekday names has to be added to both.
    expect_same_in(db, cte, "x", short_form,
                   "cdowshortlang(t, code) || ' ' || " + pad("d", 2) + " || ' ' || " + month,
                   "code IN ('uk', 'de', 'fr', 'it', 'es', 'pt', 'se', 'dk', 'fi')", true);
    expect_same_in(db, cte, "x", short_form,
                   "cdowlonglang(t, code) || ' ' || " + pad("d", 2) + " || ' ' || " + month,
                   "code NOT IN ('uk', 'de', 'fr', 'it', 'es', 'pt', 'se', 'dk', 'fi')", true);
    // 250 characters of English names grow to 350 in Latin, cut at 255.
    std::string wednesdays = "datetostrlang(TIMESTAMP '2009-03-05 08:04:09', '";
    // The format holds the word Wednesday itself, not %A, and the date is a Thursday: English
    // names standing in the plain text are translated too. Each 10-character piece becomes the 14
    // characters of "Dies Mercurii ".
    for (int i = 0; i < 25; ++i) wednesdays += "Wednesday ";
    wednesdays += "', 'va')";
    EXPECT_EQ(eval(wednesdays).text.size(), 255u);
    EXPECT_EQ(eval(wednesdays).text.substr(0, 28), "Dies Mercurii Dies Mercurii ");
    expect_renderings({
        {"datetostrlang(TIMESTAMP '2009-03-05 08:04:09', '%A, %d. %B %Y', 'de')", "Donnerstag, 05. M\xe4rz 2009"},
        {"datetostrlang(TIMESTAMP '2009-03-01 08:04:09', '%a %A', 'de')", "So Sonntag"},
        {"datetostrlang(TIMESTAMP '2009-03-05 08:04:09', '%A', 'zz')", "???"},
        {"datetostrlang(TIMESTAMP '2009-03-07 08:04:09', '%A', 'ie')", "D\xe9 Sathairn"},
        {"datetostrlang(TIMESTAMP '2009-03-05 08:04:09', '%A', NULL)", "<null>"},
    });
}

TEST(DateFormattingEngine, StrtotimeAgainstTimeArithmetic) {
    // Every minute of the day in 12-hour form, and texts whose minutes and
    // seconds run past the hour or the day (TIME arithmetic wraps the day).
    const std::string minutes = rows("i * 2 + j AS k", 2) + ", g AS (SELECT k / 60 AS h, MOD(k, 60) AS mi FROM r"
                                " WHERE k < 1440), q AS (SELECT h, mi, IIF(MOD(h, 12) = 0, 12, MOD(h, 12)) || ':' ||"
                                " LPAD(mi, 2, '0') || IIF(h < 12, ' AM', ' PM') AS txt FROM g) ";
    // The count of 1440 proves that no minute is missing. The hours 0 and 12 are both written as
    // 12 and differ only in the marker: minute 0 is "12:00 AM", minute 720 is "12:00 PM".
    EXPECT_EQ(expect_same_in(shared_database(), minutes, "q", "strtotime(txt)",
                             "DATEADD(h * 60 + mi MINUTE TO TIME '00:00:00')", "1 = 1", false),
              1440);
    const std::string spill = rows("i AS i, j AS j", 3) + ", q AS (SELECT i, j, MOD(i, 13) AS h, i * 7 - 900 AS mi,"
                              " j * 4001 - 3000 AS s FROM r) ";
    // Minutes and seconds may be negative as well. With i = 0 and j = 0 the text is "0:-900:-3000
    // AM", that is -57,000 seconds, which wraps to 29,400 or 08:10:00. The hour 12 counts as 0
    // because of the AM.
    EXPECT_EQ(expect_same_in(shared_database(), spill, "q", "strtotime(h || ':' || mi || ':' || s || ' AM')",
                             "DATEADD(IIF(h = 12, 0, h) * 3600 + mi * 60 + s SECOND TO TIME '00:00:00')", "1 = 1",
                             false),
              3000);
    // A lower-case am and a missing marker both give a time twelve hours later: 10:30 becomes
    // 22:30, and 14:30 wraps to 02:30. In the third text, 23 hours, 99 minutes and 99 seconds add
    // up to 24:40:39.
    expect_renderings({
        {"strtotime('10:30 am')", "22:30:00.0000"},
        {"strtotime('14:30')", "02:30:00.0000"},
        {"strtotime('11:99:99 PM')", "00:40:39.0000"},
        {"strtotime('-5:00 AM')", "19:00:00.0000"},
        {"strtotime(NULL)", "<null>"},
    });
}
