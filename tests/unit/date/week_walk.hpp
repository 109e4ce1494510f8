// A day-by-day walk over the calendar that numbers weeks by counting:
// the weekday comes from the day count (17 November 1858 was a Wednesday),
// a week belongs to the year that holds its middle day, and a counter starts
// again at 1 whenever that year changes.
#pragma once

#include "support/moments.hpp"

#include <functional>

namespace velmo::test {

struct Counted {
    int year = 0;
    int week = 0;
    bool known = false;  // false until the walk has seen a year begin
};

struct WalkDay {
    ISC_TIMESTAMP moment;
    int year, month, mday;
    int weekday;          // 0 = Sunday
    int day_of_year;      // 1 = 1 January
    int jan1_week;        // Sunday weeks, week 1 holds 1 January
    Counted wednesday;    // Sunday weeks owned by the year of their Wednesday
    Counted thursday;     // Monday weeks owned by the year of their Thursday
    ISC_DATE sunday, monday;  // the day numbers that begin both weeks
};

inline int weekday_of(ISC_DATE n) { return static_cast<int>(((n + 3) % 7 + 7) % 7); }

inline int year_of_day(ISC_DATE n) { return decode(ISC_TIMESTAMP{n, 0}).tm_year + 1900; }

// Walks from `first` to `last` (whole days, given as timestamps), calling
// `visit` with `time` ticks on every day.
inline void walk_days(const ISC_TIMESTAMP& first, const ISC_TIMESTAMP& last, ISC_TIME time,
                      const std::function<void(const WalkDay&)>& visit) {
    Counted wed, thu;
    int yday = 0, jan1_week = 0;
    bool year_known = false;
    auto advance = [](Counted& c, int owner) {
        if (c.year != owner) {
            c.known = c.year != 0;
            c.year = owner;
            c.week = 1;
        } else {
            ++c.week;
        }
    };
    for (ISC_DATE n = first.timestamp_date; n <= last.timestamp_date; ++n) {
        std::tm t = decode(ISC_TIMESTAMP{n, 0});
        int wd = weekday_of(n);
        if (t.tm_mon == 0 && t.tm_mday == 1) {
            year_known = true;
            yday = 1;
            jan1_week = 1;
        } else {
            ++yday;
            if (wd == 0) ++jan1_week;
        }
        if (wd == 0 || n == first.timestamp_date) advance(wed, year_of_day(n - wd + 3));
        if (wd == 1 || n == first.timestamp_date) advance(thu, year_of_day(n - (wd + 6) % 7 + 3));
        if (!year_known) continue;
        visit(WalkDay{ISC_TIMESTAMP{n, time}, t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, wd, yday, jan1_week,
                      wed, thu, n - wd, n - (wd + 6) % 7});
    }
}

}  // namespace velmo::test
