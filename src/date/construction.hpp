// Dates, times and timestamps built from numbers; a timestamp cut down to
// its date or its time; the later or earlier of two timestamps and their
// comparison by calendar fields.
#pragma once

#include "frame/frame.hpp"

VELMO_EXPORT velmo::SqlDate* encodedate(const int* year, const int* month, const int* day);
VELMO_EXPORT velmo::SqlDate* encodedatenull(const int* year, const int* month, const int* day);
VELMO_EXPORT ISC_TIMESTAMP* r_encodedate(const int* day, const int* month, const int* year);
VELMO_EXPORT velmo::SqlTime* encodetime(const int* hour, const int* minute, const int* second);
VELMO_EXPORT velmo::SqlTime* encodetimenull(const int* hour, const int* minute, const int* second);
VELMO_EXPORT ISC_TIMESTAMP* encodetimestamp(const int* year, const int* month, const int* day, const int* hour,
                                            const int* minute, const int* second);
VELMO_EXPORT ISC_TIMESTAMP* r_encodedatetime(const int* day, const int* month, const int* year, const int* hour,
                                             const int* minute, const int* second);
// The time of day on 31 December 1899.
VELMO_EXPORT ISC_TIMESTAMP* stripdate(const ISC_TIMESTAMP* moment);
// The date at 00:00:00.
VELMO_EXPORT ISC_TIMESTAMP* striptime(const ISC_TIMESTAMP* moment);
// The later / earlier of two moments, fraction of a second included.
VELMO_EXPORT ISC_TIMESTAMP* maxdate(const ISC_TIMESTAMP* a, const ISC_TIMESTAMP* b);
VELMO_EXPORT ISC_TIMESTAMP* mindate(const ISC_TIMESTAMP* a, const ISC_TIMESTAMP* b);
// 1 when both lie on the same day / agree down to the second, else 0.
VELMO_EXPORT int* equaldate(const ISC_TIMESTAMP* a, const ISC_TIMESTAMP* b);
VELMO_EXPORT int* equaldatetime(const ISC_TIMESTAMP* a, const ISC_TIMESTAMP* b);
