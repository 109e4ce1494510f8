// A table of random 8-bit texts shared by the string engine tests, and a
// helper that compares an expression with its oracle over every row.
#pragma once

#include "support/engine.hpp"

#include <string>

namespace velmo::engine {

// TEXT_SAMPLES(id, x, f, n, m): a few thousand rows of random texts x (letters,
// whitespace, commas, digits and bytes 128-255), short fill texts f (empty in
// some rows) and signed amounts n and m around the texts' lengths. Created
// once per process, on first use.
Database& text_samples();

// Counts the rows of TEXT_SAMPLES (optionally restricted by `where`) on which
// `ours` and `theirs` differ (NULL and trailing spaces included); fails with
// a few of them shown.
void expect_same_on_samples(const std::string& ours, const std::string& theirs, const std::string& where = "");

}  // namespace velmo::engine
