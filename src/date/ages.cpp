/*
 * Computes signed ages between two timestamps in calendar years and months, weeks, days and
 * elapsed clock units, and turns each into nullable 32-bit results. The intern functions and local
 * helpers work in 64 bits on references and make no null or range checks. The templates wrap one
 * such age: they test the pointers, dereference, optionally bound the value or take its absolute
 * value, and narrow it last. A macro stamps these templates out as global functions for every
 * unit, and the table at the end documents them with sample calls and expected results. Ages are
 * reference minus start, while the fractional difference is first minus second.
 */
#include "date/ages.hpp"

#include "registry/registry.hpp"

#include <climits>
#include <cmath>

namespace velmo {

using i64 = std::int64_t;

namespace {

i64 seconds_of_day(const ISC_TIMESTAMP& moment) { return moment.timestamp_time / TICKS_PER_SECOND; }

}  // namespace

// Splits the difference into whole days and seconds within the day, then scales both parts to the
// unit and adds them. The result keeps its fraction; callers that need whole units truncate it
// themselves.
long double intern_zeitdifferenz(const ISC_TIMESTAMP& a, const ISC_TIMESTAMP& b, char unit) {
    // The day part and the seconds part may have opposite signs, and only their sum is meaningful.
    // From 1 January 00:00:00 back to 31 December 23:59:59 the days are -1 and the seconds +86399,
    // which together make -1 second.
    const i64 days = intern_dtime(a) - intern_dtime(b);
    // The subtraction is exact in integers; the conversion afterwards makes the divisions below
    // keep their fractions.
    const long double seconds = static_cast<long double>(seconds_of_day(a) - seconds_of_day(b));
    switch (unit) {
        // 2 January 12:00 minus 1 January 00:00 gives 43200 / 86400 + 1 = 1.5 days.
        case 't': return seconds / 86400.0L + static_cast<long double>(days);
        // The days are multiplied as 64-bit integers before conversion, so that product is exact
        // and only the division can round. 09:00 minus 10:30 on one day gives -5400 / 3600 = -1.5.
        case 'h': return seconds / 3600.0L + static_cast<long double>(days * 24);
        case 'm': return static_cast<long double>(days * 1440) + seconds / 60.0L;
        // No division takes place here, so the sum is a whole number already.
        case 's': return static_cast<long double>(days * 86400) + seconds;
        // An unknown unit yields the same 0 as two equal moments, so a caller cannot tell the two
        // apart from the result.
        default: return 0.0L;
    }
}

// Compares calendar years only, so an anniversary that is still to come in the reference year does
// not lower the result: 19 May 1990 to 1 March 2009 gives 19.
i64 intern_ageinyears(const ISC_TIMESTAMP& start, const ISC_TIMESTAMP& reference) {
    // Both tm_year values count from the same base year, so the base cancels out in the
    // subtraction.
    return static_cast<i64>(decode(reference).tm_year) - decode(start).tm_year;
}

// Counts calendar months by placing both moments on one running month scale; the day of the month
// never enters.
i64 intern_ageinmonths(const ISC_TIMESTAMP& start, const ISC_TIMESTAMP& reference) {
    const std::tm s = decode(start), r = decode(reference);
    // The month difference may be negative and then corrects the year part: May 1990 to March 2009
    // gives 12 * 19 + (2 - 4) = 226.
    return 12 * (static_cast<i64>(r.tm_year) - s.tm_year) + (r.tm_mon - s.tm_mon);
}

// Because both dates are moved to a Sunday first, their difference is a multiple of 7 and the
// division leaves no remainder, for negative ages too. Saturday 3 January 2009 moves back 6 days
// and Sunday 4 January moves 0, so one day apart becomes 7 / 7 = 1.
i64 intern_ageinweeks(const ISC_TIMESTAMP& start, const ISC_TIMESTAMP& reference) {
    // Both sides step back to the Sunday that opens their week.
    return ((intern_dtime(reference) - weekday_of(reference)) - (intern_dtime(start) - weekday_of(start))) / 7;
}

// Divides the plain day count without aligning it to a weekday, so the result can differ from
// intern_ageinweeks for the same pair. From 19 May 1990, a Saturday, to 1 March 2009, a Sunday,
// there are 6861 days: 6861 / 7 gives 980 here, while the aligned count is 6867 / 7 = 981.
i64 intern_ageinweeksiso(const ISC_TIMESTAMP& start, const ISC_TIMESTAMP& reference) {
    return (intern_dtime(reference) - intern_dtime(start)) / 7;
}

// The single place where a 64-bit age becomes a 32-bit result. The range test has to come before
// the cast, which would otherwise yield a different number instead of NULL.
int* int32_result(i64 value) {
    // Both limits themselves still fit and are returned; 2147483648 is the first positive value
    // that becomes NULL.
    if (value < INT_MIN || value > INT_MAX) return nullptr;
    return result(static_cast<int>(value));
}

// Tests the sign first and leaves the upper range to int32_result, so a value can become NULL for
// being negative or for being too large. Zero passes.
int* non_negative_result(i64 value) { return value < 0 ? nullptr : int32_result(value); }

namespace {

// The signature matches the Age alias so that this can serve as a template argument like the
// intern functions. The fixed 1900 offset inside intern_dtime cancels out in the subtraction.
i64 age_in_days(const ISC_TIMESTAMP& start, const ISC_TIMESTAMP& reference) {
    return intern_dtime(reference) - intern_dtime(start);
}

// Elapsed time in a clock unit, truncated toward zero.
template <char Unit>
i64 elapsed(const ISC_TIMESTAMP& start, const ISC_TIMESTAMP& reference) {
    // The arguments are swapped on purpose: intern_zeitdifferenz returns first minus second, and
    // an age is reference minus start. Truncation drops the fraction on either side of zero, so
    // -1.5 hours becomes -1, where rounding down would give -2.
    return static_cast<i64>(std::trunc(intern_zeitdifferenz(reference, start, Unit)));
}

using Age = i64 (*)(const ISC_TIMESTAMP&, const ISC_TIMESTAMP&);

// The five members of a unit, derived from its signed age.
template <Age age>
int* plain_age(const ISC_TIMESTAMP* start, const ISC_TIMESTAMP* reference) {
    // This test must stay ahead of the next line, which dereferences both pointers.
    if (any_null(start, reference)) return nullptr;
    // The sign is kept; NULL arises here only from an age outside the 32-bit range.
    return int32_result(age(*start, *reference));
}

// Differs from plain_age only in the final step: a pair that gives -19 years there gives NULL
// here, while two moments in the same year still give 0.
template <Age age>
int* null_age(const ISC_TIMESTAMP* start, const ISC_TIMESTAMP* reference) {
    if (any_null(start, reference)) return nullptr;
    return non_negative_result(age(*start, *reference));
}

// Bounds the age while it is still 64 bits wide and narrows it afterwards. A span of 100 years is
// over 3 billion seconds and would be NULL unbounded, but with an active upper bound of 86400 it
// gives 86400.
template <Age age>
int* threshold_age(const ISC_TIMESTAMP* start, const ISC_TIMESTAMP* reference, const int* lower,
                   const int* lower_flag, const int* upper, const int* upper_flag) {
    // All six pointers are tested because all six are dereferenced below. A bound that is switched
    // off must therefore still be passed as a number, or the result is NULL.
    if (any_null(start, reference, lower, lower_flag, upper, upper_flag)) return nullptr;
    // The flags go through as numbers and are compared with 1 in bounded, so a flag of 2 leaves
    // its bound switched off just as 0 does.
    return int32_result(bounded(age(*start, *reference), *lower, *lower_flag, *upper, *upper_flag));
}

// Bounds first and judges the sign second, and the order decides the result. An age of -19 with an
// active lower bound of 0 becomes 0 and is returned; testing the sign first would give NULL.
template <Age age>
int* thresholdnull_age(const ISC_TIMESTAMP* start, const ISC_TIMESTAMP* reference, const int* lower,
                       const int* lower_flag, const int* upper, const int* upper_flag) {
    if (any_null(start, reference, lower, lower_flag, upper, upper_flag)) return nullptr;
    // An active lower bound below zero does not prevent NULL: -9879765 raised to -5 is still
    // negative. With the lower bound off, a negative age stays negative unless an upper bound
    // changes it, and no upper bound can make it positive.
    return non_negative_result(bounded(age(*start, *reference), *lower, *lower_flag, *upper, *upper_flag));
}

// Reuses the signed age and drops its sign, so swapping the two moments gives the same result.
// This holds because each age used here changes only its sign when the pair is reversed.
template <Age age>
int* between_age(const ISC_TIMESTAMP* start, const ISC_TIMESTAMP* reference) {
    if (any_null(start, reference)) return nullptr;
    i64 v = age(*start, *reference);
    // The negation happens in 64 bits, before the range check. An age of -2147483648 therefore
    // becomes 2147483648 and gives NULL, although plain_age can return the negative value.
    return int32_result(v < 0 ? -v : v);
}

}  // namespace
}  // namespace velmo

