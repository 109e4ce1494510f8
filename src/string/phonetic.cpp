// Phonetic codes of names: Soundex with four digits and a German letter code
// built from substitution tables (Latin-1).
#include "string/phonetic.hpp"

#include "registry/registry.hpp"
#include "string/case_tables.hpp"
#include "string/characters.hpp"

#include <array>
#include <cctype>
#include <string>
#include <string_view>

using namespace velmo;

namespace {

// Soundex digit of each byte, either case; 0 for bytes without a code.
constexpr std::array<char, 256> SoundexCodes = [] {
    // Zero-filled, so a byte outside the groups reads as 0, which soundex skips.
    std::array<char, 256> t{};
    constexpr std::string_view groups[] = {"BFPV", "CGJKQSXZ", "DT", "L", "MN", "R"};
    for (int g = 0; g < 6; ++g)
        for (char c : groups[g]) {
            // Codes are stored as the characters '1' to '6', not as numbers, so they can be copied
            // straight into the result and cannot be confused with the 0 for no code.
            t[static_cast<unsigned char>(c)] = static_cast<char>('1' + g);
            t[static_cast<unsigned char>(c - 'A' + 'a')] = static_cast<char>('1' + g);
        }
    return t;
}();

// Bytes kept before the substitutions: A-Z, Ä, Ö, Ü.
constexpr std::string_view GueltigeZeichen2 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ\xC4\xD6\xDC";
// Two-byte groups and their replacements, pair by pair.
constexpr std::string_view TabGruppenVon = "SCSZCZTZTSDSKSQUPFPHUEAEOEEIEYEUAUOU";
// Replacements keep the two-byte width, padded with a space that the final filter drops. '@'
// stands for a U that SingleReplacement restores later: writing U at once would let AU followed by
// E form the group UE.
constexpr std::string_view TabGruppenNach = "C C C C C C X KVV V Y E \xD6 AYAYOYA@@ ";
// Single-byte replacements, position by position.
constexpr std::string_view TabErsVon = "ZKGQ\xC4\xDCIJ\xDF" "FWPT@\xC1\xC0\xC8\xC9\xDA\xD9\xD2\xD3\xCD\xCC";
constexpr std::string_view TabErsNach = "CCCCEYYYSVVBDUAAEEUUOOYY";
// Bytes kept at the end.
constexpr std::string_view GueltigeZeichen1 = "ABCDLMNORSUVWXY\xD6";

// german_code uses one index for both tables, so they must stay equally long and in step.
static_assert(TabGruppenVon.size() == 36 && TabGruppenNach.size() == 36);
static_assert(TabErsVon.size() == TabErsNach.size());

using ByteFlags = std::array<bool, 256>;
constexpr ByteFlags flags_of(std::string_view bytes) {
    ByteFlags t{};
    for (char c : bytes) t[static_cast<unsigned char>(c)] = true;
    return t;
}
// Has neither space nor '@', so such bytes in the input are gone before the group table uses them
// as markers.
constexpr ByteFlags KeptBefore = flags_of(GueltigeZeichen2);
constexpr ByteFlags KeptAfter = flags_of(GueltigeZeichen1);

// Starts as the identity, so bytes not listed in TabErsVon pass through unchanged.
constexpr std::array<unsigned char, 256> SingleReplacement = [] {
    std::array<unsigned char, 256> t{};
    for (int i = 0; i < 256; ++i) t[i] = static_cast<unsigned char>(i);
    for (std::size_t i = 0; i < TabErsVon.size(); ++i)
        t[static_cast<unsigned char>(TabErsVon[i])] = static_cast<unsigned char>(TabErsNach[i]);
    return t;
}();

// Index of the aligned group (a, b) in TabGruppenVon, or -1.
int group_of(char a, char b) {
    // Steps by two to stay on group boundaries; a step of one would also match C and S across the
    // neighbours SC and SZ.
    for (std::size_t g = 0; g < TabGruppenVon.size(); g += 2)
        if (TabGruppenVon[g] == a && TabGruppenVon[g + 1] == b) return static_cast<int>(g);
    return -1;
}

}  // namespace

