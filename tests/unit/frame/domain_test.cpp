// Days outside years 1 to 9999 and times of a whole day or more never come
// from the engine, but another module may pass them: every entry point that
// takes a date, time or timestamp answers NULL to them, and stays well-formed
// at the very edges of the range.
#include "date/arithmetic.hpp"
#include "date/period_boundaries.hpp"
#include "date/week_numbers.hpp"
#include "registry/registry.hpp"
#include "support/entry_calls.hpp"

#include <gtest/gtest.h>

using namespace velmo;
using namespace velmo::test;

namespace {

bool is_moment(Kind k) { return k == Kind::Timestamp || k == Kind::Date || k == Kind::Time; }

void set_moment(Argument& a, ISC_DATE day, ISC_TIME ticks) {
    a.timestamp = {day, ticks};
    a.date = {day};
    a.time = {ticks};
}

struct Moment {
    ISC_DATE day;
    ISC_TIME ticks;
};

}  // namespace

TEST(FrameDomain, AnyNullTakesValuesOutsideTheEngineForNull) {
    const ISC_TIMESTAMP inside{FIRST_ENGINE_DAY, TICKS_PER_DAY - 1}, late{LAST_ENGINE_DAY + 1, 0},
        long_day{0, TICKS_PER_DAY};
    const SqlDate last{LAST_ENGINE_DAY}, early{FIRST_ENGINE_DAY - 1};
    const SqlTime noon{TICKS_PER_DAY / 2}, whole_day{TICKS_PER_DAY};
    const int big = 700000000;
    EXPECT_FALSE(any_null(&inside, &last, &noon, &big));
    EXPECT_TRUE(any_null(&late));
    EXPECT_TRUE(any_null(&big, &long_day));
    EXPECT_TRUE(any_null(&early));
    EXPECT_TRUE(any_null(&whole_day));
}

TEST(FrameDomain, ReportedOutOfDomainCallsAnswerNull) {
    // Each once read a table at -1, returned 864000000 ticks or printed a
    // ten-character week into an eight-character result.
    auto ts_of = [](ISC_DATE day, ISC_TIME ticks) { return ISC_TIMESTAMP{day, ticks}; };
    const int zero = 0;
    ISC_TIMESTAMP far = ts_of(700000000, 0), far_back = ts_of(-700000000, 0), long_day = ts_of(0, 864000000);
    EXPECT_EQ(lastdayquarter(&far), nullptr);
    EXPECT_EQ(addday(&long_day, &zero), nullptr);
    for (const ISC_TIMESTAMP* t : {&far, &far_back}) {
        EXPECT_EQ(woy(t), nullptr);
        EXPECT_EQ(woyiso(t), nullptr);
    }
}

TEST(FrameDomain, EveryMomentArgumentOutsideTheRangeGivesNull) {
    const Moment outside[] = {{FIRST_ENGINE_DAY - 1, 0}, {LAST_ENGINE_DAY + 1, 0}, {700000000, 0},
                              {-700000000, 0}, {INT32_MIN, 0}, {INT32_MAX, 0}, {54000, TICKS_PER_DAY},
                              {54000, 4294967295u}};
    const Moment edges[] = {{FIRST_ENGINE_DAY, 0}, {FIRST_ENGINE_DAY, TICKS_PER_DAY - 1},
                            {LAST_ENGINE_DAY, TICKS_PER_DAY - 1}, {LAST_ENGINE_DAY, 0}};
    int checked = 0;
    for (const Entry* e : all_entries()) {
        if (e->options.null_tolerant) continue;
        for (std::size_t i = 0; i < e->args.size(); ++i) {
            if (!is_moment(e->args[i])) continue;
            for (const Moment& m : outside) {
                // A date argument knows no ticks, a time argument no day.
                if (e->args[i] == Kind::Date && m.ticks != 0) continue;
                if (e->args[i] == Kind::Time && m.ticks < TICKS_PER_DAY) continue;
                auto args = ordinary_arguments(*e);
                set_moment(args[i], m.day, m.ticks);
                bool null = false;
                EXPECT_EQ(checked_call(*e, args, &null), "");
                if (e->passing == Passing::Block) {
                    EXPECT_TRUE(null) << describe(*e, args);
                }
                ++checked;
            }
            for (const Moment& m : edges) {
                auto args = ordinary_arguments(*e);
                set_moment(args[i], m.day, m.ticks);
                EXPECT_EQ(checked_call(*e, args), "") << describe(*e, args);
            }
        }
    }
    EXPECT_GT(checked, 0);
}
