// Random numbers drawn row by row through the engine: every value of a small
// range appears and none outside it.
#include "support/sweeps.hpp"

#include <gtest/gtest.h>

using namespace velmo::engine;

namespace {

// COUNT(DISTINCT), MIN and MAX of `draw` over 2000 rows, as "count min max".
std::string spread(const std::string& draw) {
    Row row = shared_database().query(rows(draw + " AS v", 2) + "SELECT COUNT(DISTINCT v), MIN(v), MAX(v) FROM r")[0];
    return row[0].render() + " " + row[1].render() + " " + row[2].render();
}

}  // namespace

TEST(NumericRandomEngine, WholeNumbersCoverTheirRange) {
    EXPECT_EQ(spread("intrandom(1, 6)"), "6 1 6");
    EXPECT_EQ(spread("intrandom(5, 5)"), "1 5 5");
    // Reversed bounds: the span is -4 and the draws come from 7 to 10.
    EXPECT_EQ(spread("intrandom(10, 5)"), "4 7 10");
    EXPECT_EQ(spread("intrandom(-3, 2)"), "6 -3 2");
    EXPECT_EQ(spread("getrandom(9)"), "10 0 9");
    EXPECT_EQ(spread("getrandom(0)"), "1 0 0");
}

TEST(NumericRandomEngine, DoublesStayInsideTheirRange) {
    EXPECT_EQ(spread("FLOOR(doublerandom(1, 10))"), "10 1 10");
    EXPECT_EQ(spread("FLOOR(doublerandom(0, 0))"), "1 0 0");
    EXPECT_EQ(spread("IIF(f_rand() BETWEEN 0 AND 1, 1, 0)"), "1 1 1");
    Value mean = shared_database().scalar(rows("f_rand() AS v", 2) + "SELECT AVG(v) FROM r");
    EXPECT_NEAR(mean.real, 0.5, 0.05);
}