using namespace velmo;

// Defines the five entry points of one unit from its signed age.
#define VELMO_AGE_FAMILY(age, plain, null, threshold, thresholdnull, between)                            \
    int* plain(const ISC_TIMESTAMP* s, const ISC_TIMESTAMP* r) { return plain_age<age>(s, r); }        \
    int* null(const ISC_TIMESTAMP* s, const ISC_TIMESTAMP* r) { return null_age<age>(s, r); }          \
    int* threshold(const ISC_TIMESTAMP* s, const ISC_TIMESTAMP* r, const int* lo, const int* lo_on,    \
                   const int* hi, const int* hi_on) {                                                  \
        return threshold_age<age>(s, r, lo, lo_on, hi, hi_on);                                         \
    }                                                                                                  \
    int* thresholdnull(const ISC_TIMESTAMP* s, const ISC_TIMESTAMP* r, const int* lo, const int* lo_on, \
                       const int* hi, const int* hi_on) {                                              \
        return thresholdnull_age<age>(s, r, lo, lo_on, hi, hi_on);                                     \
    }                                                                                                  \
    int* between(const ISC_TIMESTAMP* s, const ISC_TIMESTAMP* r) { return between_age<age>(s, r); }

// The name order must match the macro's parameters: plain, null, threshold, thresholdnull,
// between. Three of these share one signature and the other two share another, so swapped names
// would still compile and silently exchange behaviour. Each name also has to match its declaration
// in the header, because VELMO_EXPORT appears only there.
VELMO_AGE_FAMILY(intern_ageinyears, ageinyears, ageinyearsnull, ageinyearsthreshold, ageinyearsthresholdnull,
                 yearsbetween)
