// The cross sums against digits taken apart by the engine's own integer
// division and MOD, over numbers spread across the whole 32-bit range.
#include "support/engine.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace velmo::engine;

namespace {

// 20000 numbers: all signs and lengths, 0, and the extremes.
const std::string NUMBERS =
    "WITH RECURSIVE n AS (SELECT 0 AS i FROM rdb$database UNION ALL SELECT i + 1 FROM n WHERE i < 999),"
    " m AS (SELECT 0 AS j FROM rdb$database UNION ALL SELECT j + 1 FROM m WHERE j < 19),"
    " v AS (SELECT CAST(CASE WHEN i = 0 AND j = 0 THEN 2147483647 WHEN i = 0 AND j = 1 THEN -2147483648"
    "   WHEN i = 0 AND j = 2 THEN 0"
    "   ELSE MOD(i * 2147483 + j * 107374183 + i * j * 7919, 4294967296) - 2147483648 END AS INTEGER) AS x"
    "   FROM n CROSS JOIN m"
    "   UNION ALL SELECT CAST(i * 20 + j AS INTEGER) FROM n CROSS JOIN m WHERE i < 50) ";

// sum over the ten decimal places of weight(place) * digit, for x > 0.
std::string digits(std::string (*weight)(int)) {
    std::string sum;
    long long power = 1;
    for (int place = 0; place < 10; ++place, power *= 10) {
        if (place) sum += " + ";
        sum += weight(place) + " * MOD(x / " + std::to_string(power) + ", 10)";
    }
    return "IIF(x > 0, " + sum + ", 0)";
}

void expect_same(const std::string& ours, const std::string& theirs) {
    Database& db = shared_database();
    std::string differ = " FROM v WHERE " + ours + " IS DISTINCT FROM " + theirs;
    EXPECT_EQ(db.scalar(NUMBERS + "SELECT COUNT(*) FROM v").integer, 21000);
    Value mismatches = db.scalar(NUMBERS + "SELECT COUNT(*)" + differ);
    if (mismatches.integer != 0) {
        std::string shown;
        for (const Row& r : db.query(NUMBERS + "SELECT FIRST 3 x, " + ours + ", " + theirs + differ))
            shown += "\n  " + r[0].render() + ": " + r[1].render() + " vs " + r[2].render();
        ADD_FAILURE() << mismatches.integer << " rows where " << ours << " differs from " << theirs << shown;
    }
}

}  // namespace

TEST(NumericCrossSumsEngine, DigitSumsMatchIntegerArithmetic) {
    expect_same("crosssum(x)", digits([](int) { return std::string("1"); }));
    expect_same("crossdiff(x)", digits([](int place) { return std::string(place % 2 ? "-1" : "1"); }));
    expect_same("weightcrosssum(x)", digits([](int place) { return std::to_string(place + 1); }));
    // The digital root of a positive number is 1 + (x - 1) mod 9.
    expect_same("iteratecrosssum(x)", "IIF(x > 0, 1 + MOD(x - 1, 9), 0)");
}
