// The UTF-8 twins through the engine, in a UTF8 database over a UTF8
// connection: every twin's sample and NULL call, Python's str operations,
// the engine's built-ins on the same values in the same query, and the 8-bit
// originals on Latin-1 text, where both must agree.
#include "registry/sql_names.hpp"
#include "registry/sql_script.hpp"
#include "support/engine.hpp"
#include "support/sql_calls.hpp"
#include "support/utf8_oracle.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

using namespace velmo;
using namespace velmo::engine;

namespace {

// The static local is built on the first call and then shared by every test in this process, so
// the scripts run once. Tests must leave it as they found it, because the next one reads the same
// database.
Database& utf8_database() {
    static Database db = [] {
        // The shard name goes into the file name, so processes with different VELMO_SHARD values
        // that share a scratch directory do not create the same database file. Without the
        // variable the file is unicode_all.fdb.
        const char* shard = std::getenv("VELMO_SHARD");
        Database d = Database::create(scratch_dir() + "/unicode_" + (shard ? shard : "all") + ".fdb", "UTF8", "UTF8");
        // Both scripts are needed: the twins come from TWIN_SCRIPT, and the comparison with the
        // originals calls those in the same query.
        d.run_script(read_file(generated_sql_dir() + "/velmo.sql"));
        d.run_script(read_file(generated_sql_dir() + "/" + TWIN_SCRIPT));
        return d;
    }();
    return db;
}

// Builds an SQL literal by doubling each apostrophe, so it's becomes 'it''s'. Going byte by byte
// is fine for UTF-8, because the bytes of a multi-byte character are all 0x80 or above and cannot
// equal an apostrophe.
std::string quoted(const std::string& s) {
    std::string out = "'";
    for (char c : s) {
        out += c;
        if (c == '\'') out += '\'';
    }
    return out + "'";
}

// Both expressions over the value `s`, as the client receives them.
std::pair<std::string, std::string> both(const std::string& s, const std::string& first, const std::string& second) {
    // The derived table gives the value the column name s, which both expressions use, so they see
    // one typed value in one statement. rdb$database holds a single row, hence at(0). The cast
    // limits s to 200 characters.
    Row row = utf8_database().query("SELECT " + first + ", " + second + " FROM (SELECT CAST(" + quoted(s) +
                                    " AS VARCHAR(200) CHARACTER SET UTF8) AS s FROM rdb$database)")
                  .at(0);
    // Rendering lets results of different SQL types be compared as text; a count of four, for
    // instance, renders as "4".
    return {row.at(0).render(), row.at(1).render()};
}

// The mix covers characters of one to four bytes, an emoji followed by a skin tone modifier, and
// the empty text. The bytes CC 81 are the combining acute accent U+0301, which counts as a
// character of its own, so an e followed by it has length 2.
const std::vector<std::string> TEXTS = {
    "Straße Привет", "Łódź", "Žluťoučký kůň úpěl ďábelské ódy", "Ελληνικά γλώσσα", "日本語のテキスト",
    "emoji 😀👍🏽 end", "e\xCC\x81te\xCC\x81 cafe\xCC\x81", "plain ascii", "", " two  spaces ",
};

}  // namespace

TEST(UnicodeTwins, EveryTwinAnswersItsSampleAndNullToNulls) {
    for (const Twin& t : twins()) {
        SCOPED_TRACE(t.row.entry_point);
        // The try sits inside the loop, so an engine error fails this twin and the loop goes on to
        // the next.
        try {
            Value with_nulls = utf8_database().scalar("SELECT " + sample_call(t.row, true) + " FROM rdb$database");
            EXPECT_TRUE(with_nulls.null) << with_nulls.render();
            Value with_sample = utf8_database().scalar("SELECT " + sample_call(t.row) + " FROM rdb$database");
            // This check is fatal because the next line compares with the expected string. A twin
            // registered without one ends the whole test here.
            ASSERT_NE(t.row.options.expect, nullptr);
            EXPECT_EQ(with_sample.render(), t.row.options.expect) << sample_call(t.row);
        } catch (const EngineError& error) {
            ADD_FAILURE() << error.what();
        }
    }
}

