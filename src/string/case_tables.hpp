// The fixed character tables of the string functions: Latin-1 and
// Windows-1251 case, Windows-1251 transliteration, the search-key and accent
// foldings, and the byte classes the word rules use. Every table is indexed
// by the byte as an unsigned value; an entry not set maps a byte to itself.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace velmo {

using ByteTable = std::array<unsigned char, 256>;

namespace detail {

constexpr ByteTable identity_table() {
    ByteTable t{};
    for (int i = 0; i < 256; ++i) t[i] = static_cast<unsigned char>(i);
    return t;
}

// Maps every byte of from..to (inclusive) to itself plus shift.
constexpr void shift_range(ByteTable& t, int from, int to, int shift) {
    for (int i = from; i <= to; ++i) t[i] = static_cast<unsigned char>(i + shift);
}

}  // namespace detail

inline constexpr ByteTable IdentityTab = detail::identity_table();

// a-z and the Latin-1 letters 224-254 to upper case; ð (240), ÷ (247),
// ß (223) and ÿ (255) have no upper-case partner here and stay.
inline constexpr ByteTable StringUpTab = [] {
    ByteTable t = detail::identity_table();
    detail::shift_range(t, 'a', 'z', -32);
    for (int i = 224; i <= 254; ++i)
        if (i != 240 && i != 247) t[i] = static_cast<unsigned char>(i - 32);
    return t;
}();

// A-Z and the Latin-1 letters 192-222 to lower case; Ð (208) and × (215) stay.
inline constexpr ByteTable StringLoTab = [] {
    ByteTable t = detail::identity_table();
    detail::shift_range(t, 'A', 'Z', 32);
    for (int i = 192; i <= 222; ++i)
        if (i != 208 && i != 215) t[i] = static_cast<unsigned char>(i + 32);
    return t;
}();

constexpr char upper_latin1(char c) { return static_cast<char>(StringUpTab[static_cast<unsigned char>(c)]); }
constexpr char lower_latin1(char c) { return static_cast<char>(StringLoTab[static_cast<unsigned char>(c)]); }

// Windows-1251 letters whose case partner lies outside the а-я block:
// і/І, ё/Ё, є/Є, ї/Ї (lower-case byte, upper-case byte).
inline constexpr std::array<std::array<unsigned char, 2>, 4> WIN1251_EXTRA_PAIRS{{
    {179, 178}, {184, 168}, {186, 170}, {191, 175}}};

// Windows-1251 to upper case: a-z, а-я (224-255) and the four pairs above.
// The letters at 128-159 and ў, ґ, ј, ѕ stay.
inline constexpr ByteTable upper_win1251 = [] {
    ByteTable t = detail::identity_table();
    detail::shift_range(t, 'a', 'z', -32);
    detail::shift_range(t, 224, 255, -32);
    for (auto [lo, up] : WIN1251_EXTRA_PAIRS) t[lo] = up;
    return t;
}();

// The inverse pairs of upper_win1251.
inline constexpr ByteTable lower_win1251 = [] {
    ByteTable t = detail::identity_table();
    detail::shift_range(t, 'A', 'Z', 32);
    detail::shift_range(t, 192, 223, 32);
    for (auto [lo, up] : WIN1251_EXTRA_PAIRS) t[up] = lo;
    return t;
}();

// Windows-1251 Cyrillic to one Latin letter each; the hard and soft signs
// become '_'. Everything else, ASCII included, stays.
inline constexpr ByteTable latin_win1251 = [] {
    ByteTable t = detail::identity_table();
    // А Б В Г Д Е Ж З И Й К Л М Н О П Р С Т У Ф Х Ц Ч Ш Щ Ъ Ы Ь Э Ю Я
    constexpr std::string_view capitals = "ABVGDEJZIJKLMNOPRSTUFHCCSS_I_EUJ";
    static_assert(capitals.size() == 32);
    for (int i = 0; i < 32; ++i) {
        char c = capitals[static_cast<std::size_t>(i)];
        t[192 + i] = static_cast<unsigned char>(c);
        t[224 + i] = static_cast<unsigned char>(c == '_' ? '_' : c + 32);
    }
    t[168] = 'E';  // Ё
    t[170] = 'E';  // Є
    t[175] = 'I';  // Ї
    t[178] = 'I';  // І
    t[179] = 'i';  // і
    t[184] = 'e';  // ё
    t[186] = 'e';  // є
    t[191] = 'i';  // ї
    return t;
}();

// Search-key spelling of an upper-case Latin-1 byte: A-Z and 0-9 stand for
// themselves, the accented capitals 192-223 for one or two plain letters,
// everything else for nothing.
struct KeySpelling {
    char first = 0;   // 0: the byte is dropped
    char second = 0;  // 0: a single letter
};
inline constexpr std::array<KeySpelling, 256> KEY_SPELLING = [] {
    std::array<KeySpelling, 256> t{};
    for (int c = 'A'; c <= 'Z'; ++c) t[c].first = static_cast<char>(c);
    for (int c = '0'; c <= '9'; ++c) t[c].first = static_cast<char>(c);
    // 192 À ... 223 ß; '-' drops the byte, a second letter follows for Æ Ø ß.
    constexpr std::string_view single = "AAAAAAACEEEEIIIIDNOOOOO-OUUUUY-S";
    static_assert(single.size() == 32);
    for (int i = 0; i < 32; ++i)
        if (single[static_cast<std::size_t>(i)] != '-') t[192 + i].first = single[static_cast<std::size_t>(i)];
    t[198].second = 'E';  // Æ
    t[216].second = 'E';  // Ø
    t[223].second = 'S';  // ß
    return t;
}();

// Accented Latin-1 letters of either case to their plain capital; Æ æ Ð ð
// × ÷ Ø ø Þ þ ß and every unaccented letter stay.
inline constexpr ByteTable collate_br = [] {
    ByteTable t = detail::identity_table();
    // One row for 192-223, applied to the capitals and their small letters
    // (224-255); '-' keeps the byte.
    constexpr std::string_view plain = "AAAAAA-CEEEEIIII-NOOOOO--UUUUY--";
    static_assert(plain.size() == 32);
    for (int i = 0; i < 32; ++i) {
        char c = plain[static_cast<std::size_t>(i)];
        if (c == '-') continue;
        t[192 + i] = static_cast<unsigned char>(c);
        t[224 + i] = static_cast<unsigned char>(c);
    }
    t[255] = 'Y';  // ÿ (its row entry is ß's, which stays)
    return t;
}();

}  // namespace velmo