char* soundex(const char* text) {
    if (any_null(text)) return nullptr;
    // Holds the result for an empty text and supplies the trailing zeros, as digits overwrite it
    // from the left.
    char code[] = " 0000";
    if (text[0] != '\0') {
        code[0] = static_cast<char>(std::toupper(byte_of(text[0])));
        // Holds the letter, not its code, so a first digit equal to that code is still written:
        // 'Pfister' keeps the 1 of its f.
        char last = code[0];
        int written = 0;
        for (const char* p = text + 1; *p && written < 4; ++p) {
            char digit = SoundexCodes[byte_of(*p)];
            // Skipped bytes leave last alone. In 'Ashcraft' s gives 2, h is skipped, c gives 2
            // again and is dropped, then r, f and t give 6, 1 and 3.
            if (digit == 0 || digit == last) continue;
            code[1 + written++] = digit;
            last = digit;
        }
    }
    return text_result(code);
}

namespace {

// The German letter code of a text (its working copy lives on the heap).
char* german_code(const char* text) {
    std::string s;
    for (const char* p = text; *p; ++p) {
        // Upper case comes first because the filter and both replacement tables list capitals.
        char c = upper_latin1(*p);
        if (KeptBefore[byte_of(c)]) s += c;
    }
    // Replaces in place from the left, so in SCZ the SC wins and Z is left single. No replacement
    // ends in a byte that starts a group, so results never combine with the next letter. Writing i
    // + 1 < size keeps the empty string from wrapping around.
    for (std::size_t i = 0; i + 1 < s.size(); ++i) {
        int g = group_of(s[i], s[i + 1]);
        if (g < 0) continue;
        s[i] = TabGruppenNach[static_cast<std::size_t>(g)];
        s[i + 1] = TabGruppenNach[static_cast<std::size_t>(g) + 1];
    }
    TextWriter w;
    // KeptAfter rejects the zero byte, so this start value never suppresses a first letter.
    char last = '\0';
    for (char c : s) {
        // Must precede the filter and the comparison: K is not in the final set but its
        // replacement C is, and CK collapses to one C.
        c = static_cast<char>(SingleReplacement[byte_of(c)]);
        // A dropped byte does not reset last, so equal letters around it merge: LEL gives a single
        // L.
        if (!KeptAfter[byte_of(c)] || c == last) continue;
        w.put(c);
        last = c;
    }
    return w.release();
}

}  // namespace

char* gsoundex(const char* text) {
    if (any_null(text)) return nullptr;
    return heap_guarded([&] { return german_code(text); });
}

VELMO_FAMILY(string_phonetic, "string", "Phonetic codes",
    VELMO_FN(soundex, .result_length = 5, .sample = "'Ashcraft'", .expect = "A2613",
             .params = "name",
             .doc = "The Soundex code of a name: its first byte in upper case, then four digits from the later letters (B F P V 1, C G J K Q S X Z 2, D T 3, L 4, M N 5, R 6), zeros when fewer follow. Letters without a code (vowels, H, W, Y) do not separate equal digits, and the first letter's own code is not left out ('Pfister' gives 'P1236'). '' gives ' 0000'.",
             .search = "phonetic, sounds like, Soundex"),
    VELMO_FN(gsoundex, .sample = "_ISO8859_1 x'D67374657272656963'", .expect = "\xD6SDRAYC",
             .params = "name",
             .doc = "A German phonetic letter code of a name over Latin-1: the text in upper case, only A to Z, Ä, Ö and Ü kept, then letter groups and single letters replaced by their sound classes and runs of one letter collapsed, so spellings that sound alike meet ('Müller' and 'Mueller' give 'MYLR', 'Meier' and 'Mayer' 'MAYR'). A name without such letters gives ''.",
             .search = "phonetic, sounds like, German"))
