// Language codes: the list of the 29 two-letter codes and the lookup that
// turns a code into the row of the name and number-word tables.
#pragma once

#include "frame/frame.hpp"

#include <string_view>

namespace velmo {

inline constexpr int LANGUAGE_COUNT = 29;

// Every code followed by a hyphen; the code of row i starts at 3 * i.
inline constexpr char LANGUAGE_CODES[] =
    "uk-de-fr-it-es-pt-nl-no-se-dk-fi-hu-ie-ee-is-al-va-v1-c1-s1-s2-w1-b1-b2-n1-za-fo-lu-w2-";
static_assert(sizeof LANGUAGE_CODES - 1 == 3 * LANGUAGE_COUNT);
// The languages of the rows, in row order, for the reference.
inline constexpr const char* LANGUAGE_NAMES[LANGUAGE_COUNT] = {
    "English", "German", "French", "Italian", "Spanish", "Portuguese", "Dutch",
    "Norwegian (Bokmål)", "Swedish", "Danish", "Finnish", "Hungarian", "Irish", "Estonian",
    "Icelandic", "Albanian", "Latin, classical day names", "Latin, church day names", "Catalan",
    "Scots", "Scottish Gaelic", "Welsh", "Breton", "Basque", "Norwegian (Nynorsk)", "Afrikaans",
    "Faroese", "Luxembourgish", "Walloon",
};

// Rows that other families pick directly.
inline constexpr int LANGUAGE_ENGLISH = 0;
inline constexpr int LANGUAGE_GERMAN = 1;

// The row 0-28 of a language code, or -1 when it matches nothing. Only the
// first two characters count, in either case; "us" is English. The pair is
// searched in the code list as it stands, so a pair spanning a hyphen such
// as "k-" matches too.
constexpr int language_index(std::string_view code) {
    if (code.size() < 2) return -1;
    const char a = static_cast<char>(code[0] | 0x20);
    const char b = static_cast<char>(code[1] | 0x20);
    if (a == 'u' && b == 's') return LANGUAGE_ENGLISH;
    constexpr std::string_view list(LANGUAGE_CODES, sizeof LANGUAGE_CODES - 1);
    for (std::size_t p = 0; p + 1 < list.size(); ++p)
        if (list[p] == a && list[p + 1] == b) return static_cast<int>(p / 3);
    return -1;
}

// What the name and number-word functions answer for an unknown code.
inline constexpr std::string_view UNKNOWN_LANGUAGE = "???";

// The same for a NUL-terminated code; a null pointer matches nothing.
int language_index(const char* code);

}  // namespace velmo

// The address of the code list.
VELMO_EXPORT const char* const LANG_INDEX;

// language_index for callers outside the library, returned by value.
VELMO_EXPORT int decode_language(const char* code);
