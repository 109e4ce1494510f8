// aif against the engine's own comparisons in IIF: bytes as ISO-8859-1
// compares them, numbers as the engine's single-precision FLOAT.
#include "engine/string/text_samples.hpp"
#include "support/sweeps.hpp"

#include <gtest/gtest.h>

using namespace velmo::engine;

namespace {
const char* const OPERATORS[] = {"=", "<>", "<", ">", "<=", ">="};
}  // namespace

TEST(CondConditionalEngine, TextOperatorsMatchTheEngineComparisons) {
    // The closing mark keeps the engine from padding the shorter text with
    // blanks; it is in no sample text, so it changes no order.
    const std::string pairs[][2] = {
        {"x || '|'", "f || '|'"},
        {"x || '|'", "SUBSTRING(x FROM 1 FOR 3) || '|'"},
        {"SUBSTRING(x FROM 1 FOR 2) || '|'", "SUBSTRING(f FROM 1 FOR 2) || '|'"},
        {"x || '|'", "x || '|'"},
    };
    for (const auto& pair : pairs)
        for (const char* op : OPERATORS)
            expect_same_on_samples("aif(" + pair[0] + ", '" + op + "', " + pair[1] + ", 'T', 'F')",
                                   "IIF(" + pair[0] + " " + op + " " + pair[1] + ", 'T', 'F')");
}

TEST(CondConditionalEngine, NumericOperatorsMatchSinglePrecisionComparisons) {
    // Integers around 2^24, where neighbours meet in single precision, and
    // eighths that are exact in both precisions.
    const std::string cte = rows(
        "CAST(16777000 + i AS VARCHAR(20)) AS a, CAST(16777000 + i + j - 5 AS VARCHAR(20)) AS b,"
        " CAST((i - 500) / 8e0 AS VARCHAR(30)) AS c, CAST((i + j - 505) / 8e0 AS VARCHAR(30)) AS d", 11);
    for (const char* op : OPERATORS) {
        for (const char* pair : {"a b", "c d", "a d"}) {
            std::string l(1, pair[0]), r(1, pair[2]);
            expect_same(cte, "aif(" + l + ", 'n" + op + "', " + r + ", 'T', 'F')",
                        "IIF(CAST(" + l + " AS FLOAT) " + op + " CAST(" + r + " AS FLOAT), 'T', 'F')");
        }
    }
}

TEST(CondConditionalEngine, NullArgumentsAndUnknownOperators) {
    expect_renderings({
        {"aif('10', 'n<', '9', 'yes', 'no')", "no"},
        {"aif('10', '<', '9', 'yes', 'no')", "yes"},
        {"aif('16777217', 'n=', '16777216', 'yes', 'no')", "yes"},
        {"aif('a', '==', 'a', 'yes', 'no')", "no"},
        {"aif('nan', 'n<>', 'nan', 'yes', 'no')", "yes"},
        {"aif(NULL, '=', 'a', 'yes', 'no')", "<null>"},
        {"aif('a', NULL, 'a', 'yes', 'no')", "<null>"},
        {"aif('a', '=', 'a', NULL, 'no')", "<null>"},
        {"aif('a', '<>', 'a', 'yes', NULL)", "<null>"},
        // Numbers and dates reach it as their texts.
        {"aif(10, 'n>', 9.5, 'yes', 'no')", "yes"},
        {"aif(DATE '2009-02-28', '<', DATE '2010-01-01', 'yes', 'no')", "yes"},
    });
}
