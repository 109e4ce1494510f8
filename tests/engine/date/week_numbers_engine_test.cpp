// The three week numberings of every day from 1583 to 2400: the ISO week
// against EXTRACT(WEEK), the Sunday weeks against their definitions built
// from the engine's calendar.
#include "day_sweep.hpp"

#include <gtest/gtest.h>

using namespace velmo::engine;

namespace {

// The Wednesday of the Sunday week, the Thursday of the Monday week, and
// the Sundays that begin the week of 1 January and the date's own week.
const char* week_columns =
    ", DATEADD(3 - wd DAY TO t) AS wed"
    ", DATEADD(3 - MOD(wd + 6, 7) DAY TO t) AS thu"
    ", DATEADD(-EXTRACT(WEEKDAY FROM DATEADD(-EXTRACT(YEARDAY FROM t) DAY TO t))"
    "   - EXTRACT(YEARDAY FROM t) DAY TO t) AS jan1_sunday"
    ", DATEADD(-wd DAY TO t) AS sunday";

}  // namespace

TEST(DateCalendarWeeksEngine, EveryDayMatchesTheDefinitions) {
    // A Sunday week belongs to the year holding its Wednesday (four of its
    // days); its number counts the Wednesdays of that year.
    const std::string sunday_week = "(EXTRACT(YEARDAY FROM wed) / 7 + 1)";
    expect_no_mismatch(every_day(week_columns), DAYS_1583_TO_2400, {
        {"kalenderwoche(t) IS DISTINCT FROM EXTRACT(WEEK FROM t)", "t, kalenderwoche(t), EXTRACT(WEEK FROM t)"},
        {"woyiso(t) IS DISTINCT FROM LPAD(EXTRACT(YEAR FROM thu), 4, '0') || LPAD(EXTRACT(WEEK FROM t), 2, '0')",
         "t, woyiso(t), EXTRACT(WEEK FROM t)"},
        {"weekofyear(t) IS DISTINCT FROM " + sunday_week, "t, weekofyear(t), " + sunday_week},
        {"yearofyear(t) IS DISTINCT FROM EXTRACT(YEAR FROM wed)", "t, yearofyear(t), wed"},
        {"woy(t) IS DISTINCT FROM EXTRACT(YEAR FROM wed) || LPAD(" + sunday_week + ", 2, '0')", "t, woy(t), wed"},
        {"vm_week(t) IS DISTINCT FROM DATEDIFF(DAY FROM jan1_sunday TO sunday) / 7 + 1", "t, vm_week(t), jan1_sunday"},
    });
}

TEST(DateCalendarWeeksEngine, TurnOfTheYear) {
    Database& db = shared_database();
    struct Case { const char* day; const char* expected; };
    const Case cases[] = {
        {"2009-01-01", "1 53 2008 200853 1 200901"}, {"2009-01-04", "2 1 2009 200901 1 200901"},
        {"2008-12-29", "53 53 2008 200853 1 200901"}, {"2009-12-31", "53 52 2009 200952 53 200953"},
        {"2010-01-03", "2 1 2010 201001 53 200953"}, {"2000-12-31", "54 1 2001 200101 52 200052"},
        {"2005-01-01", "1 52 2004 200452 53 200453"},
    };
    for (const Case& c : cases) {
        const std::string t = std::string("TIMESTAMP '") + c.day + " 23:59:59.9999'";
        Row row = db.query("SELECT vm_week(" + t + "), weekofyear(" + t + "), yearofyear(" + t + "), woy(" + t +
                           "), kalenderwoche(" + t + "), woyiso(" + t + ") FROM rdb$database").at(0);
        std::string got;
        for (const Value& v : row) got += (got.empty() ? "" : " ") + v.render();
        EXPECT_EQ(got, c.expected) << c.day;
    }
}