// Łódź has 4 characters in 7 bytes, so counting bytes would show up at once: the length would be
// 7, and ź would be found at 6 instead of 4. u_strpos takes the text sought first and counts from
// 1.
TEST(UnicodeTwins, TheIssuesExamples) {
    EXPECT_EQ(utf8_database().scalar("SELECT u_left('Łódź', 1) FROM rdb$database").render(), "Ł");
    EXPECT_EQ(utf8_database().scalar("SELECT u_stringlength('Łódź') FROM rdb$database").render(), "4");
    EXPECT_EQ(utf8_database().scalar("SELECT u_strpos('ź', 'Łódź') FROM rdb$database").render(), "4");
    EXPECT_EQ(utf8_database()
                  .scalar("SELECT u_cdowlonglang(TIMESTAMP '2024-03-11 00:00:00', 'hu') FROM rdb$database")
                  .render(),
              "Hétfő");
}

TEST(UnicodeTwins, AgreeWithTheBuiltinsInTheSameQuery) {
    for (const std::string& s : TEXTS) {
        SCOPED_TRACE(s);
        // Runs the twin and the built-in over the current text and compares the rendered answers.
        // Both expressions refer to the text as s, the column that both() supplies.
        auto same = [&](const std::string& twin, const std::string& builtin) {
            auto [a, b] = both(s, twin, builtin);
            EXPECT_EQ(a, b) << twin << " against " << builtin;
        };
        same("u_stringlength(s)", "CHAR_LENGTH(s)");
        same("u_ltrim(s)", "TRIM(LEADING FROM s)");
        same("u_rtrim(s)", "TRIM(TRAILING FROM s)");
        same("u_lrtrim(s)", "TRIM(s)");
        // The amounts go from nothing to 40, which is past the end of the longest text (31
        // characters), so cuts beyond the end are compared too.
        for (int n : {0, 1, 2, 3, 5, 40}) {
            const std::string k = std::to_string(n);
            same("u_left(s, " + k + ")", "LEFT(s, " + k + ")");
            same("u_right(s, " + k + ")", "RIGHT(s, " + k + ")");
            // u_mid1 counts positions from 1 and u_mid from 0. For k = 2 both start at the third
            // character, which is why only the first call adds 1.
            same("u_mid1(s, " + k + " + 1, 3)", "SUBSTRING(s FROM " + k + " + 1 FOR 3)");
            same("u_mid(s, " + k + ", 2)", "SUBSTRING(s FROM " + k + " + 1 FOR 2)");
            same("u_strstuff(s, " + k + " + 1, 2, 'ß·')", "OVERLAY(s PLACING 'ß·' FROM " + k + " + 1 FOR 2)");
            // The text sought is cut from s itself. Once k is past the end it is empty, so the
            // answers for an empty search text are compared as well.
            same("u_strpos(SUBSTRING(s FROM " + k + " + 1 FOR 2), s)", "POSITION(SUBSTRING(s FROM " + k + " + 1 FOR 2) IN s)");
            // u_substr takes the text first and counts from 0, so it is one less than POSITION: a
            // match at the first character gives 0.
            same("u_substr(s, SUBSTRING(s FROM " + k + " + 1 FOR 1))", "POSITION(SUBSTRING(s FROM " + k + " + 1 FOR 1) IN s) - 1");
            // The target length is relative to s, so k is the number of characters to add. With k
            // = 0 nothing is added, and with k = 3 the two-character fill is cut in its second
            // round, giving ñ·ñ.
            same("u_padright(s, 'ñ·', CHAR_LENGTH(s) + " + k + ")", "RPAD(s, CHAR_LENGTH(s) + " + k + ", 'ñ·')");
            same("u_r_padright(s, CHAR_LENGTH(s) + " + k + ", '😀')", "RPAD(s, CHAR_LENGTH(s) + " + k + ", '😀')");
            // The replacement is longer than the single character it replaces, so the result grows
            // with each match.
            same("u_replace(s, SUBSTRING(s FROM " + k + " + 1 FOR 1), 'ŁŁ')",
                 "REPLACE(s, SUBSTRING(s FROM " + k + " + 1 FOR 1), 'ŁŁ')");
        }
        same("u_strrepeat(s, 3)", "s || s || s");
        same("u_strofchar(s, 2)", "LEFT(s, 1) || LEFT(s, 1)");
    }
}

