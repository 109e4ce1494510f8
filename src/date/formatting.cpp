#include "date/formatting.hpp"

#include "date/day_month_names.hpp"
#include "registry/registry.hpp"
#include "string/search.hpp"

#include <algorithm>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <vector>

namespace velmo {

std::string replstr(std::string_view text, std::string_view search, std::string_view replacement) {
    constexpr std::size_t limit = SCRATCH_TEXT - 1;
    std::string out;
    auto append = [&](std::string_view s) { out.append(s.substr(0, limit - out.size())); };
    if (search.empty()) {
        append(text);
        return out;
    }
    const PatternMatcher matcher(search);
    std::size_t from = 0;
    while (out.size() < limit) {
        const std::size_t at = matcher.find(text, from);
        if (at == PatternMatcher::npos) {
            append(text.substr(from));
            break;
        }
        append(text.substr(from, at - from));
        append(replacement);
        from = at + search.size();
    }
    return out;
}

namespace {

bool valid_fields(const std::tm& t) {
    // Only a corrupt day number decodes outside these ranges.
    return t.tm_wday >= 0 && t.tm_wday < DAYS_PER_WEEK && t.tm_mon >= 0 && t.tm_mon < MONTHS_PER_YEAR;
}

void put_number(TextWriter& w, long long value, bool two_digits) {
    char digits[32];
    std::snprintf(digits, sizeof digits, two_digits ? "%02lld" : "%lld", value);
    w.put(std::string_view(digits));
}

// One run of `count` times the character c.
void put_run(TextWriter& w, const std::tm& t, char c, std::size_t count) {
    const long long year = t.tm_year + 1900LL;
    switch (c) {
        case 'd':
        case 'm': {
            if (count <= 2) {
                put_number(w, c == 'd' ? t.tm_mday : t.tm_mon + 1, count == 2);
            } else if (count <= 4) {
                std::string_view name = c == 'd' ? weekday_name(LANGUAGE_GERMAN, t.tm_wday)
                                                 : month_name(LANGUAGE_GERMAN, t.tm_mon);
                w.put(count == 3 ? name.substr(0, 3) : name);
            }
            return;
        }
        case 'y':
            if (count == 2) {
                put_number(w, year % 100, true);
            } else if (count == 4) {
                char digits[32];
                std::snprintf(digits, sizeof digits, "%04lld", year);
                w.put(std::string_view(digits));
            }
            return;
        case 'h':
        case 'n':
        case 's':
            if (count <= 2) put_number(w, c == 'h' ? t.tm_hour : c == 'n' ? t.tm_min : t.tm_sec, count == 2);
            return;
        default:
            w.put(c, count);
    }
}

// strftime into a buffer of STRFTIME_LIMIT bytes; the empty text when the
// output does not fit (or is empty).
template <class Format>
std::string formatted(Format format) {
    char buffer[STRFTIME_LIMIT];
    const std::size_t n = format(buffer, sizeof buffer);
    return std::string(buffer, n);
}

// The POSIX locale, whose names the language form replaces, whatever locale
// the host process has set.
locale_t c_locale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

// Like replstr, but an occurrence that begins inside an occurrence of
// `written` (a name the previous step put there) stays as it is: the
// English "Sat" inside the Irish "D\xe9 Sathairn" is no abbreviation.
std::string replace_outside(std::string_view text, std::string_view search, std::string_view replacement,
                            std::string_view written) {
    std::vector<bool> inside(text.size(), false);
    if (!written.empty())
        for (std::size_t at = text.find(written); at != std::string_view::npos; at = text.find(written, at + 1))
            for (std::size_t i = at; i < at + written.size(); ++i) inside[i] = true;
    constexpr std::size_t limit = SCRATCH_TEXT - 1;
    std::string out;
    for (std::size_t i = 0; i < text.size() && out.size() < limit;) {
        if (!inside[i] && text.substr(i).starts_with(search)) {
            out.append(replacement.substr(0, limit - out.size()));
            i += search.size();
        } else {
            out.push_back(text[i++]);
        }
    }
    return out;
}

// The English names of the text replaced by those of `language`: long names
// first, then the abbreviations outside the long names just written.
std::string translated(std::string text, int language, const char* code) {
    for (int d = 0; d < DAYS_PER_WEEK; ++d) {
        const std::string_view english = weekday_name(LANGUAGE_ENGLISH, d), chosen = weekday_name(language, d);
        if (text.find(english) != std::string::npos) text = replstr(text, english, chosen);
        const std::string_view english_short = weekday_short_name(LANGUAGE_ENGLISH, d);
        if (text.find(english_short) != std::string::npos)
            text = replace_outside(text, english_short, weekday_short_name(language, d), chosen);
    }
    for (int m = 0; m < MONTHS_PER_YEAR; ++m) {
        const std::string_view english = month_name(LANGUAGE_ENGLISH, m), chosen = month_name(language, m);
        if (text.find(english) != std::string::npos) text = replstr(text, english, chosen);
        const std::string_view english_short = english.substr(0, 3);
        if (text.find(english_short) != std::string::npos)
            text = replace_outside(text, english_short, short_month(chosen, code), chosen);
    }
    return text;
}

constexpr long long floor_mod(long long a, long long b) { return ((a % b) + b) % b; }

constexpr long long SECONDS_PER_DAY = 86400;

}  // namespace
}  // namespace velmo

using namespace velmo;

char* gformatd(const char* pattern, const ISC_TIMESTAMP* moment) {
    if (any_null(pattern, moment)) return nullptr;
    const std::tm t = decode(*moment);
    if (!valid_fields(t)) return nullptr;
    TextWriter w;
    for (const char* p = pattern; *p && !w.full();) {
        std::size_t count = 1;
        while (p[count] == *p) ++count;
        put_run(w, t, *p, count);
        p += count;
    }
    return w.release();
}

