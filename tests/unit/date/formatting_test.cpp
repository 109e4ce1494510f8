/*
 * Checks the conversions between timestamps and text. gformatd has its own pattern letters and
 * German names; datetostr hands its pattern to strftime; datetostrlang starts from English
 * strftime text and replaces the names in it by those of the chosen language, the kind of
 * replacement that replstr is tested for on its own. strtotime goes the other way, from a clock
 * text to a time. Much of the file is about limits: where a text is cut, where it becomes empty,
 * and where the result is null.
 */
#include "date/formatting.hpp"

#include "date/day_month_names.hpp"
#include "support/moments.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <locale.h>
#include <string>

using namespace velmo;
using velmo::test::show;
using velmo::test::take;
using velmo::test::ts;

namespace {

// Keeps null apart from an empty text, since both occur here: a pattern that is too long gives "",
// a null argument gives "<null>".
std::string text(char* block) {
    auto r = take(block);
    return r ? std::string(r.get()) : "<null>";
}

std::string g(const char* pattern, const ISC_TIMESTAMP& t) { return text(gformatd(pattern, &t)); }
std::string lang(const ISC_TIMESTAMP& t, const char* pattern, const char* code) {
    return text(datetostrlang(&t, pattern, code));
}

std::string repeated(std::string_view piece, std::size_t times) {
    std::string out;
    for (std::size_t i = 0; i < times; ++i) out += piece;
    return out;
}

// Day, month, hour, minute and second are all single digits, so padded and unpadded forms differ,
// and the German month name has a byte beyond ASCII.
const ISC_TIMESTAMP thursday = ts(2009, 3, 5, 8, 4, 9, 1234);

}  // namespace

// LeakSanitizer's switches, present only in the sanitizer build: newlocale
// keeps a copy of LOCPATH that it never frees.
extern "C" void __lsan_disable() __attribute__((weak));
extern "C" void __lsan_enable() __attribute__((weak));