VELMO_AGE_FAMILY(intern_ageinmonths, ageinmonths, ageinmonthsnull, ageinmonthsthreshold, ageinmonthsthresholdnull,
                 monthsbetween)
VELMO_AGE_FAMILY(intern_ageinweeks, ageinweeks, ageinweeksnull, ageinweeksthreshold, ageinweeksthresholdnull,
                 weeksbetween)
VELMO_AGE_FAMILY(intern_ageinweeksiso, ageinweeksiso, ageinweeksnulliso, ageinweeksthresholdiso,
                 ageinweeksthresholdnulliso, weeksbetweeniso)
VELMO_AGE_FAMILY(age_in_days, ageindays, ageindaysnull, ageindaysthreshold, ageindaysthresholdnull, daysbetween)
VELMO_AGE_FAMILY(elapsed<'h'>, ageinhours, ageinhoursnull, ageinhoursthreshold, ageinhoursthresholdnull,
                 hoursbetween)
VELMO_AGE_FAMILY(elapsed<'m'>, ageinminutes, ageinminutesnull, ageinminutesthreshold, ageinminutesthresholdnull,
                 minutesbetween)
VELMO_AGE_FAMILY(elapsed<'s'>, ageinseconds, ageinsecondsnull, ageinsecondsthreshold, ageinsecondsthresholdnull,
                 secondsbetween)
#undef VELMO_AGE_FAMILY