char* datetostr(const ISC_TIMESTAMP* moment, const char* pattern) {
    if (any_null(moment, pattern)) return nullptr;
    const std::tm t = decode(*moment);
    return heap_guarded([&] {
        return text_result(
            formatted([&](char* out, std::size_t size) { return std::strftime(out, size, pattern, &t); }));
    });
}

char* datetostrlang(const ISC_TIMESTAMP* moment, const char* pattern, const char* code) {
    if (any_null(moment, pattern, code)) return nullptr;
    const int language = language_index(code);
    if (language < 0) return text_result(UNKNOWN_LANGUAGE);
    const std::tm t = decode(*moment);
    if (!valid_fields(t)) return nullptr;
    const locale_t locale = c_locale();
    if (locale == static_cast<locale_t>(nullptr)) return nullptr;
    return heap_guarded([&] {
        std::string text = formatted(
            [&](char* out, std::size_t size) { return strftime_l(out, size, pattern, &t, locale); });
        return text_result(translated(std::move(text), language, code));
    });
}

// A number as strtol reads it where long is 32 bits wide (the server's x86
// platform): a value beyond that range is its nearest bound, on every build.
long long read_long(const char* text) {
    return std::clamp<long long>(std::strtoll(text, nullptr, 10), INT32_MIN, INT32_MAX);
}

// The hour is the number that opens the text, minutes and seconds the
// numbers after the first and second colon (read as strtol does, 0 where
// absent). The text is in the morning when it ends in "AM" (or has fewer
// than two characters), else in the afternoon; 12 AM is midnight, 12 PM
// noon. Minutes and seconds count on linearly ("10:75 AM" is 11:15), and a
// total outside the day wraps round the clock ("11:99:99 PM" is 00:40:39,
// "-5:00 AM" 19:00).
SqlTime* strtotime(const char* text) {
    if (any_null(text)) return nullptr;
    const std::size_t length = std::strlen(text);
    const long long hour = read_long(text);
    long long minute = 0, second = 0;
    if (const char* first = std::strchr(text, ':'); first && first[1]) {
        minute = read_long(first + 1);
        if (const char* next = std::strchr(first + 1, ':'); next && next[1]) second = read_long(next + 1);
    }
    const bool morning = length < 2 || std::strcmp(text + length - 2, "AM") == 0;
    long long clock_hour;
    if (morning)
        clock_hour = hour == 12 ? 0 : floor_mod(hour, 24);
    else
        clock_hour = hour == 12 ? 12 : floor_mod(floor_mod(hour, 24) + 12, 24);
    // Each part is taken mod one day first, so no sum can overflow.
    const long long total = floor_mod(clock_hour * 3600 + floor_mod(minute, SECONDS_PER_DAY) * 60 +
                                          floor_mod(second, SECONDS_PER_DAY),
                                      SECONDS_PER_DAY);
    std::tm t{};
    t.tm_hour = static_cast<int>(total / 3600);
    t.tm_min = static_cast<int>(total / 60 % 60);
    t.tm_sec = static_cast<int>(total % 60);
    return result(encode_time(t));
}

VELMO_FAMILY(date_formatting, "date", "Formatting and parsing",
    VELMO_FN(gformatd, .sample = "'dddd, d. mmmm yyyy hh:nn:ss', TIMESTAMP '2009-03-05 08:04:09'",
             .expect = "Donnerstag, 5. M\xe4" "rz 2009 08:04:09",
             .params = "pattern, moment",
             .doc = "The moment written by a pattern of runs of one letter: d and dd the day of month, ddd the first three letters of the German weekday and dddd the whole name, m, mm, mmm and mmmm the month likewise, yy the last two digits of the year and yyyy the year, h/hh, n/nn and s/ss hour, minute and second (plain or with two digits). Other run lengths of these six small letters write nothing; every other character is copied. Cut at 32765 characters.",
             .search = "format date, date to text, pattern"),
    VELMO_FN(datetostr, .result_length = STRFTIME_LIMIT - 1,
             .sample = "TIMESTAMP '2009-03-05 08:04:09', '%d.%m.%Y %H:%M:%S'", .expect = "05.03.2009 08:04:09",
             .params = "moment, pattern",
             .doc = "The moment formatted by strftime in the server process's locale. A text longer than 254 characters gives the empty text.",
             .search = "format date, date to text, strftime"),
    VELMO_FN(datetostrlang, .result_length = SCRATCH_TEXT - 1,
             .sample = "TIMESTAMP '2009-03-05 08:04:09', '%a %d %b', 'fr'", .expect = "Jeu 05 Mar",
             .params = "moment, pattern, language",
             .doc = "The moment formatted by strftime in the C locale, then every English weekday and month name, long or abbreviated, replaced by that of the language (the abbreviations whole, June and July as Jun and Jul for the code fr); an abbreviation inside a long name just written stays. English May is long and short at once and becomes the long name. Cut at 255 characters; an unknown language code gives ???.",
             .search = "format date, date to text, strftime, language"),
    VELMO_FN(strtotime, .sample = "'12:15 PM'", .expect = "12:15:00.0000",
             .params = "text",
             .doc = "The time of a clock text: the number at its start is the hour, those after the first and second colon the minutes and seconds (0 where absent). The text is in the morning when it ends in AM (capitals) or is shorter than two characters, else in the afternoon: 12 AM is midnight, 12 PM noon, other afternoon hours get 12 added (mod 24). Minutes and seconds count on linearly, and a total outside the day wraps round the clock.",
             .search = "parse time, text to time, AM/PM"))
