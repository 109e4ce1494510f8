// Generated rows for comparing velmo's functions with the engine's own
// built-ins in one query.
#pragma once

#include "support/engine.hpp"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace velmo::engine {

// A CTE `r` over i = 0..999 and j = 0..inner-1 whose columns are `columns`
// (a select list over i and j).
inline std::string rows(const std::string& columns, int inner = 1) {
    return "WITH RECURSIVE n AS (SELECT 0 AS i FROM rdb$database UNION ALL SELECT i + 1 FROM n WHERE i < 999),"
           " m AS (SELECT 0 AS j FROM rdb$database UNION ALL SELECT j + 1 FROM m WHERE j < " +
           std::to_string(inner - 1) + "), r AS (SELECT " + columns + " FROM n CROSS JOIN m) ";
}

// Counts the rows of `source` (after the `with` clause, satisfying `where`)
// on which `ours` and `theirs` differ, and shows a few of them; returns the
// rows compared. Texts compare blank-padded in SQL ('a' = 'a  '), so with
// `texts` both sides get a closing mark that makes trailing spaces count,
// and are shown through a short text column whatever their types.
inline long long expect_same_in(Database& db, const std::string& with, const std::string& source,
                                const std::string& ours, const std::string& theirs, const std::string& where,
                                bool texts) {
    auto compared = [&](const std::string& e) { return texts ? "((" + e + ") || '|')" : "(" + e + ")"; };
    auto shown = [&](const std::string& e) {
        return texts ? "CAST(SUBSTRING(" + e + " FROM 1 FOR 400) AS VARCHAR(400) CHARACTER SET ISO8859_1)" : e;
    };
    std::string differ = " FROM " + source + " WHERE (" + where + ") AND " + compared(ours) +
                         " IS DISTINCT FROM " + compared(theirs);
    Value total = db.scalar(with + "SELECT COUNT(*) FROM " + source + " WHERE " + where);
    Value mismatches = db.scalar(with + "SELECT COUNT(*)" + differ);
    if (mismatches.integer != 0) {
        std::string rows_shown;
        for (const Row& row :
             db.query(with + "SELECT FIRST 3 " + shown(ours) + ", " + shown(theirs) + ", " + source + ".*" + differ)) {
            rows_shown += "\n ";
            for (const Value& v : row) rows_shown += " [" + v.render() + "]";
        }
        ADD_FAILURE() << mismatches.integer << " of " << total.integer << " rows where " << ours << " differs from "
                      << theirs << " (ours, theirs, row):" << rows_shown;
    }
    return total.integer;
}

// The same over the rows `r` of a CTE made by rows().
inline long long expect_same(const std::string& cte, const std::string& ours, const std::string& theirs,
                             const std::string& where = "1 = 1") {
    return expect_same_in(shared_database(), cte, "r", ours, theirs, where, false);
}

// expect_same for double results where `theirs` is the engine's own
// arithmetic. The 32-bit engine keeps its intermediates in x87 registers and
// rounds twice, so there the two agree within two units in the last place;
// that velmo's 32-bit results are its 64-bit ones byte for byte is the
// cross-build comparison's to show.
inline long long expect_same_double(const std::string& cte, const std::string& ours, const std::string& theirs,
                                    const std::string& where = "1 = 1") {
    if (sizeof(void*) == 8) return expect_same(cte, ours, theirs, where);
    return expect_same(cte, "IIF(ABS((" + ours + ") - (" + theirs + ")) <= 4.5e-16 * ABS(" + theirs + "), " + theirs +
                                ", " + ours + ")",
                       theirs, where);
}

// The value of one expression.
inline Value eval(const std::string& expression) {
    return shared_database().scalar("SELECT " + expression + " FROM rdb$database");
}

// An SQL expression and its value as Value::render() shows it.
struct Expected {
    const char* expression;
    std::string rendering;
};

// Evaluates each expression on its own and compares its rendering.
inline void expect_renderings(std::initializer_list<Expected> cases) {
    for (const Expected& c : cases) EXPECT_EQ(eval(c.expression).render(), c.rendering) << c.expression;
}

}  // namespace velmo::engine