double* zeitdifferenz(const ISC_TIMESTAMP* a, const ISC_TIMESTAMP* b, const char* unit) {
    // The unit pointer is part of the test because its characters are read right below. The second
    // character is looked at only when the first is not the terminator, so the read stays inside
    // the string.
    if (any_null(a, b, unit)) return nullptr;
    // Exactly one character names the unit; anything longer gives 0.
    const char letter = unit[0] != '\0' && unit[1] == '\0' ? unit[0] : '\0';
    // A unit text of the wrong length arrives as '\0', which matches no case of the switch and
    // falls to its default. The value is narrowed from long double to double only here, and no
    // 32-bit range check applies because the result is a double.
    return result(static_cast<double>(intern_zeitdifferenz(*a, *b, letter)));
}

// Returns the day number that the day-based ages subtract, for one moment alone. 31 December 1899
// at noon gives -1, since the time of day is not read.
int* dtime(const ISC_TIMESTAMP* moment) {
    if (any_null(moment)) return nullptr;
    return int32_result(intern_dtime(*moment));
}

// Samples: nineteen years (or a reversed pair) so that the bounds, the NULL rule and
// the absolute value each show.
#define AGE_PAIR "TIMESTAMP '1990-05-19 10:30:00', TIMESTAMP '2009-03-01 09:15:20'"
// Swapping the pair flips the sign of every age while the size stays: 19 years becomes -19. The
// pair is a bare string literal, so an entry can append its bounds by writing another literal
// after it.
#define AGE_PAIR_REVERSED "TIMESTAMP '2009-03-01 09:15:20', TIMESTAMP '1990-05-19 10:30:00'"

// The reference texts of the members every age unit has.
#define NULL_MEMBER_DOC(base) "As `" base "`, but a negative age gives NULL (0 stays 0)."
// Expands to adjacent string literals, so an entry may add a further sentence after it, as the
// minute and second entries do.
#define THRESHOLD_MEMBER_DOC(base)                                                                      \
    "`" base "` bounded: a value below the lower bound gives the lower bound, one above the upper bound " \
    "the upper bound. A bound counts only when its flag is 1; where the bounds cross, the lower one wins."
// Takes the name of the bounded member as a second argument because the text refers the reader to
// it for the bounding rule.
#define THRESHOLDNULL_MEMBER_DOC(base, threshold)                                              \
    "`" base "` bounded as in `" threshold "`, then NULL when the bounded value is negative " \
    "(a lower bound of 0 turns a negative age into 0, not NULL)."
// The base name must be a string literal, as it is joined to its neighbours at compile time.
#define BETWEEN_MEMBER_DOC(base) "The absolute value of `" base "`, so the order of the two moments does not matter."

