#include "string/case_functions.hpp"

#include "unit/string/exact_text.hpp"

#include <gtest/gtest.h>

#include <iconv.h>
#include <locale.h>
#include <wctype.h>

#include <random>
#include <map>
#include <set>

using namespace velmo;
using velmo::test::ExactText;
using velmo::test::text_of;

namespace {

// The thread's locale switched to C.UTF-8 for the lifetime of the object:
// full Unicode case mapping and transliteration.
class Utf8Locale {
public:
    Utf8Locale() : locale_(newlocale(LC_ALL_MASK, "C.UTF-8", nullptr)), previous_(uselocale(locale_)) {}
    ~Utf8Locale() {
        uselocale(previous_);
        freelocale(locale_);
    }
    locale_t get() const { return locale_; }

private:
    locale_t locale_;
    locale_t previous_;
};

// Converts with iconv; nullopt-like empty string with ok=false when the
// conversion fails.
std::string convert(const char* to, const char* from, const std::string& in, bool& ok) {
    iconv_t cd = iconv_open(to, from);
    std::string out(64, '\0');
    char* ip = const_cast<char*>(in.data());
    char* op = out.data();
    std::size_t il = in.size(), ol = out.size();
    ok = iconv(cd, &ip, &il, &op, &ol) != static_cast<std::size_t>(-1) && il == 0;
    iconv_close(cd);
    out.resize(out.size() - ol);
    return out;
}

// The Unicode case mapping of the byte in `charset`, kept only where the
// other case exists in the same charset; otherwise the byte itself.
unsigned char unicode_case(unsigned char byte, const char* charset, bool to_upper, locale_t loc) {
    bool ok = false;
    std::string wide = convert("UTF-32LE", charset, std::string(1, static_cast<char>(byte)), ok);
    if (!ok || wide.size() != 4) return byte;
    std::uint32_t cp = 0;
    std::memcpy(&cp, wide.data(), 4);
    std::uint32_t mapped = to_upper ? towupper_l(cp, loc) : towlower_l(cp, loc);
    std::string back = convert(charset, "UTF-32LE", std::string(reinterpret_cast<const char*>(&mapped), 4), ok);
    return ok && back.size() == 1 ? static_cast<unsigned char>(back[0]) : byte;
}

// Every byte 1-255 once.
std::string all_bytes() {
    std::string s;
    for (int b = 1; b < 256; ++b) s += static_cast<char>(b);
    return s;
}

// Bytes where `fn` differs from the Unicode case mapping of `charset`.
std::set<int> differences_from_unicode(char* (*fn)(const char*), const char* charset, bool to_upper) {
    Utf8Locale utf8;
    std::string in = all_bytes();
    std::string out = text_of(fn(ExactText(in)));
    EXPECT_EQ(out.size(), in.size());
    std::set<int> differ;
    for (std::size_t i = 0; i < in.size() && i < out.size(); ++i) {
        unsigned char b = static_cast<unsigned char>(in[i]);
        if (static_cast<unsigned char>(out[i]) != unicode_case(b, charset, to_upper, utf8.get())) differ.insert(b);
    }
    return differ;
}

}  // namespace

TEST(StringCase, CaseTablesFollowUnicodeSaveTheirDeliberateGaps) {
    // ð/Ð are no pair in the Latin-1 tables.
    EXPECT_EQ(differences_from_unicode(upper, "ISO-8859-1", true), (std::set<int>{240}));
    EXPECT_EQ(differences_from_unicode(lower, "ISO-8859-1", false), (std::set<int>{208}));
    // The Windows-1251 tables leave the letters at 128-159 and ў ґ ј ѕ alone.
    EXPECT_EQ(differences_from_unicode(rupper, "CP1251", true),
              (std::set<int>{131, 144, 154, 156, 157, 158, 159, 162, 180, 188, 190}));
    EXPECT_EQ(differences_from_unicode(rlower, "CP1251", false),
              (std::set<int>{128, 129, 138, 140, 141, 142, 143, 161, 163, 165, 189}));
}

