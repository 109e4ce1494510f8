/*
 * Moves timestamps by calendar and clock units: a moment is decoded to a struct tm, shifted in
 * 64-bit arithmetic and encoded again. Weeks, days, hours, minutes and seconds become one count of
 * seconds for add_seconds, while months go through add_months, which clamps the day. shift chains
 * the two for incdate and incdatetime with the years in between, and addyear edits the year
 * itself. The exported functions test their pointers before reading them, and a year outside 1 to
 * 9999 ends in nullptr.
 */
#include "date/arithmetic.hpp"

#include "registry/registry.hpp"

namespace velmo {
namespace {

using i64 = std::int64_t;

// Rounds toward minus infinity, where C++ division rounds toward zero: floor_div(-1, 60) is 0 - 1
// = -1.
constexpr i64 floor_div(i64 a, i64 b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
// For a positive b the result lies in 0 to b - 1 even when a is negative, as a borrowed clock
// field needs: floor_mod(-1, 60) is -1 + 60 = 59.
constexpr i64 floor_mod(i64 a, i64 b) { return a - b * floor_div(a, b); }

// Every 400 Gregorian years have the same length, so whole cycles can be
// taken off a day count before walking month by month.
constexpr i64 DAYS_PER_400_YEARS = 146097;
constexpr i64 FIRST_YEAR = 1, LAST_YEAR = 9999;

// Takes the year counted from 1900, so -1899 to 8099 pass. Callers test the 64-bit value before
// narrowing it to int.
bool year_in_range(i64 tm_year) { return tm_year + 1900 >= FIRST_YEAR && tm_year + 1900 <= LAST_YEAR; }

int month_length(i64 tm_mon, i64 tm_year) {
    return intern_daysofmonth(static_cast<int>(tm_mon) + 1, static_cast<int>(tm_year + 1900));
}

}  // namespace

// The sum of tm_sec and the offset picks the path: above 59 carries upward, below 0 borrows, and 0
// to 59 leaves the larger fields alone. The fields of t must be in their normal ranges on entry.
// tm_wday and tm_yday are not recomputed and keep the values they came with.
std::optional<std::tm> add_seconds(std::tm t, i64 seconds) {
    // Anything beyond this span cannot land inside the engine's years.
    constexpr i64 MAX_SPAN = (LAST_YEAR + 1) * 366 * 86400LL;
    // Tested before the addition, so that an offset near the 64-bit limits cannot overflow it.
    if (seconds > MAX_SPAN || seconds < -MAX_SPAN) return std::nullopt;

    i64 sec = t.tm_sec + seconds;
    i64 min = t.tm_min, hour = t.tm_hour, day = t.tm_mday, mon = t.tm_mon, year = t.tm_year;
    if (sec > 59) {
        // Nothing is negative on this path, so plain / and % are enough. One second after 23:59:59
        // on the 31st: sec 60 carries 1 + 59 = 60 minutes, then 1 + 23 = 24 hours, and day becomes
        // 32 for the month loop to resolve.
        i64 carry = sec / 60 + min;
        sec %= 60;
        min = carry % 60;
        carry = carry / 60 + hour;
        hour = carry % 24;
        day += carry / 24;
        if (day > DAYS_PER_400_YEARS) {
            // The - 1 keeps day at 1 or more: day 146098 leaves 1, and day 292194, exactly two
            // cycles, gives up only one and leaves 146097.
            i64 cycles = (day - 1) / DAYS_PER_400_YEARS;
            day -= cycles * DAYS_PER_400_YEARS;
            year += cycles * 400;
        }
        // Whole years next: twelve months from here span 365 or 366 days.
        for (;;) {
            // The span runs from the 1st of mon to the same 1st a year later. From January or
            // February it crosses this year's February, from March on next year's, and that year
            // decides the leap day.
            i64 span = 365 + is_leap_year(1900 + (mon <= 1 ? year : year + 1));
            if (day <= span + 31) break;
            day -= span;
            ++year;
        }
        // The length comes off before mon advances, since it belongs to the month being left. Day
        // 32 of December becomes 1 January of the next year.
        while (day > month_length(mon, year)) {
            day -= month_length(mon, year);
            if (++mon > 11) {
                mon = 0;
                ++year;
            }
        }
    } else if (sec < 0) {
        // Borrowing 3600 seconds from 1 March 2009 00:30:00: min is 30 - 60 = -30, which becomes
        // 30 with hour -1, then hour 23 with day 0, and the month loop turns day 0 into 28
        // February.
        min += floor_div(sec, 60);
        sec = floor_mod(sec, 60);
        if (min < 0) {
            hour += floor_div(min, 60);
            min = floor_mod(min, 60);
        }
        if (hour < 0) {
            day += floor_div(hour, 24);
            hour = floor_mod(hour, 24);
        }
        if (day <= -DAYS_PER_400_YEARS) {
            // Leaves day in -146096 to 0. No adjustment by one is needed, because day 0 is a valid
            // stop here: it means the last day of the previous month.
            i64 cycles = -day / DAYS_PER_400_YEARS;
            day += cycles * DAYS_PER_400_YEARS;
            year -= cycles * 400;
        }
        for (;;) {
            // Mirrors the forward span: twelve months back from the 1st of mon cross this year's
            // February from March on, and last year's in January or February.
            i64 span = 365 + is_leap_year(1900 + (mon >= 2 ? year : year - 1));
            if (day > -span) break;
            day += span;
            --year;
        }
        while (day <= 0) {
            if (--mon < 0) {
                mon = 11;
                --year;
            }
            day += month_length(mon, year);
        }
    }
    if (!year_in_range(year)) return std::nullopt;
    t.tm_sec = static_cast<int>(sec);
    t.tm_min = static_cast<int>(min);
    t.tm_hour = static_cast<int>(hour);
    t.tm_mday = static_cast<int>(day);
    t.tm_mon = static_cast<int>(mon);
    t.tm_year = static_cast<int>(year);
    return t;
}

std::optional<std::tm> add_months(std::tm t, i64 months) {
    // Counts months from January 1900: January 2009 plus 1 is 109 * 12 + 0 + 1 = 1309, giving year
    // 109 and mon 1. Floor division keeps mon in 0 to 11 before 1900 too: count -1 is year -1, mon
    // 11, December 1899.
    i64 count = t.tm_year * 12LL + t.tm_mon + months;
    i64 year = floor_div(count, 12);
    i64 mon = count - 12 * year;
    if (!year_in_range(year)) return std::nullopt;
    // The clamp looks at the target month, counted from 0, so 3, 5, 8 and 10 are April, June,
    // September and November.
    if (mon == 1 && t.tm_mday > 28) {
        t.tm_mday = is_leap_year(year + 1900) ? 29 : 28;
    } else if (t.tm_mday > 30 && (mon == 3 || mon == 5 || mon == 8 || mon == 10)) {
        t.tm_mday = 30;
    }
    t.tm_mon = static_cast<int>(mon);
    t.tm_year = static_cast<int>(year);
    return t;
}

// Reads *moment without a test, so callers must rule out null first.
ISC_TIMESTAMP* addseconds(const ISC_TIMESTAMP* moment, i64 seconds) {
    auto moved = add_seconds(decode(*moment), seconds);
    return moved ? timestamp_result(*moved) : nullptr;
}

namespace {

// Months, then years (29 February clamped to 28), then one clock offset.
ISC_TIMESTAMP* shift(const ISC_TIMESTAMP& moment, i64 months, i64 years, i64 seconds) {
    // Each step is range-checked by itself: December 9999 moved by one month and minus one year
    // gives nullptr, though the sum would stay in range.
    auto t = add_months(decode(moment), months);
    if (!t) return nullptr;
    i64 year = t->tm_year + years;
    if (!year_in_range(year)) return nullptr;
    t->tm_year = static_cast<int>(year);
    if (t->tm_mon == 1 && t->tm_mday > 28 && !is_leap_year(year + 1900)) t->tm_mday = 28;
    auto moved = add_seconds(*t, seconds);
    return moved ? timestamp_result(*moved) : nullptr;
}

}  // namespace
}  // namespace velmo

using namespace velmo;

ISC_TIMESTAMP* addyear(const ISC_TIMESTAMP* moment, const int* years) {
    if (any_null(moment, years)) return nullptr;
    std::tm t = decode(*moment);
    // Widened before the addition, so an extreme count of years cannot overflow int ahead of the
    // range test.
    std::int64_t year = t.tm_year + static_cast<std::int64_t>(*years);
    if (year + 1900 < 1 || year + 1900 > 9999) return nullptr;
    t.tm_year = static_cast<int>(year);
    // Unlike the month functions, a lost 29 February becomes 1 March.
    if (t.tm_mon == 1 && t.tm_mday > 28 && !is_leap_year(year + 1900)) {
        t.tm_mday = 1;
        t.tm_mon = 2;
    }
    return timestamp_result(t);
}

ISC_TIMESTAMP* addmonth(const ISC_TIMESTAMP* moment, const int* months) {
    if (any_null(moment, months)) return nullptr;
    auto t = add_months(decode(*moment), *months);
    return t ? timestamp_result(*t) : nullptr;
}

ISC_TIMESTAMP* addweek(const ISC_TIMESTAMP* moment, const int* weeks) {
    if (any_null(moment, weeks)) return nullptr;
    // The LL factor makes the product 64-bit, which holds it for every int; add_seconds then turns
    // down spans that are too long.
    return addseconds(moment, *weeks * 604800LL);
}

ISC_TIMESTAMP* addday(const ISC_TIMESTAMP* moment, const int* days) {
    if (any_null(moment, days)) return nullptr;
    return addseconds(moment, *days * 86400LL);
}

ISC_TIMESTAMP* addhour(const ISC_TIMESTAMP* moment, const int* hours) {
    if (any_null(moment, hours)) return nullptr;
    return addseconds(moment, *hours * 3600LL);
}

ISC_TIMESTAMP* addminute(const ISC_TIMESTAMP* moment, const int* minutes) {
    if (any_null(moment, minutes)) return nullptr;
    // Zero minutes still passes through decoding and encoding, which is why the sample loses its
    // .1234.
    return addseconds(moment, *minutes * 60LL);
}

ISC_TIMESTAMP* addsecond(const ISC_TIMESTAMP* moment, const int* seconds) {
    if (any_null(moment, seconds)) return nullptr;
    return addseconds(moment, *seconds);
}

ISC_TIMESTAMP* incdate(const ISC_TIMESTAMP* moment, const int* days, const int* months, const int* years) {
    if (any_null(moment, days, months, years)) return nullptr;
    return shift(*moment, *months, *years, *days * 86400LL);
}

ISC_TIMESTAMP* incdatetime(const ISC_TIMESTAMP* moment, const int* days, const int* months, const int* years,
                           const int* hours, const int* minutes, const int* seconds) {
    if (any_null(moment, days, months, years, hours, minutes, seconds)) return nullptr;
    // Summed before moving, so opposite units cancel: 1 day and -24 hours is an offset of 0. The
    // sample's four ones make 86400 + 3600 + 60 + 1 = 90061 seconds, counted from the clamped 28
    // February 2009.
    return shift(*moment, *months, *years,
                 *days * 86400LL + *hours * 3600LL + *minutes * 60LL + static_cast<std::int64_t>(*seconds));
}

VELMO_FAMILY(date_arithmetic, "date", "Date arithmetic",
    VELMO_FN(addyear, .sample = "TIMESTAMP '2008-02-29 10:00:00', 1", .expect = "2009-03-01 10:00:00.0000",
             .params = "moment, years",
             .doc = "The moment moved by whole calendar years; 29 February in a target year without it becomes 1 March. The fraction of a second is dropped.",
             .search = "add years, DATEADD"),
    VELMO_FN(addmonth, .sample = "TIMESTAMP '2009-01-31 10:00:00', 1", .expect = "2009-02-28 10:00:00.0000",
             .params = "moment, months",
             .doc = "The moment moved by calendar months, the day clamped to the target month's length (31 January + 1 gives 28 or 29 February). Unlike DATEADD, 29 February stepped into a later year is not moved to the month's end. The fraction of a second is dropped.",
             .search = "add months, DATEADD, next month"),
    VELMO_FN(addweek, .sample = "TIMESTAMP '2009-12-31 23:00:00', 1", .expect = "2010-01-07 23:00:00.0000",
             .params = "moment, weeks",
             .doc = "The moment moved by whole weeks of 7 × 86400 seconds, exact for any amount. The fraction of a second is dropped.",
             .search = "add weeks, DATEADD"),
    VELMO_FN(addday, .sample = "TIMESTAMP '2009-12-31 23:00:00', 1", .expect = "2010-01-01 23:00:00.0000",
             .params = "moment, days",
             .doc = "The moment moved by whole days of 86400 seconds, exact for any amount. The fraction of a second is dropped.",
             .search = "add days, DATEADD, tomorrow"),
    VELMO_FN(addhour, .sample = "TIMESTAMP '2009-03-01 00:30:00', -1", .expect = "2009-02-28 23:30:00.0000",
             .params = "moment, hours",
             .doc = "The moment moved by hours. The fraction of a second is dropped.",
             .search = "add hours, DATEADD"),
    VELMO_FN(addminute, .sample = "TIMESTAMP '2009-03-01 00:30:00.1234', 0", .expect = "2009-03-01 00:30:00.0000",
             .params = "moment, minutes",
             .doc = "The moment moved by minutes. The fraction of a second is dropped.",
             .search = "add minutes, DATEADD"),
    VELMO_FN(addsecond, .sample = "TIMESTAMP '2009-01-01 00:00:00', -1", .expect = "2008-12-31 23:59:59.0000",
             .params = "moment, seconds",
             .doc = "The moment moved by seconds. The fraction of a second is dropped.",
             .search = "add seconds, DATEADD"),
    VELMO_FN(incdate, .sample = "TIMESTAMP '2004-01-31 08:00:00', 0, 1, 1", .expect = "2005-02-28 08:00:00.0000",
             .params = "moment, days, months, years",
             .doc = "The moment moved by months first (day clamped as in `addmonth`), then years (29 February without a leap year becomes 28 February), then days.",
             .search = "add years, add months, add days, DATEADD"),
    VELMO_FN(incdatetime, .sample = "TIMESTAMP '2008-02-29 08:00:00', 1, 0, 1, 1, 1, 1",
             .expect = "2009-03-01 09:01:01.0000",
             .params = "moment, days, months, years, hours, minutes, seconds",
             .doc = "As `incdate` for months and years, then one offset of days, hours, minutes and seconds, summed exactly in 64 bits.",
             .search = "add hours, add minutes, add seconds, DATEADD"))