// Each entry ties a sample argument list to its expected text, so a change in rounding, bounding
// or the shared pair must be carried into .expect. For that pair the days are 6861 and the time of
// day is 4480 seconds earlier at the end: hours are 164664 - 1.24, truncated to 164662, minutes
// 9879840 - 74.67, truncated to 9879765, and seconds 592790400 - 4480 = 592785920. The designated
// fields must keep their order, since C++ requires the order of declaration; .search may be left
// out.
VELMO_FAMILY(date_ages, "date", "Ages and differences",
    VELMO_FN(ageinyears, .sample = "TIMESTAMP '2008-12-31 23:59:59', TIMESTAMP '2009-01-01 00:00:00'", .expect = "1",
             .params = "start, reference",
             .doc = "The reference's year minus the start's year; months and days are not looked at (31 December 2008 to 1 January 2009 is 1). Negative when the reference lies before the start.",
             .search = "age, years between, DATEDIFF"),
    VELMO_FN(ageinyearsnull, .sample = AGE_PAIR_REVERSED, .expect = "<null>",
             .params = "start, reference",
             .doc = NULL_MEMBER_DOC("ageinyears")),
    VELMO_FN(ageinyearsthreshold, .sample = AGE_PAIR ", 21, 1, 30, 1", .expect = "21",
             .params = "start, reference, lower, lower_flag, upper, upper_flag",
             .doc = THRESHOLD_MEMBER_DOC("ageinyears")),
    VELMO_FN(ageinyearsthresholdnull, .sample = AGE_PAIR_REVERSED ", 0, 1, 16, 1", .expect = "0",
             .params = "start, reference, lower, lower_flag, upper, upper_flag",
             .doc = THRESHOLDNULL_MEMBER_DOC("ageinyears", "ageinyearsthreshold")),
    VELMO_FN(yearsbetween, .sample = AGE_PAIR_REVERSED, .expect = "19",
             .params = "start, reference",
             .doc = BETWEEN_MEMBER_DOC("ageinyears")),
    VELMO_FN(ageinmonths, .sample = "TIMESTAMP '2009-01-31 12:00:00', TIMESTAMP '2009-02-01 00:00:00'", .expect = "1",
             .params = "start, reference",
             .doc = "12 × the difference of the years plus the difference of the months, reference minus start; days are not looked at (31 January to 1 February is 1). Negative when the reference lies before the start.",
             .search = "months between, DATEDIFF, completed months"),
    VELMO_FN(ageinmonthsnull, .sample = AGE_PAIR, .expect = "226",
             .params = "start, reference",
             .doc = NULL_MEMBER_DOC("ageinmonths")),
    VELMO_FN(ageinmonthsthreshold, .sample = AGE_PAIR ", 0, 0, 100, 1", .expect = "100",
             .params = "start, reference, lower, lower_flag, upper, upper_flag",
             .doc = THRESHOLD_MEMBER_DOC("ageinmonths")),
    VELMO_FN(ageinmonthsthresholdnull, .sample = AGE_PAIR_REVERSED ", 0, 2, 100, 1", .expect = "<null>",
             .params = "start, reference, lower, lower_flag, upper, upper_flag",
             .doc = THRESHOLDNULL_MEMBER_DOC("ageinmonths", "ageinmonthsthreshold")),
    VELMO_FN(monthsbetween, .sample = AGE_PAIR_REVERSED, .expect = "226",
             .params = "start, reference",
             .doc = BETWEEN_MEMBER_DOC("ageinmonths")),
    VELMO_FN(ageinweeks, .sample = "TIMESTAMP '2009-01-03 23:00:00', TIMESTAMP '2009-01-04 01:00:00'", .expect = "1",
             .params = "start, reference",
             .doc = "Calendar weeks from Sunday to Saturday: how many Sundays begin a new week after the start's week up to the reference's week (Saturday to the next day, a Sunday, is 1). Negative when the reference lies before the start.",
             .search = "weeks between, DATEDIFF"),
    VELMO_FN(ageinweeksnull, .sample = "TIMESTAMP '2009-01-04 01:00:00', TIMESTAMP '2009-01-03 23:00:00'",
             .expect = "<null>",
             .params = "start, reference",
             .doc = NULL_MEMBER_DOC("ageinweeks")),
    VELMO_FN(ageinweeksthreshold, .sample = AGE_PAIR ", 0, 1, 52, 1", .expect = "52",
             .params = "start, reference, lower, lower_flag, upper, upper_flag",
             .doc = THRESHOLD_MEMBER_DOC("ageinweeks")),
    VELMO_FN(ageinweeksthresholdnull, .sample = AGE_PAIR ", 0, 1, 52, 0", .expect = "981",
             .params = "start, reference, lower, lower_flag, upper, upper_flag",
             .doc = THRESHOLDNULL_MEMBER_DOC("ageinweeks", "ageinweeksthreshold")),
    VELMO_FN(weeksbetween, .sample = AGE_PAIR_REVERSED, .expect = "981",
             .params = "start, reference",
             .doc = BETWEEN_MEMBER_DOC("ageinweeks")),
    VELMO_FN(ageinweeksiso, .sample = "TIMESTAMP '2009-01-15 00:00:00', TIMESTAMP '2009-01-07 00:00:00'", .expect = "-1",
             .params = "start, reference",
             .doc = "Whole seven-day spans from the start's date to the reference's date, truncated toward zero (Saturday to the next day is 0, 15 back to 7 January is -1). The time of day plays no part.",
             .search = "weeks between"),
    VELMO_FN(ageinweeksnulliso, .sample = "TIMESTAMP '2009-01-15 00:00:00', TIMESTAMP '2009-01-07 00:00:00'",
             .expect = "<null>",
             .params = "start, reference",
             .doc = NULL_MEMBER_DOC("ageinweeksiso")),
    VELMO_FN(ageinweeksthresholdiso, .sample = AGE_PAIR_REVERSED ", -10, 1, 10, 1", .expect = "-10",
             .params = "start, reference, lower, lower_flag, upper, upper_flag",
             .doc = THRESHOLD_MEMBER_DOC("ageinweeksiso")),
    VELMO_FN(ageinweeksthresholdnulliso, .sample = AGE_PAIR ", 0, 1, 1000, 1", .expect = "980",
             .params = "start, reference, lower, lower_flag, upper, upper_flag",
             .doc = THRESHOLDNULL_MEMBER_DOC("ageinweeksiso", "ageinweeksthresholdiso")),
    VELMO_FN(weeksbetweeniso, .sample = AGE_PAIR_REVERSED, .expect = "980",
             .params = "start, reference",
             .doc = BETWEEN_MEMBER_DOC("ageinweeksiso")),
    VELMO_FN(ageindays, .sample = "TIMESTAMP '1899-12-31 23:59:59', TIMESTAMP '1900-01-01 00:00:00'", .expect = "1",
             .params = "start, reference",
             .doc = "The reference's date minus the start's date in days; the time of day plays no part (23:59:59 to 00:00:00 the next day is 1).",
             .search = "days between, DATEDIFF"),
    VELMO_FN(ageindaysnull, .sample = AGE_PAIR_REVERSED, .expect = "<null>",
             .params = "start, reference",
             .doc = NULL_MEMBER_DOC("ageindays")),
    VELMO_FN(ageindaysthreshold, .sample = AGE_PAIR_REVERSED ", -100, 1, 0, 0", .expect = "-100",
             .params = "start, reference, lower, lower_flag, upper, upper_flag",
             .doc = THRESHOLD_MEMBER_DOC("ageindays")),
    VELMO_FN(ageindaysthresholdnull, .sample = AGE_PAIR ", 0, 1, 10000, 1", .expect = "6861",
             .params = "start, reference, lower, lower_flag, upper, upper_flag",
             .doc = THRESHOLDNULL_MEMBER_DOC("ageindays", "ageindaysthreshold")),
    VELMO_FN(daysbetween, .sample = AGE_PAIR_REVERSED, .expect = "6861",
             .params = "start, reference",
             .doc = BETWEEN_MEMBER_DOC("ageindays")),
    VELMO_FN(ageinhours, .sample = "TIMESTAMP '2009-01-01 10:30:00', TIMESTAMP '2009-01-01 09:00:00'", .expect = "-1",
             .params = "start, reference",
             .doc = "Elapsed whole hours from start to reference, truncated toward zero (10:30 back to 09:00 is -1); fractions of a second are ignored. Unlike DATEDIFF, which counts hour boundaries crossed.",
             .search = "hours between, DATEDIFF, elapsed time"),
    VELMO_FN(ageinhoursnull, .sample = "TIMESTAMP '2009-01-01 10:30:00', TIMESTAMP '2009-01-01 09:00:00'",
             .expect = "<null>",
             .params = "start, reference",
             .doc = NULL_MEMBER_DOC("ageinhours")),
    VELMO_FN(ageinhoursthreshold, .sample = AGE_PAIR ", 0, 1, 1000, 1", .expect = "1000",
             .params = "start, reference, lower, lower_flag, upper, upper_flag",
             .doc = THRESHOLD_MEMBER_DOC("ageinhours")),
    VELMO_FN(ageinhoursthresholdnull, .sample = AGE_PAIR ", 0, 1, 1000, 0", .expect = "164662",
             .params = "start, reference, lower, lower_flag, upper, upper_flag",
             .doc = THRESHOLDNULL_MEMBER_DOC("ageinhours", "ageinhoursthreshold")),
    VELMO_FN(hoursbetween, .sample = AGE_PAIR_REVERSED, .expect = "164662",
             .params = "start, reference",
             .doc = BETWEEN_MEMBER_DOC("ageinhours")),
    VELMO_FN(ageinminutes, .sample = "TIMESTAMP '2009-01-01 10:30:59', TIMESTAMP '2009-01-01 10:29:00'",
             .expect = "-1",
             .params = "start, reference",
             .doc = "Elapsed whole minutes from start to reference, truncated toward zero; fractions of a second are ignored. Unlike DATEDIFF, which counts minute boundaries crossed. A value beyond the 32-bit range (over about 4000 years) gives NULL.",
             .search = "minutes between, DATEDIFF, elapsed time"),
    VELMO_FN(ageinminutesnull, .sample = AGE_PAIR, .expect = "9879765",
             .params = "start, reference",
             .doc = NULL_MEMBER_DOC("ageinminutes")),
    VELMO_FN(ageinminutesthreshold, .sample = AGE_PAIR_REVERSED ", 5, 1, 0, 1", .expect = "5",
             .params = "start, reference, lower, lower_flag, upper, upper_flag",
             .doc = THRESHOLD_MEMBER_DOC("ageinminutes") " The bounds apply to the full value, before the 32-bit range is checked."),
    VELMO_FN(ageinminutesthresholdnull, .sample = AGE_PAIR_REVERSED ", -5, 1, 0, 1", .expect = "<null>",
             .params = "start, reference, lower, lower_flag, upper, upper_flag",
             .doc = THRESHOLDNULL_MEMBER_DOC("ageinminutes", "ageinminutesthreshold")),
    VELMO_FN(minutesbetween, .sample = AGE_PAIR_REVERSED, .expect = "9879765",
             .params = "start, reference",
             .doc = BETWEEN_MEMBER_DOC("ageinminutes")),
    VELMO_FN(ageinseconds, .sample = "TIMESTAMP '2009-01-01 00:00:00.9', TIMESTAMP '2008-12-31 23:59:59.1'",
             .expect = "-1",
             .params = "start, reference",
             .doc = "Elapsed whole seconds from start to reference, counted from whole seconds only: the fractions of both moments are ignored (00:00:00.9 back to 23:59:59.1 the day before is -1). A value beyond the 32-bit range (over about 68 years) gives NULL.",
             .search = "seconds between, DATEDIFF, elapsed time"),
    VELMO_FN(ageinsecondsnull, .sample = AGE_PAIR, .expect = "592785920",
             .params = "start, reference",
             .doc = NULL_MEMBER_DOC("ageinseconds")),
    VELMO_FN(ageinsecondsthreshold, .sample = AGE_PAIR ", 0, 0, 86400, 1", .expect = "86400",
             .params = "start, reference, lower, lower_flag, upper, upper_flag",
             .doc = THRESHOLD_MEMBER_DOC("ageinseconds") " The bounds apply to the full value, before the 32-bit range is checked."),
    VELMO_FN(ageinsecondsthresholdnull, .sample = AGE_PAIR_REVERSED ", 0, 0, 0, 0", .expect = "<null>",
             .params = "start, reference, lower, lower_flag, upper, upper_flag",
             .doc = THRESHOLDNULL_MEMBER_DOC("ageinseconds", "ageinsecondsthreshold")),
    VELMO_FN(secondsbetween, .sample = AGE_PAIR_REVERSED, .expect = "592785920",
             .params = "start, reference",
             .doc = BETWEEN_MEMBER_DOC("ageinseconds")),
    VELMO_FN(zeitdifferenz, .sample = "TIMESTAMP '2009-01-02 12:00:00', TIMESTAMP '2009-01-01 00:00:00', 't'",
             .expect = "1.5",
             .params = "first, second, unit",
             .doc = "The first moment minus the second (the reverse of the ages' order) as a fraction in the unit named by one small letter: 't' days, 'h' hours, 'm' minutes, 's' seconds. Any other unit text (a capital, an empty text, two or more characters) gives 0. Only whole seconds count: the fractions of both moments are ignored.",
             .search = "time difference, elapsed time"),
    VELMO_FN(dtime, .sample = "TIMESTAMP '1899-12-31 12:00:00'", .expect = "-1",
             .params = "moment",
             .doc = "The number of days from 1 January 1900 to the moment's date: 0 for that day, negative before it. The time of day plays no part.",
             .search = "time difference, elapsed time"))
#undef AGE_PAIR
#undef AGE_PAIR_REVERSED
