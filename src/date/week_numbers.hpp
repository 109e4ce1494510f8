// The three week numberings: weeks from Sunday holding 1 January, weeks from
// Sunday holding the first Wednesday, and ISO 8601 weeks.
#pragma once

#include "frame/frame.hpp"

namespace velmo {

struct YearWeek {
    int year;
    int week;
};

// Weekday 1 = Sunday ... 7 = Saturday of 1 January of the decoded date's
// year plus `offset` (-1, 0 or 1).
int intern_wd11(const std::tm& t, int offset);
// Sunday weeks; week 1 holds 1 January (1-54).
int sunday_week(const std::tm& t);
// Sunday weeks; week 1 holds the first Wednesday of January.
YearWeek i_week_of_year(const std::tm& t);
// ISO 8601 week number (1-53).
int intern_kalenderwoche(const std::tm& t);
// ISO 8601 week with its week-numbering year.
YearWeek iso_year_week(const std::tm& t);

}  // namespace velmo

VELMO_EXPORT int* week(const ISC_TIMESTAMP* moment);
VELMO_EXPORT int* weekofyear(const ISC_TIMESTAMP* moment);
VELMO_EXPORT int* yearofyear(const ISC_TIMESTAMP* moment);
VELMO_EXPORT char* woy(const ISC_TIMESTAMP* moment);
VELMO_EXPORT int* kalenderwoche(const ISC_TIMESTAMP* moment);
VELMO_EXPORT char* woyiso(const ISC_TIMESTAMP* moment);
