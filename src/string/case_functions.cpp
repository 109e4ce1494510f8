/*
 * Rewrites 8-bit text byte by byte through 256-entry tables. The plain folds share one path: an
 * exported function names its table, mapped turns a null argument into a null result, and
 * map_bytes copies the translated bytes into a writer whose released buffer is returned. Word
 * capitalisation, search keys and caller-given translation add what a fixed table cannot hold: a
 * word-start flag, an output limit, and a table built for the call. The block at the end registers
 * the functions, with a sample call and its expected result for each.
 */
#include "string/case_functions.hpp"

#include "registry/registry.hpp"
#include "string/characters.hpp"

#include <cstring>

namespace velmo {

char* map_bytes(std::string_view text, const ByteTable& table) {
    TextWriter out;
    // Stops as soon as the writer is full, so an overlong text is cut and not refused. The index
    // goes through unsigned char because a plain char may be negative for bytes above 127 and
    // would point before the table.
    for (std::size_t i = 0; i < text.size() && !out.full(); ++i)
        out.put(static_cast<char>(table[static_cast<unsigned char>(text[i])]));
    return out.release();
}

namespace {

// The table is a template argument, so each fold below is a single instantiation. The null check
// has to come before the call, because building a string_view from a null pointer is undefined.
template <const ByteTable& Table>
char* mapped(const char* text) {
    if (any_null(text)) return nullptr;
    return map_bytes(text, Table);
}

// A word byte for capitalisation: alphanumeric or any byte above 191.
bool is_word_byte(unsigned char c) { return is_alphanumeric(c) || c > 191; }

}  // namespace
}  // namespace velmo

using namespace velmo;

char* upper(const char* text) { return mapped<StringUpTab>(text); }
char* lower(const char* text) { return mapped<StringLoTab>(text); }
// Byte 230 (ж) moves down by 32 to 198, while 184 (ё) reaches 168 through the table's extra pairs.
char* rupper(const char* text) { return mapped<upper_win1251>(text); }
char* rlower(const char* text) { return mapped<lower_win1251>(text); }
char* rlatin(const char* text) { return mapped<latin_win1251>(text); }
char* collatebr(const char* text) { return mapped<collate_br>(text); }

char* propercase(const char* text) {
    if (any_null(text)) return nullptr;
    TextWriter out;
    // Starts true so that the first byte of the text opens a word without a separator before it.
    bool word_start = true;
    for (const char* p = text; *p && !out.full(); ++p) {
        unsigned char c = static_cast<unsigned char>(*p);
        // A separator is copied unchanged and arms the flag, so several in a row have the same
        // effect as one.
        if (!is_word_byte(c)) {
            out.put(*p);
            word_start = true;
        } else {
            // A digit passes through the table unchanged but still clears the flag, which is why
            // 2ND becomes 2nd and not 2Nd.
            out.put(static_cast<char>(word_start ? StringUpTab[c] : StringLoTab[c]));
            word_start = false;
        }
    }
    return out.release();
}

char* keyup(const char* text, const int* max_length) {
    if (any_null(text, max_length)) return nullptr;
    TextWriter out;
    // A key never passes the block either.
    std::size_t limit = *max_length <= 0 ? 0 : static_cast<std::size_t>(*max_length);
    // The sign was tested before the cast above, since -1 as a size_t would be a huge limit.
    if (limit > MAX_TEXT) limit = MAX_TEXT;
    // The limit counts bytes written, not bytes read, so dropped bytes use up none of the length.
    for (const char* p = text; *p && out.size() < limit; ++p) {
        // Upper case comes first because the spelling table has entries only for digits, A to Z
        // and 192 to 223. Byte 228 (ä) becomes 196 and then 'A'.
        const KeySpelling& k = KEY_SPELLING[StringUpTab[static_cast<unsigned char>(*p)]];
        if (!k.first) continue;
        out.put(k.first);
        // The size is tested again because the first letter may have used the last place: Straße
        // gives STRASS with a length of 6 and STRAS with 5.
        if (k.second && out.size() < limit) out.put(k.second);
    }
    return out.release();
}

char* convertsymbols(const char* text, const char* from, const char* to) {
    if (any_null(text, from, to)) return nullptr;
    std::size_t from_length = std::strlen(from);
    // Keeps to[i] in range in the loop below. A longer `to` is accepted and its surplus bytes are
    // ignored.
    if (from_length > std::strlen(to)) return nullptr;
    // A copy of the identity table, so bytes that do not occur in `from` map to themselves.
    ByteTable table = IdentityTab;
    bool seen[256] = {};
    for (std::size_t i = 0; i < from_length; ++i) {
        unsigned char c = static_cast<unsigned char>(from[i]);
        // The table alone cannot show that a byte was already handled, since it may be mapped to
        // itself: with 'aa' and 'ab', a stays a.
        if (seen[c]) continue;  // the first occurrence decides
        seen[c] = true;
        table[c] = static_cast<unsigned char>(to[i]);
    }
    // One pass over the text, so a replacement is never replaced again: from 'ab' to 'ba' swaps
    // the two letters.
    return map_bytes(text, table);
}