TEST(DateFormatting, GformatdRuns) {
    // The length of a run of one letter picks the form: d is 5, dd is 05, ddd is Don, dddd is
    // Donnerstag. Minutes are n because m is the month. A run of a length without a meaning writes
    // nothing, so the eight runs in the pattern with bars leave just the seven bars.
    const struct { const char* pattern; ISC_TIMESTAMP t; const char* expected; } cases[] = {
        {"dd.mm.yyyy hh:nn:ss", thursday, "05.03.2009 08:04:09"},
        {"d.m.yy", thursday, "5.3.09"},
        {"dddd, d. mmmm yyyy", thursday, "Donnerstag, 5. M\xe4rz 2009"},
        {"ddd mmm", thursday, "Don M\xe4r"},
        {"h:n:s", thursday, "8:4:9"},
        {"Tag: d", thursday, "Tag: 5"},
        {"yyy|ddddd|mmmmm|y|hhh|nnn|sss|yyyyy", thursday, "|||||||"},
        {"DD.MM.YYYY HH", thursday, "DD.MM.YYYY HH"},  // capitals are copied
        {"xxx  --", thursday, "xxx  --"},
        {"yy", ts(1850, 1, 1), "50"},
        {"yyyy yy", ts(1, 1, 1), "0001 01"},
        {"yyyy", ts(9999, 12, 31), "9999"},
        {"dddd ddd", ts(2009, 3, 1), "Sonntag Son"},
        {"hh:nn:ss", ts(2009, 3, 1, 23, 59, 59, 9999), "23:59:59"},
        {"", thursday, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(g(c.pattern, c.t), c.expected) << c.pattern;
    EXPECT_EQ(gformatd(nullptr, &thursday), nullptr);
    EXPECT_EQ(gformatd("d", nullptr), nullptr);
}

TEST(DateFormatting, GformatdIsCutAtTheLongestText) {
    // 20,000 weekday names would need 220,000 characters.
    const std::string names = g(repeated("dddd,", 20000).c_str(), thursday);
    // The cut counts characters, not names, and may fall in the middle of a name.
    EXPECT_EQ(names, repeated("Donnerstag,", 20000).substr(0, MAX_TEXT));
    // Copied characters count towards the same limit. The run must stay longer than MAX_TEXT for
    // this to test anything.
    const std::string run = g(std::string(40000, 'x').c_str(), thursday);
    EXPECT_EQ(run, std::string(MAX_TEXT, 'x'));
}

TEST(DateFormatting, DatetostrLetsStrftimeWriteUpTo254Characters) {
    auto f = [](const ISC_TIMESTAMP& t, const std::string& pattern) { return text(datetostr(&t, pattern.c_str())); };
    EXPECT_EQ(f(thursday, "%d.%m.%Y"), "05.03.2009");
    EXPECT_EQ(f(thursday, "%A %a %B %b %j %w %H:%M:%S %y %%"), "Thursday Thu March Mar 064 4 08:04:09 09 %");
    // %Y does not pad the year here, unlike yyyy in gformatd, which gives 0001.
    EXPECT_EQ(f(ts(1, 1, 1), "%Y-%m-%d %A"), "1-01-01 Monday");
    EXPECT_EQ(f(ts(2009, 12, 31), "%j"), "365");
    EXPECT_EQ(f(thursday, std::string(254, 'a')), std::string(254, 'a'));
    // strftime writes nothing usable when the text and its terminator do not fit, so one character
    // too many gives an empty text, not a cut one.
    EXPECT_EQ(f(thursday, std::string(255, 'a')), "");
    // The limit is on the result: this pattern has just 80 characters, but "Thursday" 40 times
    // does not fit.
    EXPECT_EQ(f(thursday, repeated("%A", 40)), "");  // 320 characters
    EXPECT_EQ(f(thursday, ""), "");
    // The zone text depends on the host, so the test looks at its length alone.
    EXPECT_LE(f(thursday, "%Z %z").size(), 254u);  // the decoded time names no zone of its own
    EXPECT_EQ(datetostr(nullptr, "%d"), nullptr);
    EXPECT_EQ(datetostr(&thursday, nullptr), nullptr);
}

TEST(DateFormatting, DatetostrlangNamesInTheChosenLanguage) {
    const ISC_TIMESTAMP sunday = ts(2009, 3, 1), june = ts(2009, 6, 5), july = ts(2009, 7, 5),
                        august = ts(2009, 8, 5), tuesday_in_march = ts(2009, 3, 3);
    // The cases centre on names that contain one another. On Saturday 7 March "Saturday" becomes
    // "Dies Saturni", which itself contains the English "Sat"; a second replacement there would
    // spoil the name. Likewise "Sun" opens "Sunday" and "Jan" opens "Januar".
    const struct { ISC_TIMESTAMP t; const char* pattern; const char* code; const char* expected; } cases[] = {
        {thursday, "%A, %d. %B %Y", "de", "Donnerstag, 05. M\xe4rz 2009"},
        {thursday, "%a %d %b", "fr", "Jeu 05 Mar"},
        {june, "%b", "fr", "Jun"},
        {july, "%b", "fr", "Jul"},
        {july, "%b", "FR", "Jui"},  // the French rule wants the code as "fr"
        {august, "%b", "fr", "Ao\xfb"},
        {sunday, "%a %A", "de", "So Sonntag"},
        {sunday, "%A %a", "de", "Sonntag So"},
        {tuesday_in_march, "%a %b", "de", "Di M\xe4r"},
        {thursday, "%A %B %a %b", "uk", "Thursday March Thu Mar"},
        {thursday, "%A %B %a %b", "us", "Thursday March Thu Mar"},
        {thursday, "%A", "zz", "???"},
        {thursday, "%A", "", "???"},
        // Languages without short weekday names use the whole long name.
        {sunday, "%a", "nl", "Zondag"},
        // A short name that opens the chosen long name stays as it is.
        {sunday, "%A", "s1", "Sunday"},
        {ts(2009, 1, 5), "%B", "s1", "Januar"},
        {ts(2009, 5, 5), "%B %b", "de", "Mai Mai"},
        {thursday, "%d.%m.%Y", "fi", "05.03.2009"},
        // An abbreviation inside a long name just written is part of it.
        {ts(2009, 3, 7), "%A", "ie", "D\xe9 Sathairn"},
        {ts(2009, 3, 7), "%A %a", "va", "Dies Saturni Dies Saturni"},
        {sunday, "%A %a", "s1", "Sunday Sunday"},
        // English "May" is long and short at once: it becomes the long name.
        {ts(2009, 5, 5), "%b", "it", "Maggio"},
    };
    for (const auto& c : cases) EXPECT_EQ(lang(c.t, c.pattern, c.code), c.expected) << c.pattern << " " << c.code;
    // The English text must first fit strftime's limit, so this is empty. Text that grows during
    // the replacement is cut instead, as the next test shows.
    EXPECT_EQ(lang(thursday, std::string(255, 'a').c_str(), "de"), "");
    EXPECT_EQ(datetostrlang(&thursday, "%A", nullptr), nullptr);
}

TEST(DateFormatting, DatetostrlangStopsAtTheScratchLimitInEveryLanguage) {
    // 250 characters of English names, replaced by longer ones in most
    // languages.
    const std::string days = repeated("Wednesday ", 25), months = repeated("September ", 25);
    for (int row = 0; row < LANGUAGE_COUNT; ++row) {
        // The codes lie three characters apart, of which the first two are the code.
        const std::string code(LANGUAGE_CODES + 3 * row, 2);
        // Weekday 3 is Wednesday, counted from Sunday at 0. In German 25 times "Mittwoch " is 225
        // characters and stays whole; in Portuguese "Quarta-feira " makes 325 and is cut to 255.
        const std::string wednesday = repeated(std::string(weekday_name(row, 3)) + " ", 25).substr(0, 255);
        const std::string september = repeated(std::string(month_name(row, 8)) + " ", 25).substr(0, 255);
        EXPECT_EQ(lang(thursday, days.c_str(), code.c_str()), wednesday) << code;
        EXPECT_EQ(lang(thursday, months.c_str(), code.c_str()), september) << code;
    }
}

TEST(DateFormatting, ReplstrReplacesWithoutOverlapOrRescanning) {
    // The search goes from the left and resumes after each match, so the third a has no partner.
    EXPECT_EQ(replstr("aaa", "aa", "b"), "ba");
    // The inserted text is not searched again; otherwise this replacement would never end.
    EXPECT_EQ(replstr("abab", "a", "aa"), "aabaab");
    EXPECT_EQ(replstr("xyz", "", "q"), "xyz");
    EXPECT_EQ(replstr("", "a", "b"), "");
    // 200 replacements would make 400 characters; 255 are kept, which is 127 pairs and a single b.
    EXPECT_EQ(replstr(std::string(200, 'a'), "a", "bc"), repeated("bc", 128).substr(0, 255));
    // The limit holds even when nothing is replaced.
    EXPECT_EQ(replstr(std::string(300, 'a'), "b", "c"), std::string(255, 'a'));
}

TEST(DateFormatting, TheHostLocaleNamesOnlyDatetostr) {
    // A German locale built for this test: datetostr follows it, the
    // language form still finds the English names it replaces.
    char dir_template[] = "/tmp/velmo_locale_XXXXXX";
    // mkdtemp writes the final name into its argument, so this has to be a writable array.
    ASSERT_NE(mkdtemp(dir_template), nullptr);
    const std::string dir = dir_template;
    const std::string build = "localedef -i de_DE -f ISO-8859-1 " + dir + "/de_DE.ISO-8859-1 >/dev/null 2>&1";
    ASSERT_EQ(std::system(build.c_str()), 0) << "localedef failed (the locales package is needed)";
    // newlocale looks for the locale under LOCPATH, so it is set before that call and removed
    // right after it.
    setenv("LOCPATH", dir.c_str(), 1);
    // A weak function that nothing defines has a null address, so without the sanitizer the call
    // is skipped.
    if (__lsan_disable) __lsan_disable();
    locale_t german = newlocale(LC_ALL_MASK, "de_DE.ISO-8859-1", static_cast<locale_t>(nullptr));
    if (__lsan_enable) __lsan_enable();
    unsetenv("LOCPATH");
    ASSERT_NE(german, static_cast<locale_t>(nullptr));
    // Changes the locale of this thread alone and returns the one to put back.
    const locale_t before = uselocale(german);
    // The texts are collected while the German locale is active and compared once it is gone.
    const std::string own = text(datetostr(&thursday, "%A %B")), french = lang(thursday, "%A %B", "fr"),
                      english = lang(thursday, "%A %B", "us");
    // Must come before freelocale, as a locale still in use may not be freed.
    uselocale(before);
    freelocale(german);
    std::system(("rm -rf " + dir).c_str());
    EXPECT_EQ(own, "Donnerstag M\xe4rz");
    EXPECT_EQ(french, "Jeudi Mars");
    EXPECT_EQ(english, "Thursday March");
}

TEST(DateFormatting, StrtotimeReadsTwelveHourClockTexts) {
    // Just "AM" in capitals marks the morning: "10:30 am" and "10:" come out twelve hours later.
    // Hour 12 is 0 with AM and stays 12 with PM. Texts shorter than two characters, such as "9",
    // are not moved. Fields are not limited but added up: 11:99:99 PM is 23:00 plus 99 minutes and
    // 99 seconds, 24:40:39, which wraps to 00:40:39.
    const struct { const char* text; const char* expected; } cases[] = {
        {"10:30 AM", "10:30:00.0000"}, {"10:30 PM", "22:30:00.0000"}, {"12:00 AM", "00:00:00.0000"},
        {"12:15 PM", "12:15:00.0000"}, {"10:30:45 AM", "10:30:45.0000"}, {"10:30 am", "22:30:00.0000"},
        {"14:30", "02:30:00.0000"}, {"9", "09:00:00.0000"}, {"10:75 AM", "11:15:00.0000"},
        {"  7:05:09AM", "07:05:09.0000"}, {"10:", "22:00:00.0000"}, {"10:30:", "22:30:00.0000"},
        {"", "00:00:00.0000"}, {"A", "00:00:00.0000"}, {"12", "12:00:00.0000"}, {"abc", "12:00:00.0000"},
        {"23 AM", "23:00:00.0000"}, {"24 AM", "00:00:00.0000"}, {"25 PM", "13:00:00.0000"},
        // Totals outside the day wrap round the clock.
        {"11:99:99 PM", "00:40:39.0000"}, {"-5:00 AM", "19:00:00.0000"}, {"-5:00", "07:00:00.0000"},
        {"0:-30 AM", "23:30:00.0000"}, {"0:0:-1 AM", "23:59:59.0000"},
        // Numbers beyond the 32-bit range read as its bound, as strtol reads
        // them where long is 32 bits wide (2147483647 s is 11647 s past a day).
        {"99999999999999999999999 AM", "07:00:00.0000"},
        {"1:99999999999999999999:99999999999999999999 AM", "06:21:07.0000"},
    };
    for (const auto& c : cases) {
        auto r = take(strtotime(c.text));
        ASSERT_TRUE(r) << c.text;
        EXPECT_EQ(show(*r), c.expected) << '"' << c.text << '"';
        // Whatever the input, the stored value must be a time within one day.
        EXPECT_LT(r->ticks, TICKS_PER_DAY);
    }
    // Null gives null, whereas the empty text above gives midnight.
    EXPECT_EQ(strtotime(nullptr), nullptr);
}
