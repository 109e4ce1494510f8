/*
 * Computes Easter Sunday for a year and derives the other feasts from it by a fixed number of
 * days. An SQL function passes its offset as a template argument to feast, which calls
 * intern_osterdatum for the Sunday and then shifts it. That calculation widens the year, checks
 * its range and takes two century values from easter_century. A null year, a year out of range or
 * a failed shift ends in a null result.
 */
#include "date/easter.hpp"

#include "date/arithmetic.hpp"
#include "registry/registry.hpp"

namespace velmo {
namespace {

// The classic century table. Its first row serves every year up to 1699.
struct CenturyRow {
    // Last year the row serves, inclusive; the row begins where the one before it ends.
    long long last_year;
    EasterCentury values;
};
// Rows must stay in ascending order, because the search takes the first that fits. The 2099 row
// spans two centuries: the rule below gives 24 and 5 for both 19 and 20 hundreds.
constexpr CenturyRow CENTURY_TABLE[] = {
    {1699, {22, 2}}, {1799, {23, 3}}, {1899, {23, 4}}, {2099, {24, 5}}, {2199, {24, 6}}, {2299, {25, 0}},
};

}  // namespace

// Expects a year already widened. 2009 passes the rows ending 1699, 1799 and 1899 and stops at
// 2099, giving 24 and 5.
EasterCentury easter_century(long long year) {
    for (const CenturyRow& row : CENTURY_TABLE)
        if (year <= row.last_year) return row.values;
    // Past the table, the general rule it was drawn from: the solar and
    // lunar corrections of the century (it gives the table's rows from 1700).
    const long long k = year / 100, p = (13 + 8 * k) / 25, q = k / 4;
    // For 2300, k = 23, p = 197 / 25 = 7 and q = 5, so m = 26 % 30 = 26 and n = 22 % 7 = 1.
    return {static_cast<int>((15 - p + k - q) % 30), static_cast<int>((4 + k - q) % 7)};
}

// For 2009: a = 14, b = 1, c = 0, d = 290 % 30 = 20, e = 127 % 7 = 1. Day 22 + 20 + 1 = 43 lies
// past March, so the result is 20 + 1 - 9 = 12 April.
std::optional<std::tm> intern_osterdatum(int year_argument) {
    const long long year = widen_easter_year(year_argument);
    // Tested after widening, so 0 is accepted as 2000 while -2000 becomes 0 and is refused. A
    // positive year also keeps the remainders below from turning negative.
    if (year < 1 || year > 9999) return std::nullopt;
    const auto [m, n] = easter_century(year);
    const long long a = year % 19, b = year % 4, c = year % 7;
    // Days from 21 March to the Easter full moon, 0 to 29.
    const long long d = (19 * a + m) % 30;
    // Days from the day after that full moon to the next Sunday, 0 to 6.
    const long long e = (2 * b + 4 * c + 6 * d + n) % 7;
    long long month = 3, day = 22 + d + e;
    if (day > 31) {
        month = 4;
        day = d + e - 9;
        // Gauss's two exceptions, each moving the date back a whole week so that it stays a
        // Sunday. 1981 has d = 29 and e = 6, which gives 26 April and becomes the 19th; 1954 has d
        // = 28, e = 6 and a = 16, so the 25th becomes the 18th.
        if (day == 26) day = 19;
        else if (day == 25 && d == 28 && e == 6 && a > 10) day = 18;
    }
    // Zeroing sets the time to 00:00:00. The day of the year is not worked out and stays 0.
    std::tm t{};
    t.tm_year = static_cast<int>(year - 1900);
    t.tm_mon = static_cast<int>(month - 1);
    t.tm_mday = static_cast<int>(day);
    return t;
}

namespace {

// The feast `days` after Easter Sunday (before it when negative).
template <int days>
ISC_TIMESTAMP* feast(const int* year) {
    // Must precede the call below, which reads the year through the pointer.
    if (any_null(year)) return nullptr;
    auto easter = intern_osterdatum(*year);
    if (!easter) return nullptr;
    // Shifting by seconds leaves month ends and leap days to add_seconds: 52 days before 12 April
    // 2009 is 19 February.
    auto day = add_seconds(*easter, days * 86400LL);
    return day ? timestamp_result(*day) : nullptr;
}

}  // namespace
}  // namespace velmo

using namespace velmo;