// The first expected value is split after \xDF because a hex escape takes every hex digit that
// follows, and the E would become part of it.
VELMO_FAMILY(string_case, "string", "Case and character tables",
    VELMO_FN(upper, .sample = "_ISO8859_1 x'73747261DF6520FF20F0'", .expect = "STRA\xDF" "E \xFF \xF0",
             .params = "text",
             .doc = "The text in upper case, byte for byte, over Latin-1: a to z and à to þ become capitals; ß, ÿ and ð stay (unlike UPPER, which pairs ð with Ð).",
             .search = "upper case, UPPER, Latin-1"),
    VELMO_FN(lower, .sample = "_ISO8859_1 x'C0C9CED5DC20D020D7'", .expect = "\xE0\xE9\xEE\xF5\xFC \xD0 \xD7",
             .params = "text",
             .doc = "The text in lower case, byte for byte, over Latin-1: A to Z and À to Þ become small letters; Ð and × stay (unlike LOWER, which pairs Ð with ð).",
             .search = "lower case, LOWER, Latin-1"),
    VELMO_FN(rupper, .charset = Charset::Win1251, .sample = "_WIN1251 x'B8E6E8EA'", .expect = "\xA8\xC6\xC8\xCA",
             .params = "text",
             .doc = "The text in upper case, byte for byte, over Windows-1251 (Cyrillic): a to z, а to я, ё, є, і and ї become capitals; every other byte stays.",
             .search = "upper case, Cyrillic"),
    VELMO_FN(rlower, .charset = Charset::Win1251, .sample = "_WIN1251 x'A8C6C8CA'", .expect = "\xB8\xE6\xE8\xEA",
             .params = "text",
             .doc = "The text in lower case, byte for byte, over Windows-1251 (Cyrillic): A to Z, А to Я, Ё, Є, І and Ї become small letters; every other byte stays.",
             .search = "lower case, Cyrillic"),
    VELMO_FN(rlatin, .charset = Charset::Win1251, .sample = "_WIN1251 x'EEE1FAB8EC'", .expect = "ob_em",
             .params = "text",
             .doc = "The Windows-1251 Cyrillic letters of the text transliterated to one Latin letter each, keeping their case (Щ gives S, ж j, я j); the hard and soft signs become '_'. Every other byte stays."),
    VELMO_FN(propercase, .sample = "'o''neil 2ND-place'", .expect = "O'Neil 2nd-Place",
             .params = "text",
             .doc = "Every word with its first byte in upper case and the rest in lower case (Latin-1). A word is a run of letters, digits and bytes above 191, so the apostrophe and the hyphen start new words (\"o'neil\" gives \"O'Neil\") and a word that starts with a digit keeps its letters small (\"2ND\" gives \"2nd\").",
             .search = "title case, capitalise words"),
    VELMO_FN(keyup, .sample = "_ISO8859_1 x'53747261DF65', 6", .expect = "STRASS",
             .params = "text, length",
             .doc = "A search key of at most `length` characters: the text folded to capitals A to Z and digits, accented Latin-1 letters without their accents (Ä gives A, Æ AE, Ø OE, ß SS), every other byte dropped. A two-letter fold that no longer fits keeps only its first letter. A length of 0 or less gives ''; it is cut at 32765.",
             .search = "search key, upper case, accents to capitals"),
    VELMO_FN(collatebr, .sample = "_ISO8859_1 x'4372E86D65206272FB6CE965'", .expect = "CrEme brUlEe",
             .params = "text",
             .doc = "The text with accented Latin-1 vowels, Ç, Ñ and Ý of either case replaced by the plain capital (é gives E, ÿ Y); unaccented letters keep their case, and Æ, Ð, Ø, Þ, ß and their small forms stay.",
             .search = "accents to capitals, sort key"),
    VELMO_FN(convertsymbols, .sample = "'a-b_c', '-_', '  '", .expect = "a b c",
             .params = "text, from, to",
             .doc = "The text with every byte that occurs in `from` replaced by the byte of `to` at the position of its first occurrence in `from`; other bytes are copied. A `from` longer than `to` gives NULL.",
             .search = "replace characters, translate"))
