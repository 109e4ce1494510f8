// Padding against LPAD and RPAD on random Latin-1 texts and fills.
#include "text_samples.hpp"

#include <gtest/gtest.h>

using namespace velmo::engine;

namespace {
// (A text of spaces compares equal to '', so emptiness is tested by length.)
const std::string unpadded = "n <= CHAR_LENGTH(x) OR CHAR_LENGTH(f) = 0";
// Bytes of fill LPAD would need in front so that its cycle ends where the
// text starts.
const std::string shift = "MOD(CHAR_LENGTH(f) - MOD(n - CHAR_LENGTH(x), CHAR_LENGTH(f)), CHAR_LENGTH(f))";
}  // namespace

TEST(StringTextPaddingEngine, PadrightMatchesRpad) {
    std::string rpad = "CASE WHEN " + unpadded + " THEN x ELSE RPAD(x, n, f) END";
    expect_same_on_samples("padright(x, f, n)", rpad);
    expect_same_on_samples("r_padright(x, n, f)", rpad);
}

TEST(StringTextPaddingEngine, PadleftFillsFromTheRight) {
    // The fill's cycle ends right before the text: LPAD's result shifted.
    std::string lpad = "CASE WHEN " + unpadded + " THEN x ELSE RIGHT(LPAD(x, n + " + shift + ", f), n) END";
    expect_same_on_samples("padleft(x, f, n)", lpad);
    expect_same_on_samples("r_padleft(x, n, f)", lpad);
    // So padleft meets LPAD exactly where the padding is whole fills, and
    // parts from it on the other rows.
    expect_same_on_samples("padleft(x, f, n)", "LPAD(x, n, f)",
                           "n > CHAR_LENGTH(x) AND CHAR_LENGTH(f) > 0 AND MOD(n - CHAR_LENGTH(x), CHAR_LENGTH(f)) = 0");
    EXPECT_GT(text_samples().scalar("SELECT COUNT(*) FROM text_samples WHERE n > CHAR_LENGTH(x)"
                                    " AND padleft(x, f, n) IS DISTINCT FROM LPAD(x, n, f) AND CHAR_LENGTH(f) > 0").integer,
              100);
}

TEST(StringTextPaddingEngine, PadcenterPutsTheOddByteLeft) {
    expect_same_on_samples("padcenter(x, f, n)",
                           "CASE WHEN " + unpadded + " THEN x ELSE"
                           " LPAD('', (n - CHAR_LENGTH(x) + 1) / 2, f) || x || LPAD('', (n - CHAR_LENGTH(x)) / 2, f) END");
}

TEST(StringTextPaddingEngine, LongResultsAreCutAtTheBlock) {
    // The short package refuses texts this long instead (TextCapacityEngine).
    if (longest_text_result() < velmo::MAX_TEXT) GTEST_SKIP();
    Database& db = shared_database();
    for (const char* call : {"padleft('abc', 'xy', 100000)", "r_padleft('abc', 100000, 'xy')",
                             "padright('abc', 'xy', 100000)", "r_padright('abc', 100000, 'xy')",
                             "padcenter('abc', 'xy', 100000)", "padright(RPAD('', 32765, 'q'), 'xy', 2147483647)"})
        EXPECT_EQ(db.scalar(std::string("SELECT CHAR_LENGTH(") + call + ") FROM rdb$database").integer, 32765) << call;
    EXPECT_EQ(db.scalar("SELECT RIGHT(padright(RPAD('', 32763, 'q'), 'xy', 2147483647), 3) FROM rdb$database").text,
              "qxy");
}
