// The UDR module under declarations a DBA writes by hand: other lengths,
// CHAR, other character sets, other number and moment types, BLOB for text
// and text for BLOB, narrower results, as stand-alone functions and in a
// package of their own. Each call answers as the generated package does
// with the engine's own conversions on either side, the same query through
// VELMO with CASTs to the hand-written types, or fails with a clear error.
// The ctest entries udr_declarations_asan_* run it with the module built
// under AddressSanitizer.
#include "support/engine.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace velmo::engine;

namespace {

enum class Outcome {
    Same,      // the generated declaration's answer, converted
    BothFail,  // fails as the generated declaration with the same casts fails
    Refused,   // refused when declared, naming the routine and what it needs
};

struct Case {
    const char* entry;     // the entry point behind EXTERNAL NAME
    const char* generated; // its function in the VELMO package
    std::vector<std::string> params;
    std::string result;
    std::vector<std::string> args;
    Outcome outcome = Outcome::Same;
    const char* error = "";  // a part of the error text
};

const std::string UTF8 = " CHARACTER SET UTF8";
const std::string LATIN1_AE = "_ISO8859_1 x'20E4E420'";  // " ää "

std::vector<Case> cases() {
    const std::string moment = "TIMESTAMP '2009-01-28 12:34:56.7890'";
    return {
        // The reproducers: texts for a timestamp and an integer.
        {"datetostr", "DATETOSTR", {"VARCHAR(30)", "VARCHAR(40)"}, "VARCHAR(254)", {"'2009-01-28 12:00:00'", "'%d.%m.%Y'"}},
        {"inttostr", "INTTOSTR", {"VARCHAR(10)", "VARCHAR(100)"}, "VARCHAR(100)", {"'5'", "'AAAA'"}},
        {"inttostr", "INTTOSTR", {"VARCHAR(10)", "VARCHAR(100)"}, "VARCHAR(100)", {"'-255'", "'%08x|%d'"}},
        {"f_sqrt", "F_SQRT", {"INTEGER"}, "INTEGER", {"1000000"}},
        {"f_sqrt", "F_SQRT", {"INTEGER"}, "INTEGER", {"2"}},
        // Text lengths: shorter and longer than generated, shorter than the
        // text or the answer, CHAR.
        {"ltrim", "LTRIM", {"VARCHAR(3)"}, "VARCHAR(2)", {"'  a'"}},
        {"ltrim", "LTRIM", {"VARCHAR(3)"}, "VARCHAR(2)", {"'abc'"}, Outcome::BothFail, "string right truncation"},
        {"ltrim", "LTRIM", {"VARCHAR(3)"}, "VARCHAR(20)", {"'abcd'"}, Outcome::BothFail, "string right truncation"},
        {"ltrim", "LTRIM", {"VARCHAR(20000)"}, "VARCHAR(20000)", {"RPAD(' ', 8000, 'x')"}},
        {"ltrim", "LTRIM", {"CHAR(10)"}, "CHAR(5)", {"'  ab'"}},
        {"ltrim", "LTRIM", {"CHAR(10)"}, "CHAR(5)", {"'ab    cd'"}, Outcome::BothFail, "string right truncation"},
        {"stringlength", "STRINGLENGTH", {"CHAR(7)"}, "INTEGER", {"'ab'"}},
        {"padleft", "PADLEFT", {"CHAR(3)", "VARCHAR(1)", "SMALLINT"}, "VARCHAR(12)", {"'ab'", "'*'", "9"}},
        {"strrepeat", "STRREPEAT", {"VARCHAR(10)", "INTEGER"}, "VARCHAR(4)", {"'ab'", "2"}},
        {"strrepeat", "STRREPEAT", {"VARCHAR(10)", "INTEGER"}, "VARCHAR(5)", {"'ab'", "3"}, Outcome::BothFail, "string right truncation"},
        {"strrepeat", "STRREPEAT", {"VARCHAR(10)", "INTEGER"}, "VARCHAR(2)", {"'ab  '", "1"}},  // blanks past the field go
        {"datetostr", "DATETOSTR", {"TIMESTAMP", "VARCHAR(10)"}, "VARCHAR(5)", {moment, "'%d.%m.%Y'"}, Outcome::BothFail, "string right truncation"},
        {"datetostr", "DATETOSTR", {"TIMESTAMP", "VARCHAR(10)"}, "VARCHAR(1000)", {moment, "'%H:%M'"}},
        {"cdowlonglang", "CDOWLONGLANG", {"DATE", "CHAR(2)"}, "CHAR(2)", {"DATE '2009-01-28'", "'xx'"}, Outcome::BothFail, "string right truncation"},
        {"version", "VERSION", {}, "VARCHAR(100)", {}},
        {"version", "VERSION", {}, "VARCHAR(5)", {}, Outcome::BothFail, "string right truncation"},
        // Other character sets: the function still sees its own set's bytes.
        {"stringlength", "STRINGLENGTH", {"VARCHAR(10)" + UTF8}, "INTEGER", {LATIN1_AE}},
        {"ltrim", "LTRIM", {"VARCHAR(10)" + UTF8}, "VARCHAR(10)" + UTF8, {LATIN1_AE}},
        {"ltrim", "LTRIM", {"CHAR(4)" + UTF8}, "CHAR(3)" + UTF8, {LATIN1_AE}},
        {"stringlength", "STRINGLENGTH", {"VARCHAR(10) CHARACTER SET OCTETS"}, "INTEGER", {"x'E4E400'"}},
        {"stringlength", "STRINGLENGTH", {"VARCHAR(10) CHARACTER SET NONE"}, "SMALLINT", {"x'E4E4'"}},
        {"rupper", "RUPPER", {"VARCHAR(10)" + UTF8}, "VARCHAR(10)" + UTF8, {"_WIN1251 x'B8E6E8EA'"}},
        {"rupper", "RUPPER", {"VARCHAR(10) CHARACTER SET WIN1251"}, "VARCHAR(10) CHARACTER SET ISO8859_1",
         {"_WIN1251 x'B8E6E8EA'"}, Outcome::BothFail, "transliterate"},
        // Numbers for one another.
        {"f_sqrt", "F_SQRT", {"BIGINT"}, "SMALLINT", {"16"}},
        {"f_sqrt", "F_SQRT", {"NUMERIC(9,2)"}, "NUMERIC(9,2)", {"2.25"}},
        {"f_sqrt", "F_SQRT", {"SMALLINT"}, "NUMERIC(18,4)", {"2"}},
        {"f_sqrt", "F_SQRT", {"VARCHAR(20)"}, "VARCHAR(30)", {"'6.25'"}},
        {"f_sqrt", "F_SQRT", {"DOUBLE PRECISION"}, "SMALLINT", {"1e10"}, Outcome::BothFail, "overflow"},
        {"f_round", "F_ROUND", {"NUMERIC(9,3)"}, "BIGINT", {"2.5"}},
        {"zahlrunden", "ZAHLRUNDEN", {"NUMERIC(18,4)", "SMALLINT"}, "DOUBLE PRECISION", {"1.23456", "2"}},
        {"addday", "ADDDAY", {"TIMESTAMP", "NUMERIC(9,2)"}, "TIMESTAMP", {moment, "1.5"}},
        {"ord", "ORD", {"VARCHAR(5)"}, "BIGINT", {"'A'"}},
        {"ord", "ORD", {"CHAR(1)"}, "VARCHAR(8)", {"'A'"}},
        {"inttostr", "INTTOSTR", {"VARCHAR(10)", "VARCHAR(10)"}, "VARCHAR(10)", {"'abc'", "'%d'"}, Outcome::BothFail, "conversion error"},
        {"inttostr", "INTTOSTR", {"INTEGER", "VARCHAR(10)"}, "INTEGER", {"42", "'%d'"}},
        {"inttostr", "INTTOSTR", {"INTEGER", "VARCHAR(10)"}, "DOUBLE PRECISION", {"42", "'%x'"}, Outcome::BothFail, "conversion error"},
        {"datetostr", "DATETOSTR", {"DATE", "VARCHAR(10)"}, "DATE", {"DATE '2009-01-28'", "'%Y-%m-%d'"}},
        {"inttostr", "INTTOSTR", {"BIGINT", "VARCHAR(10)"}, "VARCHAR(20)", {"5000000000", "'%d'"}, Outcome::BothFail, "overflow"},
        // Moments for one another.
        {"dayofmonth", "DAYOFMONTH", {"DATE"}, "SMALLINT", {"DATE '2009-01-28'"}},
        {"addday", "ADDDAY", {"DATE", "INTEGER"}, "DATE", {"DATE '2009-01-28'", "3"}},
        {"addday", "ADDDAY", {"TIMESTAMP", "INTEGER"}, "VARCHAR(30)", {moment, "-1"}},
        {"addday", "ADDDAY", {"VARCHAR(30)", "INTEGER"}, "TIME", {"'2009-01-28 12:00:00'", "1"}},
        {"encodedate", "ENCODEDATE", {"SMALLINT", "SMALLINT", "SMALLINT"}, "TIMESTAMP", {"2009", "1", "28"}},
        {"encodetime", "ENCODETIME", {"INTEGER", "INTEGER", "INTEGER"}, "VARCHAR(20)", {"12", "34", "56"}},
        {"indminutesbetweenthr", "INDMINUTESBETWEENTHR", {"DATE", "TIMESTAMP", "TIMESTAMP", "SMALLINT", "VARCHAR(20)", "SMALLINT"},
         "NUMERIC(18,2)", {"DATE '2009-01-26'", moment, "TIMESTAMP '2000-01-01 08:00:00'", "1", "'16:00:00'", "1"}},
        // BLOB for text and text for BLOB.
        {"stringlength", "STRINGLENGTH", {"BLOB SUB_TYPE TEXT"}, "INTEGER", {"'abc'"}},
        {"ltrim", "LTRIM", {"BLOB SUB_TYPE TEXT"}, "BLOB SUB_TYPE TEXT", {"'  ab'"}},
        {"blobsize", "BLOBSIZE", {"VARCHAR(100)"}, "INTEGER", {"'abcd'"}},
        {"strblob", "STRBLOB", {"CHAR(10)"}, "VARCHAR(20)", {"'ab'"}},
        {"strblob", "STRBLOB", {"VARCHAR(10)"}, "VARCHAR(1)", {"'ab'"}, Outcome::BothFail, "string right truncation"},
        // (A blob result as VARCHAR is in strblob's case: 3.0 turns the CR LF
        // of a binary blob into CR when it casts one to VARCHAR.)
        {"blobcat", "BLOBCAT", {"VARCHAR(10)", "BLOB SUB_TYPE TEXT CHARACTER SET UTF8"}, "BLOB SUB_TYPE TEXT", {"'A'", "'B'"}},
        {"b_strpos", "B_STRPOS", {"CHAR(1)", "VARCHAR(10)"}, "SMALLINT", {"'c'", "'abc'"}},
        // Only whether the value is NULL matters, whatever its type.
        {"invl2", "INVL2", {"TIMESTAMP", "SMALLINT", "NUMERIC(9,2)"}, "INTEGER", {"NULL", "1", "2.4"}},
        {"invl2", "INVL2", {"BLOB", "SMALLINT", "SMALLINT"}, "INTEGER", {"'x'", "1", "2"}},
        {"snvl2", "SNVL2", {"INTEGER", "CHAR(3)", "VARCHAR(3)"}, "VARCHAR(3)", {"7", "'a'", "'b'"}},
        // Declarations the engine cannot convert for the entry point.
        {"datetostr", "DATETOSTR", {"INTEGER", "VARCHAR(40)"}, "VARCHAR(254)", {"5", "'%d'"}, Outcome::Refused,
         "parameter 1 (P1) of datetostr is declared INTEGER, but the entry point takes a TIMESTAMP"},
        {"dayofmonth", "DAYOFMONTH", {"TIMESTAMP"}, "DATE", {moment}, Outcome::Refused,
         "the result of dayofmonth is declared DATE, but the entry point takes an INTEGER"},
        {"indminutesbetweenthr", "INDMINUTESBETWEENTHR", {"TIMESTAMP", "TIMESTAMP", "DATE", "INTEGER", "TIME", "INTEGER"},
         "INTEGER", {moment, moment, "DATE '2009-01-01'", "1", "TIME '16:00'", "1"}, Outcome::Refused,
         "parameter 3 (P3) of indminutesbetweenthr is declared DATE, but the entry point takes a TIME"},
        {"f_sqrt", "F_SQRT", {"BLOB"}, "DOUBLE PRECISION", {"'4'"}, Outcome::Refused, "is declared BLOB"},
        {"f_sqrt", "F_SQRT", {"BOOLEAN"}, "DOUBLE PRECISION", {"TRUE"}, Outcome::Refused, "is declared BOOLEAN"},
        {"strblob", "STRBLOB", {"VARCHAR(10)"}, "INTEGER", {"'1'"}, Outcome::Refused,
         "the result of strblob is declared INTEGER, but the entry point takes a BLOB"},
        {"f_sqrt", "F_SQRT", {"DOUBLE PRECISION", "DOUBLE PRECISION"}, "DOUBLE PRECISION", {"4", "4"}, Outcome::Refused,
         "declared with 2 parameters, but f_sqrt takes 1"},
    };
}

std::string joined(const std::vector<std::string>& items, const std::string& separator) {
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) out += (i ? separator : "") + items[i];
    return out;
}

