// A table of random texts for comparing velmo's string functions with the
// engine's built-ins over many rows in single queries.
#pragma once

#include "support/sweeps.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>

namespace velmo::engine {

// Creates `table` (id, t, p, r: texts of up to 40, 3 and 3 bytes drawn from
// `alphabet`) and fills it with `rows` rows.
inline void fill_random_texts(Database& db, const std::string& table, int rows, std::string_view alphabet,
                              unsigned seed) {
    db.execute("CREATE TABLE " + table + " (id INTEGER, t VARCHAR(40), p VARCHAR(3), r VARCHAR(3))");
    std::mt19937 random(seed);
    auto text = [&](std::size_t max_length) {
        std::string s(random() % (max_length + 1), ' ');
        for (char& c : s) c = alphabet[random() % alphabet.size()];
        return text_literal(s);
    };
    // One EXECUTE BLOCK per 200 rows: a block may name a table at most 255 times.
    std::string block;
    for (int id = 0; id < rows; ++id) {
        block += "INSERT INTO " + table + " VALUES (" + std::to_string(id) + ", " + text(40) + ", " + text(3) + ", " +
                 text(3) + ");\n";
        if (id % 200 == 199 || id + 1 == rows) {
            db.execute("EXECUTE BLOCK AS BEGIN\n" + block + "END");
            block.clear();
        }
    }
}

// Counts the rows of `table` where the texts `ours` and `theirs` differ,
// trailing spaces included, and shows a few of them.
inline void expect_same_rows(Database& db, const std::string& table, const std::string& ours, const std::string& theirs) {
    expect_same_in(db, "", table, ours, theirs, "1 = 1", true);
}

}  // namespace velmo::engine
