// First and last days of a timestamp's week, month and quarter, and of a
// week given by number and year; every result at 00:00:00.
#pragma once

#include "frame/frame.hpp"

VELMO_EXPORT ISC_TIMESTAMP* firstdaymonth(const ISC_TIMESTAMP* moment);
VELMO_EXPORT ISC_TIMESTAMP* lastdaymonth(const ISC_TIMESTAMP* moment);
VELMO_EXPORT ISC_TIMESTAMP* firstdayweek(const ISC_TIMESTAMP* moment);
VELMO_EXPORT ISC_TIMESTAMP* lastdayweek(const ISC_TIMESTAMP* moment);
VELMO_EXPORT ISC_TIMESTAMP* firstdayweekiso(const ISC_TIMESTAMP* moment);
VELMO_EXPORT ISC_TIMESTAMP* lastdayweekiso(const ISC_TIMESTAMP* moment);
VELMO_EXPORT ISC_TIMESTAMP* firstdayquarter(const ISC_TIMESTAMP* moment);
VELMO_EXPORT ISC_TIMESTAMP* lastdayquarter(const ISC_TIMESTAMP* moment);
VELMO_EXPORT ISC_TIMESTAMP* firstdaykw(const int* week, const int* year);
VELMO_EXPORT ISC_TIMESTAMP* lastdaykw(const int* week, const int* year);
VELMO_EXPORT ISC_TIMESTAMP* firstdaywoy(const int* week, const int* year);
VELMO_EXPORT ISC_TIMESTAMP* lastdaywoy(const int* week, const int* year);
