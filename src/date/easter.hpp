// Easter Sunday by Gauss's algorithm for the Gregorian calendar, and the
// moveable feasts a fixed number of days before or after it.
#pragma once

#include "frame/frame.hpp"

#include <optional>

namespace velmo {

// Two-digit years widened: 81-99 to 1981-1999, 80 and below (zero and
// negative values too) to 2080 and below; larger years stay.
constexpr long long widen_easter_year(int year) {
    if (year > 99) return year;
    return year >= 81 ? year + 1900LL : year + 2000LL;
}

// Gauss's century values M and N of a (widened) year.
struct EasterCentury {
    int m, n;
};
EasterCentury easter_century(long long year);

// Easter Sunday of the year as it arrives (widened here), at 00:00:00;
// nullopt when the widened year lies outside the engine's years 1 to 9999.
std::optional<std::tm> intern_osterdatum(int year);

}  // namespace velmo

VELMO_EXPORT ISC_TIMESTAMP* osterdatum(const int* year);
VELMO_EXPORT ISC_TIMESTAMP* weiberfastnacht(const int* year);
VELMO_EXPORT ISC_TIMESTAMP* rosenmontag(const int* year);
VELMO_EXPORT ISC_TIMESTAMP* karnevalsdienstag(const int* year);
VELMO_EXPORT ISC_TIMESTAMP* aschermittwoch(const int* year);
VELMO_EXPORT ISC_TIMESTAMP* palmsonntag(const int* year);
VELMO_EXPORT ISC_TIMESTAMP* gruendonnerstag(const int* year);
VELMO_EXPORT ISC_TIMESTAMP* karfreitag(const int* year);
VELMO_EXPORT ISC_TIMESTAMP* ostersamstag(const int* year);
VELMO_EXPORT ISC_TIMESTAMP* ostermontag(const int* year);
VELMO_EXPORT ISC_TIMESTAMP* himmelfahrt(const int* year);
VELMO_EXPORT ISC_TIMESTAMP* pfingstsonntag(const int* year);
VELMO_EXPORT ISC_TIMESTAMP* pfingstmontag(const int* year);
VELMO_EXPORT ISC_TIMESTAMP* fronleichnam(const int* year);
