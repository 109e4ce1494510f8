/*
 * Counts how often a weekday falls in a range of dates and derives ages in working days from those
 * counts. age_in_working_days starts from the plain day difference and calls intern_countweekdays
 * for each decimal digit of the excluded number. The exported functions check their arguments for
 * NULL, run these calculations in 64 bits and hand the outcome to int32_result. The age keeps its
 * sign, negative when the reference lies before the start, until workingdaysbetween drops it.
 */
#include "date/working_days.hpp"

#include "date/ages.hpp"
#include "registry/registry.hpp"

namespace velmo {

using i64 = std::int64_t;

namespace {

// 1 Monday ... 7 Sunday.
int iso_weekday(const ISC_TIMESTAMP& moment) {
    int w = weekday_of(moment);
    return w == 0 ? 7 : w;
}

}  // namespace

i64 intern_countweekdays(const ISC_TIMESTAMP& a, const ISC_TIMESTAMP& b, int weekday) {
    // age_in_working_days relies on this answer: the digits 0, 8 and 9 reach here as weekdays and
    // must change nothing.
    if (weekday < 1 || weekday > 7) return 0;
    const bool a_first = a.timestamp_date < b.timestamp_date ||
                         (a.timestamp_date == b.timestamp_date && a.timestamp_time <= b.timestamp_time);
    // Ordering the moments first keeps the day difference from being negative, so the quotient and
    // remainder below count forward from the earlier date.
    const ISC_TIMESTAMP& earlier = a_first ? a : b;
    const ISC_TIMESTAMP& later = a_first ? b : a;

    const i64 days = intern_dtime(later) - intern_dtime(earlier);
    // Both ends count, so the range holds days + 1 dates: the whole weeks, then rest + 1 more.
    // From a Monday to the next Monday is 7 days, weeks = 1 and rest = 0, and the extra date makes
    // two Mondays.
    const i64 weeks = days / 7, rest = days % 7;
    const int first = iso_weekday(earlier), last = iso_weekday(later);
    // Whole weeks hold every weekday once; the remaining days run from the
    // first weekday to the last, possibly over a Sunday.
    if (rest == 0) return weeks + (weekday == first);
    if (first <= last) return weeks + (first <= weekday && weekday <= last);
    // Here the remaining days pass a Sunday: from Friday (5) to Tuesday (2) they hold weekdays 5,
    // 6, 7, 1 and 2.
    return weeks + (weekday >= first || weekday <= last);
}

i64 age_in_working_days(const ISC_TIMESTAMP& start, const ISC_TIMESTAMP& reference, int excluded) {
    // This difference leaves out one end of the range, while the counts taken off below include
    // both.
    i64 days = intern_dtime(reference) - intern_dtime(start);
    // Lowest digit first; each count moves the running value toward zero as
    // seen before that digit.
    for (; excluded > 0; excluded /= 10) {
        // From Monday 12 back to Monday 5 January 2009 with 67, days starts at -7; digit 7 finds
        // one Sunday and gives -6, digit 6 finds one Saturday and gives -5. A digit written twice
        // is applied twice.
        const i64 count = intern_countweekdays(start, reference, excluded % 10);
        days = days > 0 ? days - count : days + count;
    }
    return days;
}

}  // namespace velmo

using namespace velmo;

int* countweekdays(const ISC_TIMESTAMP* a, const ISC_TIMESTAMP* b, const int* weekday) {
    if (any_null(a, b, weekday)) return nullptr;
    return int32_result(intern_countweekdays(*a, *b, *weekday));
}

int* ageinworkingdays(const ISC_TIMESTAMP* start, const ISC_TIMESTAMP* reference, const int* excluded) {
    if (any_null(start, reference, excluded)) return nullptr;
    return int32_result(age_in_working_days(*start, *reference, *excluded));
}

int* ageinworkingdaysthreshold(const ISC_TIMESTAMP* start, const ISC_TIMESTAMP* reference, const int* lower,
                               const int* lower_flag, const int* upper, const int* upper_flag, const int* excluded) {
    // All seven arguments must be present: a NULL bound gives NULL even when its flag would leave
    // that bound out.
    if (any_null(start, reference, lower, lower_flag, upper, upper_flag, excluded)) return nullptr;
    return int32_result(
        bounded(age_in_working_days(*start, *reference, *excluded), *lower, *lower_flag, *upper, *upper_flag));
}

int* workingdaysbetween(const ISC_TIMESTAMP* start, const ISC_TIMESTAMP* reference, const int* excluded) {
    if (any_null(start, reference, excluded)) return nullptr;
    const i64 days = age_in_working_days(*start, *reference, *excluded);
    // The sign is dropped only after the exclusions, since their direction depends on it, and in
    // 64 bits, before the value is narrowed.
    return int32_result(days < 0 ? -days : days);
}

// The workingdaysbetween sample spans 364 days, exactly 52 weeks from Thursday to Thursday, so 52
// Sundays and 52 Saturdays come off and 260 remain. The threshold sample covers the same span and
// is cut to its upper bound of 200.
VELMO_FAMILY(date_working_days, "date", "Weekday counts and working days",
    VELMO_FN(countweekdays, .sample = "TIMESTAMP '2009-01-11 08:00:00', TIMESTAMP '2009-01-05 17:00:00', 1",
             .expect = "1",
             .params = "first, second, weekday",
             .doc = "How many days from the earlier date to the later one, both included, fall on the ISO weekday given (1 Monday … 7 Sunday); the order of the two moments does not matter. A weekday outside 1 to 7 gives 0.",
             .search = "weekdays between, business days"),
    VELMO_FN(ageinworkingdays, .sample = "TIMESTAMP '2009-01-12 08:00:00', TIMESTAMP '2009-01-05 17:00:00', 67",
             .expect = "-5",
             .params = "start, reference, excluded",
             .doc = "The reference's date minus the start's date in days, without the weekdays whose ISO numbers (1 Monday … 7 Sunday) are the decimal digits of `excluded` (67 leaves out Saturdays and Sundays; 0 or less, and the digits 0, 8 and 9, leave out nothing). Each digit's count is taken off while the running value is positive and added while it is zero or negative, lowest digit first, so a span of excluded days alone can end at 1 (Saturday 10 to Sunday 11 January 2009 with 67 gives 1).",
             .search = "working days, business days"),
    VELMO_FN(ageinworkingdaysthreshold,
             .sample = "TIMESTAMP '2009-01-01 08:00:00', TIMESTAMP '2009-12-31 17:00:00', 0, 1, 200, 1, 67",
             .expect = "200",
             .params = "start, reference, lower, lower_flag, upper, upper_flag, excluded",
             .doc = "`ageinworkingdays` bounded as the ages' threshold members are (a bound counts only when its flag is 1; the lower one wins where they cross). The excluded weekdays come last here, but third in `ageinworkingdays`."),
    VELMO_FN(workingdaysbetween, .sample = "TIMESTAMP '2009-12-31 17:00:00', TIMESTAMP '2009-01-01 08:00:00', 67",
             .expect = "260",
             .params = "start, reference, excluded",
             .doc = "The absolute value of `ageinworkingdays`.",
             .search = "working days, business days"))