std::string signature(const Case& c) {
    std::vector<std::string> params;
    for (std::size_t i = 0; i < c.params.size(); ++i) params.push_back("P" + std::to_string(i + 1) + " " + c.params[i]);
    return "(" + joined(params, ", ") + ") RETURNS " + c.result;
}

std::string external(const Case& c) { return " EXTERNAL NAME 'velmo_udr!" + std::string(c.entry) + "' ENGINE UDR"; }

// The generated function with the engine's conversions of the hand-written
// declaration on either side.
std::string generated_call(const Case& c) {
    std::vector<std::string> args;
    for (std::size_t i = 0; i < c.args.size(); ++i) args.push_back("CAST(" + c.args[i] + " AS " + c.params[i] + ")");
    return "CAST(VELMO." + std::string(c.generated) + "(" + joined(args, ", ") + ") AS " + c.result + ")";
}

std::string package(const std::string& name, const std::vector<std::pair<std::string, const Case*>>& functions) {
    std::string header, body;
    for (const auto& [function, c] : functions) {
        header += "  FUNCTION " + function + signature(*c) + ";\n";
        body += "  FUNCTION " + function + signature(*c) + external(*c) + ";\n";
    }
    return "SET TERM ^ ;\nCREATE PACKAGE " + name + " AS BEGIN\n" + header + "END^\nCREATE PACKAGE BODY " + name +
           " AS BEGIN\n" + body + "END^\nSET TERM ; ^\nCOMMIT;\n";
}

