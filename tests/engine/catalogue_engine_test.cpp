// Walks the whole catalogue through the embedded engine: every entry point is
// declared, called with NULL arguments and with sample values, and exported.
#include "registry/registry.hpp"
#include "registry/sql_names.hpp"
#include "registry/sql_script.hpp"
#include "support/engine.hpp"
#include "support/sql_calls.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <set>

using namespace velmo;
using namespace velmo::engine;

// Checks the catalogue against four things: SQL answers from the engine, symbol tables printed by
// nm, generated script text and the engine's system tables. Tests that need installed functions
// use shared_database(), while the parsing test creates an empty database because it depends on
// nothing being declared. Loops mostly record a failure and go on, so one run reports many bad
// entries; ASSERT is kept for conditions without which the later checks mean nothing. Counters
// compared after the loops keep an empty catalogue from passing unnoticed.
TEST(Catalogue, EveryEntryPointAnswersThroughTheEngine) {
    Database& db = shared_database();
    std::size_t called = 0;
    for (const Family* family : catalogue()) {
        for (const Entry& e : family->entries) {
            SCOPED_TRACE(e.entry_point);
            try {
                Value with_nulls = db.scalar("SELECT " + sample_call(e, true) + " FROM rdb$database");
                // Only a result passed as a block, from a function that takes arguments and isn't
                // marked null_tolerant, must be NULL here. For the other entries the call only has
                // to return without an EngineError.
                if (e.passing == Passing::Block && !e.options.null_tolerant && sql_arity(e) > 0) {
                    EXPECT_TRUE(with_nulls.null) << sample_call(e, true) << " gave " << with_nulls.render();
                }
                Value with_sample = db.scalar("SELECT " + sample_call(e) + " FROM rdb$database");
                // An entry without an expected rendering passes as soon as its sample call
                // returns.
                if (e.options.expect) {
                    EXPECT_EQ(with_sample.render(), e.options.expect) << sample_call(e);
                }
                ++called;
            } catch (const EngineError& error) {
                // The error is charged to this entry alone and the sweep continues; called stays
                // as it was.
                ADD_FAILURE() << error.what();
            }
        }
    }
    EXPECT_GT(called, 0u);
}

TEST(Catalogue, LibraryExportsExactlyTheCatalogueAndSupportSymbols) {
    std::set<std::string> expected;
    for (const Entry* e : entry_points()) expected.insert(e->entry_point);
// Each VELMO_SUPPORT_SYMBOL(name) in the included list expands to an insert of the name as a
// string, so the list must be included inside this function while expected is in scope.
#define VELMO_SUPPORT_SYMBOL(name) expected.insert(#name);
#include "registry/support_symbols.def"
#undef VELMO_SUPPORT_SYMBOL

    std::set<std::string> exported;
    // -D reads the dynamic symbol table and --defined-only drops imported symbols. The posix
    // format puts the name first on the line, which the parsing below relies on.
    std::string command = "nm -D --defined-only --format=posix '" + udf_path() + "'";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_TRUE(pipe);
    char line[4096];
    while (std::fgets(line, sizeof line, pipe)) {
        // Keeps what precedes the first space: "addday T 1a20 40" gives "addday".
        std::string name(line, std::strcspn(line, " "));
        // The toolchain's startup objects supply these two, so they belong to no list.
        if (name != "_init" && name != "_fini") exported.insert(name);
    }
    // popen succeeds once the shell starts, even if nm is missing or cannot read the library; only
    // the exit status shows that.
    ASSERT_EQ(pclose(pipe), 0) << command;
    // Two one-way loops instead of one set comparison, so each missing or surplus symbol is
    // reported by name.
    for (const std::string& name : expected) EXPECT_TRUE(exported.count(name)) << "not exported: " << name;
    for (const std::string& name : exported) EXPECT_TRUE(expected.count(name)) << "exported but not listed: " << name;
}

TEST(Catalogue, UdrModuleExportsItsEntryPointOnly) {
    // The entry points stay inside the module, so it never takes over the UDF
    // library's symbols (or libc's getrandom) in the engine process.
    std::string command = "nm -D --defined-only --format=posix '" + udr_path() + "'";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_TRUE(pipe);
    std::set<std::string> exported;
    char line[4096];
    while (std::fgets(line, sizeof line, pipe)) {
        std::string name(line, std::strcspn(line, " "));
        if (name != "_init" && name != "_fini") exported.insert(name);
    }
    ASSERT_EQ(pclose(pipe), 0) << command;
    // Set equality fails both when the plugin entry point is missing and when anything else
    // becomes visible.
    EXPECT_EQ(exported, std::set<std::string>{"firebird_udr_plugin"});
}

