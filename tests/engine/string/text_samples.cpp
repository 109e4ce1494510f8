/*
 * Fills one table of reproducible random texts in the shared database and compares pairs of SQL
 * expressions over its rows. The first comparison triggers the filling through a function-local
 * static; later ones reuse the same rows.
 */
#include "text_samples.hpp"

#include "support/sweeps.hpp"

#include <gtest/gtest.h>

#include <random>

namespace velmo::engine {

namespace {

constexpr int ROWS = 3000;
// Must divide ROWS, since the inner loop always completes its block: 3050 rows would become 3100.
constexpr int ROWS_PER_BLOCK = 100;

std::string random_text(std::mt19937& rng, int length) {
    // Repeated characters weight the draw, making runs of commas and spaces more likely.
    static const std::string common = "aabcdeeST SCHz  ,,,\t\n09";
    std::string s;
    for (int i = 0; i < length; ++i) {
        unsigned pick = rng() % 4;
        if (pick == 0)
            s += static_cast<char>(128 + rng() % 128);
        else
            s += common[rng() % common.size()];
    }
    return s;
}

}  // namespace

Database& text_samples() {
    static Database& db = [] () -> Database& {
        Database& d = shared_database();
        d.execute("CREATE TABLE text_samples (id INTEGER NOT NULL PRIMARY KEY,"
                  " x VARCHAR(400) CHARACTER SET ISO8859_1, f VARCHAR(8) CHARACTER SET ISO8859_1,"
                  " n INTEGER, m INTEGER)");
        // The fixed seed gives the same rows on each run; an added or reordered draw shifts the
        // values after it.
        std::mt19937 rng(20090128);
        for (int first = 0; first < ROWS; first += ROWS_PER_BLOCK) {
            std::string block = "EXECUTE BLOCK AS BEGIN\n";
            for (int id = first; id < first + ROWS_PER_BLOCK; ++id) {
                int length = id % 50 == 0 ? static_cast<int>(rng() % 400) : static_cast<int>(rng() % 40);
                std::string x = random_text(rng, length);
                std::string f = id % 10 == 0 ? "" : random_text(rng, 1 + static_cast<int>(rng() % 4));
                // For length 10, n runs from -8 to 21 and m from -5 to 24, reaching below zero and
                // past the text's end.
                int n = static_cast<int>(rng() % (length + 20)) - 8;
                int m = static_cast<int>(rng() % (length + 20)) - 5;
                block += "INSERT INTO text_samples VALUES (" + std::to_string(id) + ", " + text_literal(x) + ", " +
                         text_literal(f) + ", " + std::to_string(n) + ", " + std::to_string(m) + ");\n";
            }
            d.execute(block + "END");
        }
        return d;
    }();
    return db;
}

void expect_same_on_samples(const std::string& ours, const std::string& theirs, const std::string& where) {
    expect_same_in(text_samples(), "", "text_samples", ours, theirs, where.empty() ? "1 = 1" : where, true);
}

}  // namespace velmo::engine