// Runs each listed call through the twin and its 8-bit original in one query. The texts and
// arguments keep to characters that Latin-1 can hold, since outside that set the two have no
// common answer to compare.
TEST(UnicodeTwins, AgreeWithTheOriginalsOnLatin1Text) {
    const std::vector<std::string> latin1 = {"Straße", " café au lait\t", "ÄÖÜäöüß ÿ", "a,b,,c", "", "über über"};
    // Each call with the text as {t}; the original under its own SQL name.
    const std::vector<std::pair<std::string, std::string>> calls = {
        {"stringlength", "{t}"}, {"ord", "{t}"}, {"strofchar", "{t}, 3"}, {"strrepeat", "{t}, 2"},
        {"left", "{t}, 3"}, {"right", "{t}, 4"}, {"mid", "{t}, 1, 4"}, {"mid1", "{t}, 2, 3"},
        {"strcopy", "{t}, 3, 9"}, {"strstuff", "{t}, 2, 2, 'éè'"}, {"strrm", "{t}, 2"}, {"ltrim", "{t}"},
        {"rtrim", "{t}"}, {"lrtrim", "{t}"}, {"stripstring", "{t}, 'aéü'"}, {"stripstringhold", "{t}, 'aéü'"},
        {"padleft", "{t}, 'xé', 12"}, {"r_padleft", "{t}, 12, 'é'"}, {"padright", "{t}, 'äb', 11"},
        {"r_padright", "{t}, 11, '-'"}, {"padcenter", "{t}, 'ü*', 13"}, {"substr", "{t}, 'ü'"},
        {"substrnull", "{t}, 'é'"}, {"strsub", "'ß', {t}"}, {"strsubnull", "'b', {t}"}, {"strpos", "'ö', {t}"},
        {"stringcount", "{t}, 'ü'"}, {"replace", "{t}, 'ü', 'ÿÿ'"}, {"wordcount", "{t}"},
        {"wordnum", "{t}, 2, ' ,', 0"}, {"character", "233"}, {"character", "65"},
    };
    std::size_t compared = 0;
    for (const Twin& t : twins())
        for (const auto& [name, args] : calls) {
            if (name != t.original->entry_point) continue;
            for (const std::string& s : latin1) {
                // The argument pattern is copied because it is filled again for the next text. A
                // pattern holds at most one {t}, which becomes the column name s; the ones for
                // character have none and go through unchanged.
                std::string filled = args;
                if (auto at = filled.find("{t}"); at != std::string::npos) filled.replace(at, 3, "s");
                auto [twin, original] = both(s, std::string(t.row.entry_point) + "(" + filled + ")",
                                             sql_name(*t.original) + "(" + filled + ")");
                EXPECT_EQ(twin, original) << name << "(" << filled << ") on " << s;
                ++compared;
            }
        }
    // The four names: every language but the two whose letters the 8-bit
    // table cannot hold, every weekday and month.
    const char* const names[] = {"cdowlonglang", "cdowshortlang", "cmonthlonglang", "cmonthshortlang"};
    for (const char* name : names)
        for (const char* code : {"de", "fr", "FR", "es", "pt", "is", "fo", "lu", "s2", "ie", "xx"})
            for (int month = 1; month <= 12; ++month) {
                const std::string day = "TIMESTAMP '2024-" + std::string(month < 10 ? "0" : "") +
                                        std::to_string(month) + "-0" + std::to_string(1 + month % 7) + " 00:00:00'";
                const std::string args = "(" + day + ", '" + code + "')";
                // These functions take a date and a language code but no text, so the empty value
                // only satisfies both() and neither expression reads s.
                auto [twin, original] = both("", std::string("u_") + name + args, std::string(name) + args);
                EXPECT_EQ(twin, original) << name << args;
                ++compared;
            }
    EXPECT_GT(compared, 500u);
}

