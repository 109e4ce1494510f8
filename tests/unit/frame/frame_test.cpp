/*
 * Checks the text writer, the null test and the conversions between std::tm and ISC_TIMESTAMP at
 * their limits. Results that arrive as raw pointers go through take before they are read. The
 * timestamp tests build their inputs with ts and decode, then push single fields out of range to
 * see how encoding reacts.
 */
#include "frame/frame.hpp"

#include "support/moments.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace velmo;
using velmo::test::show;
using velmo::test::take;
using velmo::test::ts;

TEST(FrameText, WriterNeverPassesTheBlock) {
    TextWriter w;
    // The 'b' expected at the cut needs MAX_TEXT to lie between 20001 and 40000; outside that
    // range the test would fail.
    w.put(std::string(20000, 'a')).put('b', 20000).put("tail");
    EXPECT_TRUE(w.full());
    auto text = take(w.release());
    ASSERT_TRUE(text);
    EXPECT_EQ(std::strlen(text.get()), MAX_TEXT);
    EXPECT_EQ(text.get()[MAX_TEXT - 1], 'b');

    auto cut = take(text_result(std::string(40000, 'x')));
    EXPECT_EQ(std::strlen(cut.get()), MAX_TEXT);
    auto empty = take(text_result(""));
    EXPECT_STREQ(empty.get(), "");
}

TEST(FrameNull, AnyNullSpotsEveryPosition) {
    int a = 1;
    double b = 2;
    EXPECT_FALSE(any_null(&a, &b));
    EXPECT_TRUE(any_null(&a, static_cast<const double*>(nullptr)));
    EXPECT_TRUE(any_null(static_cast<const int*>(nullptr), &b));
    EXPECT_FALSE(any_null());
}

TEST(FrameTimestamp, EncoderCountsTheDayLinearly) {
    std::tm t{};
    t.tm_year = 0;
    t.tm_mon = 0;
    t.tm_mday = 0;  // 0 January 1900
    EXPECT_EQ(show(encode_timestamp(t)), "1899-12-31 00:00:00.0000");
    EXPECT_EQ(encode_timestamp(t).timestamp_date, 15019);
    // Days are added without a month check: day 0 is 15019, so day 32 is 15051, which is 1
    // February.
    t.tm_mday = 32;
    EXPECT_EQ(show(encode_timestamp(t)), "1900-02-01 00:00:00.0000");
    t.tm_mday = 1;
    EXPECT_EQ(encode_timestamp(t).timestamp_date, 15020);
}

TEST(FrameTimestamp, RoundTripKeepsWholeSecondsOnly) {
    ISC_TIMESTAMP in{55000, 123456789};
    std::tm t = decode(in);
    // std::tm has no fraction field, so 12345.6789 seconds come back as 12345.
    EXPECT_EQ(encode_timestamp(t).timestamp_time, 123450000u);
    EXPECT_EQ(encode_timestamp(t).timestamp_date, 55000);
}

TEST(FrameTimestamp, GenIbDateRefusesYearsTheEngineCannotHold) {
    std::tm t = decode(ts(2009, 5, 17, 10, 11, 12));
    auto ok = take(gen_ib_date(&t));
    ASSERT_TRUE(ok);
    EXPECT_EQ(show(*ok), "2009-05-17 10:11:12.0000");
    EXPECT_EQ(gen_ib_date(nullptr), nullptr);

    std::tm first = decode(ts(1, 1, 1));
    EXPECT_TRUE(take(gen_ib_date(&first)));
    EXPECT_EQ(ts(1, 1, 1).timestamp_date, FIRST_ENGINE_DAY);
    EXPECT_EQ(ts(9999, 12, 31).timestamp_date, LAST_ENGINE_DAY);
    first.tm_mday = 0;  // 31 December of year 0
    EXPECT_EQ(gen_ib_date(&first), nullptr);
    std::tm last = decode(ts(9999, 12, 31));
    // Day 32 of December is one past LAST_ENGINE_DAY, so both limits are inclusive.
    last.tm_mday = 32;
    EXPECT_EQ(gen_ib_date(&last), nullptr);
}