ISC_TIMESTAMP* osterdatum(const int* year) { return feast<0>(year); }
// The offset also fixes the weekday, counted from Sunday: -52 is four days past a multiple of
// seven, a Thursday, as are 39 and 60.
ISC_TIMESTAMP* weiberfastnacht(const int* year) { return feast<-52>(year); }
ISC_TIMESTAMP* rosenmontag(const int* year) { return feast<-48>(year); }
ISC_TIMESTAMP* karnevalsdienstag(const int* year) { return feast<-47>(year); }
ISC_TIMESTAMP* aschermittwoch(const int* year) { return feast<-46>(year); }
ISC_TIMESTAMP* palmsonntag(const int* year) { return feast<-7>(year); }
ISC_TIMESTAMP* gruendonnerstag(const int* year) { return feast<-3>(year); }
ISC_TIMESTAMP* karfreitag(const int* year) { return feast<-2>(year); }
ISC_TIMESTAMP* ostersamstag(const int* year) { return feast<-1>(year); }
ISC_TIMESTAMP* ostermontag(const int* year) { return feast<1>(year); }
ISC_TIMESTAMP* himmelfahrt(const int* year) { return feast<39>(year); }
ISC_TIMESTAMP* pfingstsonntag(const int* year) { return feast<49>(year); }
ISC_TIMESTAMP* pfingstmontag(const int* year) { return feast<50>(year); }
ISC_TIMESTAMP* fronleichnam(const int* year) { return feast<60>(year); }

// The samples share the year 2009, so each expected date is 12 April plus the offset of its
// function.
VELMO_FAMILY(date_easter, "date", "Easter and moveable feasts",
    VELMO_FN(osterdatum, .sample = "2009", .expect = "2009-04-12 00:00:00.0000",
             .params = "year",
             .doc = "Easter Sunday at 00:00:00 by Gauss's algorithm (the classic century table to 2299, the general century rule after it). Years up to 99 are two-digit: 81-99 are 1981-1999, the others get 2000 added. NULL outside years 1-9999.",
             .search = "Easter, Easter Sunday"),
    VELMO_FN(weiberfastnacht, .sample = "2009", .expect = "2009-02-19 00:00:00.0000",
             .params = "year",
             .doc = "The Thursday of the carnival week, 52 days before Easter Sunday (years as for osterdatum).",
             .search = "Carnival, Fat Thursday"),
    VELMO_FN(rosenmontag, .sample = "2009", .expect = "2009-02-23 00:00:00.0000",
             .params = "year",
             .doc = "Rose Monday, 48 days before Easter Sunday (years as for osterdatum).",
             .search = "Carnival, Shrove Monday, Rose Monday"),
    VELMO_FN(karnevalsdienstag, .sample = "2009", .expect = "2009-02-24 00:00:00.0000",
             .params = "year",
             .doc = "Shrove Tuesday, 47 days before Easter Sunday (years as for osterdatum).",
             .search = "Carnival, Shrove Tuesday, Mardi Gras"),
    VELMO_FN(aschermittwoch, .sample = "2009", .expect = "2009-02-25 00:00:00.0000",
             .params = "year",
             .doc = "Ash Wednesday, 46 days before Easter Sunday (years as for osterdatum).",
             .search = "Ash Wednesday, Lent"),
    VELMO_FN(palmsonntag, .sample = "2009", .expect = "2009-04-05 00:00:00.0000",
             .params = "year",
             .doc = "Palm Sunday, 7 days before Easter Sunday (years as for osterdatum).",
             .search = "Palm Sunday"),
    VELMO_FN(gruendonnerstag, .sample = "2009", .expect = "2009-04-09 00:00:00.0000",
             .params = "year",
             .doc = "Maundy Thursday, 3 days before Easter Sunday (years as for osterdatum).",
             .search = "Maundy Thursday, Holy Thursday"),
    VELMO_FN(karfreitag, .sample = "2009", .expect = "2009-04-10 00:00:00.0000",
             .params = "year",
             .doc = "Good Friday, 2 days before Easter Sunday (years as for osterdatum).",
             .search = "Good Friday"),
    VELMO_FN(ostersamstag, .sample = "2009", .expect = "2009-04-11 00:00:00.0000",
             .params = "year",
             .doc = "Holy Saturday, the day before Easter Sunday (years as for osterdatum).",
             .search = "Holy Saturday, Easter Saturday"),
    VELMO_FN(ostermontag, .sample = "2009", .expect = "2009-04-13 00:00:00.0000",
             .params = "year",
             .doc = "Easter Monday, the day after Easter Sunday (years as for osterdatum).",
             .search = "Easter Monday"),
    VELMO_FN(himmelfahrt, .sample = "2009", .expect = "2009-05-21 00:00:00.0000",
             .params = "year",
             .doc = "Ascension Day, 39 days after Easter Sunday (years as for osterdatum).",
             .search = "Ascension Day"),
    VELMO_FN(pfingstsonntag, .sample = "2009", .expect = "2009-05-31 00:00:00.0000",
             .params = "year",
             .doc = "Whit Sunday, 49 days after Easter Sunday (years as for osterdatum).",
             .search = "Pentecost, Whit Sunday"),
    VELMO_FN(pfingstmontag, .sample = "2009", .expect = "2009-06-01 00:00:00.0000",
             .params = "year",
             .doc = "Whit Monday, 50 days after Easter Sunday (years as for osterdatum).",
             .search = "Whit Monday, Pentecost Monday"),
    VELMO_FN(fronleichnam, .sample = "2009", .expect = "2009-06-11 00:00:00.0000",
             .params = "year",
             .doc = "Corpus Christi, 60 days after Easter Sunday (years as for osterdatum).",
             .search = "Corpus Christi"))