// The short weekday names are cut by characters: Hétf is 4 characters but 5 bytes. Dimerc’her has
// 10 characters, though its apostrophe U+2019 alone takes 3 bytes in UTF-8.
TEST(UnicodeTwins, NamesCarryTheLettersLatin1Lacks) {
    struct Case { const char* call; const char* answer; };
    const Case cases[] = {
        {"u_cdowlonglang(TIMESTAMP '2024-03-11 00:00:00', 'hu')", "Hétfő"},
        {"u_cdowshortlang(TIMESTAMP '2024-03-11 00:00:00', 'hu')", "Hétf"},
        {"u_cdowlonglang(TIMESTAMP '2024-03-14 00:00:00', 'hu')", "Csütörtök"},
        {"u_cdowlonglang(TIMESTAMP '2024-03-13 00:00:00', 'b1')", "Dimerc’her"},
        {"u_cdowshortlang(TIMESTAMP '2024-03-13 00:00:00', 'b1')", "Dime"},
        {"u_cmonthshortlang(TIMESTAMP '2024-04-01 00:00:00', 'hu')", "Ápr"},
        {"CHAR_LENGTH(u_cdowlonglang(TIMESTAMP '2024-03-13 00:00:00', 'b1'))", "10"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(utf8_database().scalar(std::string("SELECT ") + c.call + " FROM rdb$database").render(), c.answer)
            << c.call;
}

// Each call asks for more than 8191 characters; the replacement, for example, turns 8000
// characters into 12000. At four bytes each, 8191 characters take 32764 bytes, just within the
// 32765 a Firebird VARCHAR can hold.
TEST(UnicodeTwins, ResultsAreCutAt8191CharactersNeverInsideOne) {
    // The short package refuses a result of more than 2047 characters instead.
    if (edition() == Edition::Udr && package_capacity() < FULL_CAPACITY) GTEST_SKIP();
    struct Case { const char* call; const char* length; };
    const Case cases[] = {
        {"CHAR_LENGTH(u_strrepeat('日本😀', 5000))", "8191"},
        {"OCTET_LENGTH(u_strrepeat('日本😀', 5000))", "27303"},  // 2730 times 10 bytes and 日
        {"CHAR_LENGTH(u_strofchar('😀', 9000))", "8191"},
        {"CHAR_LENGTH(u_padright('a', 'é', 100000))", "8191"},
        {"CHAR_LENGTH(u_replace(u_strrepeat('ab', 4000), 'a', 'ЖЖ'))", "8191"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(utf8_database().scalar(std::string("SELECT ") + c.call + " FROM rdb$database").render(), c.length)
            << c.call;
}

TEST(UnicodeTwins, TakeAndGiveTextsOfTheirWholeCapacityOfFourByteCharacters) {
    // 8191 characters in the UDF edition and the full package, 2047 in the
    // short one: a text of that many emoji passes whole both ways, one more
    // fails with "string right truncation".
    const int capacity = edition() == Edition::Udr && package_capacity() < FULL_CAPACITY ? TWIN_SHORT_CAPACITY
                                                                                          : TWIN_CAPACITY;
    const std::string n = std::to_string(capacity), more = std::to_string(capacity + 1);
    // LPAD lets the engine build the long argument, so the statement itself stays short.
    EXPECT_EQ(utf8_database()
                  .scalar("SELECT u_stringlength(LPAD('', " + n + ", '😀')) FROM rdb$database")
                  .render(),
              n);
    // Counting bytes shows that whole emoji came back: 8191 of them make 32764 bytes, and 2047
    // make 8188.
    EXPECT_EQ(utf8_database().scalar("SELECT OCTET_LENGTH(u_strofchar('😀', " + n + ")) FROM rdb$database").render(),
              std::to_string(4 * capacity));
    try {
        utf8_database().scalar("SELECT u_stringlength(LPAD('', " + more + ", '😀')) FROM rdb$database");
        ADD_FAILURE() << "an argument of " << more << " characters passed";
    } catch (const EngineError& error) {
        EXPECT_NE(std::string(error.what()).find("truncation"), std::string::npos) << error.what();
    }
    // Only the short package refuses a result that is too long. With the larger capacity it is cut
    // instead, as the test before this one checks.
    if (capacity == TWIN_SHORT_CAPACITY) {
        try {
            utf8_database().scalar("SELECT u_strofchar('😀', " + more + ") FROM rdb$database");
            ADD_FAILURE() << "a result of " << more << " characters passed";
        } catch (const EngineError& error) {
            EXPECT_NE(std::string(error.what()).find("string right truncation"), std::string::npos) << error.what();
        }
    }
}

// Builds random calls twice over, as a line for the Python oracle and as an SQL expression, then
// compares the answers pair by pair. Both forms must be made from the same drawn values, in the
// same argument order.
TEST(UnicodeTwins, AnswerAsPythonDoesThroughTheEngine) {
    // Texts of Latin, Polish, Greek, Cyrillic, CJK, emoji, a combining
    // accent and the 8-bit rules' whitespace; the engine refuses malformed
    // UTF-8 before the call, so only the direct calls of the unit tests meet it.
    const std::vector<std::string> pieces = {"a", " ", "\t", "é", "ł", "Ω", "Ж", "日", "😀", "e\xCC\x81", "·", "’"};
    // The fixed seed repeats the same calls on each run with the same standard library, so a
    // failure can be reproduced. Adding or moving a draw changes all the calls after it.
    std::mt19937 random(3131);
    // Returns an index from 0 to n - 1. n must not be 0, because n - 1 would wrap round to the
    // largest value.
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    // A text of at most `most` pieces, and its first `keep` pieces.
    auto text = [&](std::size_t most, std::string* front = nullptr) {
        std::string s;
        const std::size_t n = pick(most + 1);
        for (std::size_t i = 0; i < n; ++i) {
            s += pieces[pick(pieces.size())];
            // Keeps the first half of the pieces, rounded down: 7 pieces leave 3 in front, and 0
            // or 1 piece leaves it empty. The cut falls between pieces, so an e is not parted from
            // its combining accent.
            if (front && i < n / 2) *front = s;
        }
        return s;
    };
    std::vector<std::string> lines, sql;
    for (const Twin& t : twins()) {
        // Twins that take a timestamp are left out, as the loop below makes only text and integer
        // arguments.
        bool dated = false;
        for (Kind k : t.row.args) dated = dated || k == Kind::Timestamp;
        if (dated) continue;
        for (int round = 0; round < 12; ++round) {
            std::string line = t.original->entry_point, args;
            std::string front;
            const std::string first = text(7, &front);
            bool had_text = false;
            for (Kind k : t.row.args) {
                std::string arg;
                if (k == Kind::Text) {
                    // A later text is half the time a piece of the first.
                    std::string s = !had_text ? first : round % 2 ? front : text(3);
                    had_text = true;
                    // Texts go to the oracle as hex after "t:", because a drawn text may contain a
                    // tab, which separates the fields of the line.
                    line += "\tt:" + test::hex(s);
                    arg = text_literal(s, "UTF8");
                } else {
                    // For character the number is a code point, from A and é up to 日 and 😀, with 0
                    // and -1 as edge cases. The other twins get small amounts around the length of
                    // the texts. Each list has seven entries, matching pick(7).
                    const int n = t.original->entry_point == std::string("character")
                                      ? std::vector<int>{65, 233, 322, 0x65E5, 0x1F600, 0, -1}[pick(7)]
                                      : std::vector<int>{-1, 0, 1, 2, 3, 5, 9}[pick(7)];
                    line += "\t" + std::to_string(n);
                    arg = std::to_string(n);
                }
                args += (args.empty() ? "" : ", ") + arg;
            }
            // The two lists grow together, so index i names the same call in both, and later in
            // the answers.
            lines.push_back(line);
            sql.push_back(std::string(t.row.entry_point) + "(" + args + ")");
        }
    }
    // Python answers all the calls in one go. The size check is fatal because the loop below
    // indexes the answers by call number.
    const std::vector<std::string> expected = test::python_answers(lines, scratch_dir());
    ASSERT_EQ(expected.size(), lines.size()) << "python3 did not answer every call";
    for (std::size_t i = 0; i < sql.size(); ++i) {
        try {
            Value v = utf8_database().scalar("SELECT " + sql[i] + " FROM rdb$database");
            // Puts the engine's answer in the oracle's notation: NULL, hex after "t:" for a text,
            // or the plain number. An empty text therefore stays distinct from NULL.
            const std::string got = v.null ? "NULL" : v.type == Type::Text ? "t:" + test::hex(v.text) : v.text;
            EXPECT_EQ(got, expected[i]) << sql[i];
        } catch (const EngineError& error) {
            ADD_FAILURE() << error.what();
        }
    }
}