TEST(Catalogue, HarnessRoutesOnlyCallsOfVelmoFunctionsToThePackage) {
    struct Case { const char* sql; const char* routed; };
    // Matching ignores case and takes whole names followed by a parenthesis, so addday1(2) and a
    // bare c stay. Literals, comments and already qualified calls pass through unchanged. The vm_
    // prefix is dropped, which separates VELMO.REVERSE from the built-in REVERSE; u_ leads to
    // VELMO_U only for some names, so u_addday stays.
    const Case cases[] = {
        {"SELECT addday(t, 1), ADDDAY (t, 2) FROM r", "SELECT VELMO.ADDDAY(t, 1), VELMO.ADDDAY (t, 2) FROM r"},
        {"SELECT vm_left(s, 3), vm_week(t), vm_reverse(s), REVERSE(s)",
         "SELECT VELMO.\"LEFT\"(s, 3), VELMO.WEEK(t), VELMO.REVERSE(s), REVERSE(s)"},
        {"SELECT 'addday(t, 1)', 'it''s addday(', x'41' || addday(t, 1)",
         "SELECT 'addday(t, 1)', 'it''s addday(', x'41' || VELMO.ADDDAY(t, 1)"},
        {"SELECT \"ADDDAY\"(t, 1), \"UPPER\"(s), r.addday(1), VELMO.ADDDAY(t, 1)",
         "SELECT \"ADDDAY\"(t, 1), VELMO.\"UPPER\"(s), r.addday(1), VELMO.ADDDAY(t, 1)"},
        {"SELECT 1 -- addday(\n, 2 /* addday( */, 1e308, addday1(2), c(), c",
         "SELECT 1 -- addday(\n, 2 /* addday( */, 1e308, addday1(2), VELMO.C(), c"},
        {"SELECT u_left(s, 1), U_REPLACE(s, 'a', 'b'), u_addday(t, 1)",
         "SELECT VELMO_U.\"LEFT\"(s, 1), VELMO_U.REPLACE(s, 'a', 'b'), u_addday(t, 1)"},
    };
    for (const Case& c : cases) EXPECT_EQ(route_to_package(c.sql), c.routed) << c.sql;
}

TEST(Catalogue, CommittedScriptsMatchTheCatalogue) {
    std::set<std::string> generated;
    for (const auto& [file, text] : generate_scripts()) {
        // Remembered for the reverse check below, which finds files the generator no longer
        // produces.
        generated.insert(file);
        std::string committed = committed_sql_dir() + "/" + file;
        // A missing file ends the test here, before it is read, so later files and stale scripts
        // go unreported in that run.
        ASSERT_TRUE(std::filesystem::exists(committed)) << file << " is not committed; run the update_sql target";
        EXPECT_EQ(read_file(committed), text) << file << " differs from the catalogue; run the update_sql target";
    }
    // Every directory entry counts, whatever its type, so a note or subfolder placed beside the
    // scripts fails too.
    for (const auto& entry : std::filesystem::directory_iterator(committed_sql_dir()))
        EXPECT_TRUE(generated.count(entry.path().filename().string())) << "stale script " << entry.path();
}

// Several of these names, such as LEFT, REVERSE and UPPER, also exist in the package, so
// unprefixed calls must still give the built-in's answer.
TEST(Catalogue, BuiltinsKeepWorkingAfterTheInstall) {
    Database& db = shared_database();
    struct Case { const char* expression; const char* expected; };
    // LOG(2, 4) and not LOG(2, 8): the 32-bit engine's own x87 division
    // gives 2.9999999999999996 for the latter.
    const Case cases[] = {
        {"LEFT('abcd', 2)", "ab"}, {"RIGHT('abcd', 2)", "cd"}, {"REVERSE('abc')", "cba"},
        {"UPPER('abc')", "ABC"}, {"LOWER('ABC')", "abc"}, {"REPLACE('abab', 'b', 'c')", "acac"},
        {"TRIM('  a  ')", "a"}, {"LPAD('a', 3, '-')", "--a"}, {"RPAD('a', 3, '-')", "a--"},
        {"MOD(7, 3)", "1"}, {"ABS(-2)", "2"}, {"SIGN(-5)", "-1"}, {"TRUNC(2.7)", "2"}, {"ROUND(2.5)", "3"},
        {"FLOOR(2.5)", "2"}, {"CEILING(2.5)", "3"}, {"POWER(2, 10)", "1024"}, {"SQRT(16)", "4"},
        {"EXP(0)", "1"}, {"LN(1)", "0"}, {"LOG10(100)", "2"}, {"LOG(2, 4)", "2"}, {"PI() > 3.14", "true"},
        {"SIN(0)", "0"}, {"COS(0)", "1"}, {"TAN(0)", "0"}, {"BIN_AND(6, 3)", "2"}, {"BIN_OR(6, 3)", "7"},
        {"BIN_XOR(6, 3)", "5"}, {"BIN_SHL(1, 4)", "16"}, {"BIN_SHR(16, 4)", "1"},
        {"ASCII_CHAR(65)", "A"}, {"ASCII_VAL('A')", "65"}, {"CHAR_LENGTH('abc')", "3"},
        {"POSITION('c' IN 'abc')", "3"}, {"OVERLAY('abcd' PLACING 'x' FROM 2 FOR 1)", "axcd"},
        {"SUBSTRING('abcd' FROM 2 FOR 2)", "bc"}, {"EXTRACT(MONTH FROM DATE '2009-03-01')", "3"},
        {"DATEADD(1 DAY TO DATE '2009-12-31')", "2010-01-01"},
        {"DATEDIFF(DAY FROM DATE '2009-01-01' TO DATE '2009-02-01')", "31"},
    };
    for (const Case& c : cases) {
        try {
            // Comparing renderings lets one table hold texts, numbers, dates and booleans.
            EXPECT_EQ(db.scalar(std::string("SELECT ") + c.expression + " FROM rdb$database").render(), c.expected)
                << c.expression;
        } catch (const EngineError& error) {
            ADD_FAILURE() << error.what();
        }
    }
}

