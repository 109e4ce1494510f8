/*
 * Parses period texts into signed seconds and formats seconds back, with the SQL functions for
 * period arithmetic built on that pair. period_to_time reads the fields through read_field and
 * answers nullopt for a text it rejects; time_to_period writes its text into a result block.
 * combine uses both directions, parsing two periods and formatting their sum or difference.
 * Arguments pass any_null first, because the parser reads its text without a null check.
 */
#include "date/period_texts.hpp"

#include "registry/registry.hpp"

#include <cctype>
#include <climits>
#include <cstdio>

namespace velmo {
namespace {

// Any field beyond this already puts the period outside 32 bits.
constexpr long long FIELD_LIMIT = 1LL << 40;

// Reads one field as "%d" would: white space, an optional sign, digits.
// False when there is no digit, the field is negative or too large.
bool read_field(const char*& p, long long& value) {
    while (std::isspace(static_cast<unsigned char>(*p))) ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    if (!std::isdigit(static_cast<unsigned char>(*p))) return false;
    value = 0;
    for (; std::isdigit(static_cast<unsigned char>(*p)); ++p) {
        value = value * 10 + (*p - '0');
        // Testing after each digit keeps the next value * 10 from overflowing however long the
        // digit string is, and lets the later days * 86400 fit 64 bits.
        if (value > FIELD_LIMIT) return false;
    }
    // "-0" reads as 0, which is not negative.
    return !(negative && value != 0);
}

}  // namespace

std::optional<int> period_to_time(const char* text) {
    // The sign belongs to the whole period and comes off before the fields are read, so
    // "-00:30:00" gives -1800 although its hours are zero.
    const bool negative = *text == '-';
    if (negative) ++text;
    int colons = 0;
    // Colons in trailing text count too: "1:02:03 x:" has three, is read as four fields and fails
    // at the space.
    for (const char* p = text; *p; ++p) colons += *p == ':';
    if (colons != 2 && colons != 3) return std::nullopt;
    const int count = colons + 1;
    long long field[4] = {0, 0, 0, 0};  // days, hours, minutes, seconds
    const char* p = text;
    // Fields fill the array from the right: with two colons the loop starts at index 1 and days
    // stay 0.
    for (int i = 4 - count; i < 4; ++i) {
        // At the end of the text the terminator fails this test, so p never runs past it.
        if (i > 4 - count && *p++ != ':') return std::nullopt;
        if (!read_field(p, field[i])) return std::nullopt;
    }
    long long seconds = field[0] * 86400 + field[1] * 3600 + field[2] * 60 + field[3];
    if (negative) seconds = -seconds;
    // Checked after negating because the range is lopsided: 24855:03:14:08 is 2147483648 seconds,
    // which fits only with the minus.
    if (seconds < INT_MIN || seconds > INT_MAX) return std::nullopt;
    return static_cast<int>(seconds);
}

char* time_to_period(long long seconds) {
    const char* sign = seconds < 0 ? "-" : "";
    const long long s = seconds < 0 ? -seconds : seconds;
    // 90000 seconds give d = 1, h = 3600 / 3600 = 1, m = 0 and sec = 0, written 01:01:00:00.
    const long long d = s / 86400, h = s % 86400 / 3600, m = s % 3600 / 60, sec = s % 60;
    char text[PERIOD_TEXT_LENGTH * 2];
    if (d != 0)
        std::snprintf(text, sizeof text, "%s%02lld:%02lld:%02lld:%02lld", sign, d, h, m, sec);
    else
        std::snprintf(text, sizeof text, "%s%02lld:%02lld:%02lld", sign, h, m, sec);
    return text_result(text);
}

namespace {

// Sum or difference of two periods, NULL when either is invalid or the
// result leaves 32 bits.
template <int sign>
char* combine(const char* a, const char* b) {
    if (any_null(a, b)) return nullptr;
    auto x = period_to_time(a), y = period_to_time(b);
    if (!x || !y) return nullptr;
    // '01:00:00' minus '02:30:00' is 3600 - 9000 = -5400, printed as -01:30:00.
    const long long sum = static_cast<long long>(*x) + sign * static_cast<long long>(*y);
    if (sum < INT_MIN || sum > INT_MAX) return nullptr;
    return time_to_period(sum);
}

}  // namespace
}  // namespace velmo

using namespace velmo;

char* addperiod(const char* a, const char* b) { return combine<1>(a, b); }
char* subperiod(const char* a, const char* b) { return combine<-1>(a, b); }

int* period2seconds(const char* period) {
    if (any_null(period)) return nullptr;
    auto seconds = period_to_time(period);
    // This tests whether a value is present, so a period of zero seconds still returns a block
    // holding 0.
    return seconds ? result(*seconds) : nullptr;
}

char* seconds2period(const int* seconds) {
    if (any_null(seconds)) return nullptr;
    return time_to_period(*seconds);
}

VELMO_FAMILY(date_period_texts, "date", "Periods as text",
    VELMO_FN(addperiod, .result_length = PERIOD_TEXT_LENGTH,
             .sample = "'23:00:00', '02:00:00'", .expect = "01:01:00:00",
             .params = "a, b",
             .doc = "The sum of two periods [-][days:]hours:minutes:seconds, written with at least two digits per field and days only for a whole day. An invalid period or a sum outside 32-bit seconds gives NULL.",
             .search = "duration, period, add times"),
    VELMO_FN(subperiod, .result_length = PERIOD_TEXT_LENGTH,
             .sample = "'01:00:00', '02:30:00'", .expect = "-01:30:00",
             .params = "a, b",
             .doc = "The first period minus the second, written and bounded as for addperiod.",
             .search = "duration, period, subtract times"),
    VELMO_FN(period2seconds, .sample = "'0:90:00'", .expect = "5400",
             .params = "period",
             .doc = "The signed seconds of a period: an optional minus, then hours:minutes:seconds or days:hours:minutes:seconds, each field a non-negative integer without upper limit; text after the last field is ignored. Another number of colons, a missing or negative field or a value outside 32 bits gives NULL.",
             .search = "duration, period to seconds"),
    VELMO_FN(seconds2period, .result_length = PERIOD_TEXT_LENGTH, .sample = "-2147483648",
             .expect = "-24855:03:14:08",
             .params = "seconds",
             .doc = "The period text of a number of seconds: an optional minus, then days (only when there is a whole day), hours, minutes and seconds with at least two digits.",
             .search = "duration, seconds to period"))