TEST(StringCase, MappingExamples) {
    struct Case { char* (*fn)(const char*); const char* in; const char* out; };
    const Case cases[] = {
        {upper, "stra\xDF" "e \xFF \xF0", "STRA\xDF" "E \xFF \xF0"},
        {lower, "\xC0\xC9\xCE\xD5\xDC \xD0 \xD7", "\xE0\xE9\xEE\xF5\xFC \xD0 \xD7"},
        {rupper, "\xB8\xE6\xE8\xEA", "\xA8\xC6\xC8\xCA"},           // ёжик
        {rlower, "\xA8\xC6\xC8\xCA", "\xB8\xE6\xE8\xEA"},
        {rlatin, "\xD9\xF3\xEA\xE0", "Suka"},                        // Щука
        {rlatin, "\xEE\xE1\xFA\xB8\xEC", "ob_em"},                   // объём
        {rlatin, "\xDA\xDC\xFA\xFC\xA2\xBC Az09!", "____\xA2\xBC Az09!"},
        // Жуковский Хрущёв Чай Юля Київ Єва Іван Ёлка Эры Щи
        {rlatin, "\xC6\xF3\xEA\xEE\xE2\xF1\xEA\xE8\xE9 \xD5\xF0\xF3\xF9\xB8\xE2 \xD7\xE0\xE9 \xDE\xEB\xFF "
                 "\xCA\xE8\xBF\xE2 \xAA\xE2\xE0 \xB2\xE2\xE0\xED \xA8\xEB\xEA\xE0 \xDD\xF0\xFB \xD9\xE8",
         "Jukovskij Hrusev Caj Ulj Kiiv Eva Ivan Elka Eri Si"},
        {collatebr, "Cr\xE8me br\xFBl\xE9" "e", "CrEme brUlEe"},
        {collatebr, "\xC6\xE6\xD0\xF0\xD7\xF7\xD8\xF8\xDE\xFE\xDF", "\xC6\xE6\xD0\xF0\xD7\xF7\xD8\xF8\xDE\xFE\xDF"},
        {propercase, "hello WORLD", "Hello World"},
        {propercase, "\xE9lan", "\xC9lan"},
        {propercase, "m\xDCLLER-l\xFC" "denscheid o'neil 2nd", "M\xFCller-L\xFC" "denscheid O'Neil 2nd"},
        {propercase, "  a.b\tc\xBF" "d\xC0X", "  A.B\tC\xBF" "D\xE0x"},
        {upper, "", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(text_of(c.fn(ExactText(c.in))), c.out) << c.in;
}

TEST(StringCase, TransliterationKeepsCase) {
    // 72 bytes change, all into Latin letters or '_', and the Latin letter
    // of either case of a Cyrillic letter is the same.
    std::string in = all_bytes();
    std::string latin = text_of(rlatin(ExactText(in)));
    std::string from_upper = text_of(rlatin(ExactText(text_of(rupper(ExactText(in))))));
    std::string from_lower = text_of(rlatin(ExactText(text_of(rlower(ExactText(in))))));
    ASSERT_EQ(latin.size(), in.size());
    int changed = 0;
    for (std::size_t i = 0; i < in.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(latin[i]);
        if (latin[i] != in[i]) {
            ++changed;
            EXPECT_TRUE(c == '_' || std::isalpha(c)) << i + 1;
        }
        EXPECT_EQ(from_upper[i], static_cast<char>(std::toupper(c))) << i + 1;
        EXPECT_EQ(from_lower[i], static_cast<char>(std::tolower(c))) << i + 1;
    }
    EXPECT_EQ(changed, 72);
}

TEST(StringCase, AccentFoldingsAgreeWithTransliteration) {
    // The glibc transliteration of each accented Latin-1 letter, upper-cased
    // and cut to letters and digits, is what keyup writes (and, where it is
    // a single letter, what collatebr writes) - except where the rules drop
    // or keep a byte on purpose.
    Utf8Locale utf8;
    const std::set<int> collate_keeps = {198, 208, 215, 216, 222, 223, 230, 240, 247, 248, 254};
    const std::map<int, std::string> key_differs = {
        {215, ""}, {216, "OE"}, {222, ""}, {240, ""}, {248, "OE"}, {254, ""}, {255, ""}};
    for (int b = 192; b < 256; ++b) {
        bool ok = false;
        std::string translit = convert("ASCII//TRANSLIT", "ISO-8859-1", std::string(1, static_cast<char>(b)), ok);
        ASSERT_TRUE(ok) << b;
        std::string key;
        for (char c : translit)
            if (std::isalnum(static_cast<unsigned char>(c))) key += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        std::string byte(1, static_cast<char>(b));
        int length = 4;
        auto k = key_differs.find(b);
        EXPECT_EQ(text_of(keyup(ExactText(byte), &length)), k == key_differs.end() ? key : k->second) << b;
        EXPECT_EQ(text_of(collatebr(ExactText(byte))), collate_keeps.count(b) ? byte : key) << b;
    }
    // Below 192 only ASCII letters and digits make a key; collatebr keeps all.
    for (int b = 1; b < 192; ++b) {
        std::string byte(1, static_cast<char>(b));
        int length = 4;
        std::string expected = std::isalnum(b) ? std::string(1, static_cast<char>(std::toupper(b))) : "";
        EXPECT_EQ(text_of(keyup(ExactText(byte), &length)), expected) << b;
        EXPECT_EQ(text_of(collatebr(ExactText(byte))), byte) << b;
    }
}

TEST(StringCase, KeyupStopsAtTheMaximumLength) {
    struct Case { const char* in; int max; const char* out; };
    const Case cases[] = {
        {"M\xFCller-L\xFC" "denscheid", 20, "MULLERLUDENSCHEID"},
        {"Stra\xDF" "e", 5, "STRAS"},
        {"Stra\xDF" "e", 6, "STRASS"},
        {"Stra\xDF" "e", 7, "STRASSE"},
        {"\xD8l", 1, "O"},
        {"\xD8l", 2, "OE"},
        {"\xC6 1-2", 100, "AE12"},
        {"x", 0, ""},
        {"x", -5, ""},
        {"", 10, ""},
        {"a b c", 2, "AB"},
    };
    for (const Case& c : cases) EXPECT_EQ(text_of(keyup(ExactText(c.in), &c.max)), c.out) << c.in << " " << c.max;
}

TEST(StringCase, ConvertsymbolsTranslatesByFirstOccurrence) {
    struct Case { const char* text; const char* from; const char* to; const char* out; };
    const Case cases[] = {
        {"a-b_c", "-_", "  ", "a b c"},
        {"abc", "abc", "x", "<null>"},
        {"abcabc", "aa", "xy", "xbcxbc"},     // a second 'a' in from is never used
        {"abc", "", "xyz", "abc"},
        {"abc", "b", "XYZ", "aXc"},           // to may be longer
        {"\xE4\xF6\xFC", "\xE4\xFC", "au", "a\xF6u"},
        {"", "a", "b", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(text_of(convertsymbols(ExactText(c.text), ExactText(c.from), ExactText(c.to))), c.out) << c.text;
}

TEST(StringCase, EveryLengthStaysInsideItsBuffers) {
    std::mt19937 random(7);
    std::vector<std::size_t> lengths;
    for (std::size_t n = 0; n <= 300; ++n) lengths.push_back(n);
    for (std::size_t n : {32766u, 32767u, 32768u, 40000u}) lengths.push_back(n);
    for (std::size_t n : lengths) {
        std::string s(n, ' ');
        for (char& c : s) c = static_cast<char>(1 + random() % 255);
        ExactText text(s);
        std::size_t cut = n < MAX_TEXT ? n : MAX_TEXT;
        for (auto fn : {upper, lower, rupper, rlower, rlatin, collatebr, propercase})
            EXPECT_EQ(text_of(fn(text)).size(), cut) << n;
        int big = 1 << 30, small = static_cast<int>(n / 2);
        EXPECT_LE(text_of(keyup(text, &big)).size(), MAX_TEXT);
        EXPECT_LE(text_of(keyup(text, &small)).size(), n / 2);
        EXPECT_EQ(text_of(convertsymbols(text, ExactText(s.substr(0, n / 3)), text)).size(), cut) << n;
    }
    // Doubling letters cannot pass the block either.
    std::string sharp_s(MAX_TEXT, '\xDF');
    int big = 1 << 30;
    EXPECT_EQ(text_of(keyup(ExactText(sharp_s), &big)), std::string(MAX_TEXT, 'S'));
}