TEST(Catalogue, EveryUdfNameParsesAsACallInThisEngine) {
    // Nothing is declared, so a name the grammar takes as a function call
    // fails as an unknown function; a keyword fails to parse ("Token
    // unknown") and a built-in's name answers or fails otherwise.
    Database db = Database::create(scratch_dir() + "/unquoted_names.fdb");
    std::size_t swept = 0;
    for (const Family* family : catalogue()) {
        for (const Entry& e : family->entries) {
            const std::string call = "SELECT " + sample_call(e, true) + " FROM rdb$database;\n";
            try {
                db.run_script(call);
                // Reached only when the statement ran, which means the engine has a function of
                // its own under that name.
                ADD_FAILURE() << call << "answered though nothing is declared";
            } catch (const EngineError& error) {
                // The separators on both sides require the message to stand as a part of its own
                // within the error text.
                EXPECT_NE(std::string(error.what()).find("; Function unknown; "), std::string::npos) << error.what();
            }
            ++swept;
        }
    }
    // Counts entries tried, whatever their outcome, so a catalogue that shrinks to 400 or fewer
    // fails.
    EXPECT_GT(swept, 400u);
}

TEST(Catalogue, OnlyConstantsAreDeclaredDeterministic) {
    if (edition() == Edition::Udf) GTEST_SKIP() << "DECLARE EXTERNAL FUNCTION has no DETERMINISTIC clause";
    Database& db = shared_database();
    std::map<std::string, bool> flagged;
    // TRIM removes the padding of the fixed-width name column, and COALESCE makes an unset flag
    // count as not deterministic. Only VELMO is read, so a function of the same name in VELMO_U
    // cannot overwrite an entry.
    for (const Row& row : db.query("SELECT TRIM(rdb$function_name), COALESCE(rdb$deterministic_flag, 0) "
                                   "FROM rdb$functions WHERE rdb$package_name = 'VELMO'"))
        flagged[row[0].text] = row[1].integer == 1;
    std::size_t constants = 0;
    for (const Family* family : catalogue()) {
        for (const Entry& e : family->entries) {
            std::string name = package_function_name(e);
            // The system table stores names without quotes: "LEFT" with its quotes has 6
            // characters, and substr(1, 4) leaves LEFT.
            if (name.front() == '"') name = name.substr(1, name.size() - 2);
            SCOPED_TRACE(name);
            // Must precede the lookup, since operator[] would insert false for an absent name and
            // pass it off as not deterministic.
            ASSERT_TRUE(flagged.count(name));
            EXPECT_EQ(flagged[name], e.options.deterministic);
            if (sql_arity(e) != 0) {
                EXPECT_FALSE(flagged[name]) << "a function of arguments is declared DETERMINISTIC";
                continue;
            }
            // Argument-free functions whose answer moves (random numbers,
            // UUIDs) show it within a few calls; a constant never does.
            std::set<std::string> answers;
            // The set merges equal answers: four calls of a constant leave one element, while a
            // changing answer leaves more.
            for (int i = 0; i < 4; ++i) answers.insert(db.scalar("SELECT " + sample_call(e) + " FROM rdb$database").render());
            // Checks both directions: a changing function marked deterministic fails, and so does
            // a constant left unmarked.
            EXPECT_EQ(answers.size() == 1, e.options.deterministic) << answers.size() << " answers";
            constants += e.options.deterministic;
        }
    }
    // Without at least one constant, the deterministic side of the comparison would never have
    // been exercised.
    EXPECT_GT(constants, 0u);
}
