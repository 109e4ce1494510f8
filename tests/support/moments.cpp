/*
 * Builds engine date values from calendar fields and renders them as text; dates and times are cut
 * from a full timestamp, and its text joins theirs.
 */
#include "support/moments.hpp"

#include <cstdio>

namespace velmo::test {

ISC_TIMESTAMP ts(int year, int month, int day, int hour, int minute, int second, int ticks) {
    std::tm t{};
    // std::tm counts years from 1900 and months from 0, so February 2009 becomes 109 and 1.
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    ISC_TIMESTAMP out = encode_timestamp(t);
    // std::tm has no fraction, so ticks are added afterwards, without carry into the date.
    out.timestamp_time += ticks;
    return out;
}

SqlDate date(int year, int month, int day) { return SqlDate{ts(year, month, day).timestamp_date}; }

SqlTime time(int hour, int minute, int second, int ticks) {
    return SqlTime{ts(2000, 1, 1, hour, minute, second).timestamp_time + ticks};
}

std::string show(const SqlDate& d) {
    std::tm t = decode(d);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
    return buf;
}

std::string show(const SqlTime& tt) {
    char buf[32];
    // 495300000 ticks give s = 49530, shown as 13:45:30.0000.
    unsigned s = tt.ticks / 10000, frac = tt.ticks % 10000;
    std::snprintf(buf, sizeof buf, "%02u:%02u:%02u.%04u", s / 3600, s / 60 % 60, s % 60, frac);
    return buf;
}

std::string show(const ISC_TIMESTAMP& t) {
    return show(SqlDate{t.timestamp_date}) + " " + show(SqlTime{t.timestamp_time});
}

}  // namespace velmo::test