// The cases the module serves, declared as stand-alone functions T_<n> and
// in the package T_PKG as F_<n>.
void declare(Database& db, const std::vector<Case>& all) {
    std::string script;
    std::vector<std::pair<std::string, const Case*>> functions;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i].outcome == Outcome::Refused) continue;
        script += "CREATE FUNCTION T_" + std::to_string(i) + signature(all[i]) + external(all[i]) + ";\n";
        functions.emplace_back("F_" + std::to_string(i), &all[i]);
    }
    db.run_script(script + "COMMIT;\n" + package("T_PKG", functions));
}

// The error a script ends with, or "" when it runs.
std::string error_of(Database& db, const std::string& script) {
    try {
        db.run_script(script);
        return "";
    } catch (const EngineError& e) {
        return e.what();
    }
}

// The answer rendered, or the error's text after "ERROR: ".
std::string outcome_of(Database& db, const std::string& expression) {
    try {
        Row row = db.query("SELECT " + expression + " FROM rdb$database").at(0);
        return row.at(0).render();
    } catch (const EngineError& e) {
        return std::string("ERROR: ") + e.what();
    }
}

}  // namespace

TEST(UdrDeclarations, HandWrittenDeclarationsAnswerAsGeneratedOrFailClearly) {
    if (edition() != Edition::Udr) GTEST_SKIP() << "declares the UDR module's entry points";
    Database& db = shared_database();
    const std::vector<Case> all = cases();
    declare(db, all);
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Case& c = all[i];
        const std::string n = std::to_string(i);
        const std::string args = "(" + joined(c.args, ", ") + ")";
        if (c.outcome == Outcome::Refused) {
            // The engine sets the routine up when the declaration is
            // committed: refused there, naming it and what it needs.
            SCOPED_TRACE("T_" + n + signature(c) + " for " + c.entry);
            const std::string standalone =
                error_of(db, "CREATE FUNCTION T_" + n + signature(c) + external(c) + ";\nCOMMIT;\n");
            EXPECT_NE(standalone.find("T_" + n + ": "), std::string::npos) << standalone;
            EXPECT_NE(standalone.find(c.error), std::string::npos) << standalone;
            const std::string in_package = error_of(db, package("T_PKG_" + n, {{"F_" + n, &c}}));
            EXPECT_NE(in_package.find("T_PKG_" + n + ".F_" + n + ": "), std::string::npos) << in_package;
            EXPECT_NE(in_package.find(c.error), std::string::npos) << in_package;
            continue;
        }
        const std::string generated = outcome_of(db, generated_call(c));
        for (const std::string& routine : {"T_" + n, "T_PKG.F_" + n}) {
            SCOPED_TRACE(routine + signature(c) + " = " + c.entry + args);
            // Twice: the first call sets the routine up, the second reuses it.
            for (int call = 0; call < 2; ++call) {
                const std::string got = outcome_of(db, routine + args);
                if (c.outcome == Outcome::Same) {
                    EXPECT_EQ(got, generated);
                    EXPECT_EQ(got.find("ERROR"), std::string::npos) << got;
                } else {
                    EXPECT_NE(generated.find(c.error), std::string::npos) << "generated: " << generated;
                    EXPECT_NE(got.find(c.error), std::string::npos) << got;
                }
            }
        }
    }
}
