// Latin-1 case tables, shared by the case functions, case-blind search and
// replace, the German phonetic code and blob search.
#pragma once

#include <array>
#include <cstdint>

namespace velmo {

using ByteTable = std::array<unsigned char, 256>;

// a-z and the Latin-1 letters 224-254 to upper case; ð (240), ÷ (247),
// ß (223) and ÿ (255) have no upper-case partner here and stay.
inline constexpr ByteTable StringUpTab = [] {
    ByteTable t{};
    for (int i = 0; i < 256; ++i) t[i] = static_cast<unsigned char>(i);
    for (int i = 'a'; i <= 'z'; ++i) t[i] = static_cast<unsigned char>(i - 32);
    for (int i = 224; i <= 254; ++i)
        if (i != 240 && i != 247) t[i] = static_cast<unsigned char>(i - 32);
    return t;
}();

// A-Z and the Latin-1 letters 192-222 to lower case; Ð (208) and × (215) stay.
inline constexpr ByteTable StringLoTab = [] {
    ByteTable t{};
    for (int i = 0; i < 256; ++i) t[i] = static_cast<unsigned char>(i);
    for (int i = 'A'; i <= 'Z'; ++i) t[i] = static_cast<unsigned char>(i + 32);
    for (int i = 192; i <= 222; ++i)
        if (i != 208 && i != 215) t[i] = static_cast<unsigned char>(i + 32);
    return t;
}();

constexpr char upper_latin1(char c) { return static_cast<char>(StringUpTab[static_cast<unsigned char>(c)]); }
constexpr char lower_latin1(char c) { return static_cast<char>(StringLoTab[static_cast<unsigned char>(c)]); }

}  // namespace velmo
