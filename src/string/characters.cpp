// Single characters, character codes, repetition and length of 8-bit text.
#include "string/characters.hpp"

#include "registry/registry.hpp"

#include <cstring>

using namespace velmo;

namespace {

// A one-byte text; the byte 0 ends the text at once, so it gives "".
char* one_byte(unsigned value) {
    TextWriter w;
    // Only the low 8 bits count: 321 is 256 + 65 and gives 'A', while 256 leaves 0 and writes
    // nothing.
    if (value & 0xFFu) w.put(static_cast<char>(value & 0xFFu));
    return w.release();
}

// n copies of one unit; the unit 0 gives "".
template <class Unit>
char* repeated(Unit c, std::int64_t n) {
    UnitWriter<Unit> w;
    // Callers pass their count on unchecked, so this clamp is what bounds it. An empty text
    // arrives from strofchar_of as the unit 0 and is handled by the same test.
    if (c != Unit{}) w.put(c, clamp_count(n, TextUnits<Unit>::MAX_RESULT));
    return w.release();
}

// Shared by the byte and the code point version; Unit decides how the code is read. The cast turns
// a negative code into a large unsigned one: -1 becomes 4294967295, which is above the last code
// point, so the twin gives ''.
template <class Unit>
char* character_of(const int* code) {
    if (any_null(code)) return nullptr;
    return repeated(TextUnits<Unit>::of_code(static_cast<std::uint32_t>(*code)), 1);
}

// The code of the first unit; '' gives 0.
template <class Unit, class Code>
Code* ord_of(const char* text) {
    if (any_null(text)) return nullptr;
    return heap_guarded([&]() -> Code* {
        const UnitText<Unit> t(text);
        // The view is taken from t, so t has to stay alive for as long as s is used.
        const UnitView<Unit> s = t.view();
        // The empty test has to come before front(), which is undefined on an empty view.
        return result(static_cast<Code>(s.empty() ? 0 : TextUnits<Unit>::code_of(s.front())));
    });
}

// Repeats only the first unit, which is a byte for char and a whole code point for char32_t. With
// the latter, Ł is repeated as one character although it takes two bytes in UTF-8.
template <class Unit>
char* strofchar_of(const char* text, const int* n) {
    if (any_null(text, n)) return nullptr;
    return heap_guarded([&] {
        const UnitText<Unit> t(text);
        const UnitView<Unit> s = t.view();
        // An empty text is passed on as the unit 0, for which repeated writes nothing whatever the
        // count.
        return repeated(s.empty() ? Unit{} : s.front(), *n);
    });
}

template <class Unit>
char* strrepeat_of(const char* text, const int* n) {
    if (any_null(text, n)) return nullptr;
    return heap_guarded([&] {
        const UnitText<Unit> t(text);
        const UnitView<Unit> piece = t.view();
        UnitWriter<Unit> w;
        // Without this test an empty piece would never fill the writer, and the loop would run *n
        // times, up to 2147483647, for nothing. A zero or negative count never enters the loop,
        // and a large one ends when the writer is full.
        if (!piece.empty())
            for (int i = 0; i < *n && !w.full(); ++i) w.put(piece);
        return w.release();
    });
}

// Counts units, not bytes as such: 'Łódź' in UTF-8 is 7 for char and 4 for char32_t.
template <class Unit>
int* stringlength_of(const char* text) {
    if (any_null(text)) return nullptr;
    return heap_guarded([&] {
        const UnitText<Unit> t(text);
        return result(static_cast<int>(t.view().size()));
    });
}

}  // namespace

// Each exported pair differs only in the unit type: char works on single bytes, char32_t on the
// code points of UTF-8 text.
char* character(const int* code) { return character_of<char>(code); }
char* u_character(const int* code) { return character_of<char32_t>(code); }

// The constants take no argument, so there is no null case to handle.
char* crlf() { return text_result("\r\n"); }
char* lf() { return text_result("\n"); }
char* tab() { return text_result("\t"); }
// One Latin-1 byte. In UTF-8 the same character takes two bytes, C2 A0.
char* nbsp() { return text_result("\xA0"); }
char* dqm() { return text_result("\""); }
char* sqm() { return text_result("'"); }

// A short is enough here, since a single byte gives at most 255.
short* ord(const char* text) { return ord_of<char, short>(text); }
// Wide enough for any code point.
int* u_ord(const char* text) { return ord_of<char32_t, int>(text); }

// The first byte moved up by n, modulo 256.
char* predecessor(const char* text, const int* n) {
    if (any_null(text, n)) return nullptr;
    // Unsigned arithmetic makes negative and very large counts wrap without overflow, and because
    // 2^32 is a multiple of 256 the low byte stays right. 'A' with -1 is 65 + 4294967295, which
    // wraps to 64 and gives '@'. For '' the terminator is read as byte 0, so a count of 65 gives
    // 'A'.
    return one_byte(byte_of(text[0]) + static_cast<unsigned>(*n));
}

// The first byte moved down by n, modulo 256.
char* successor(const char* text, const int* n) {
    if (any_null(text, n)) return nullptr;
    // Wraps below zero in the same way: '' with 1 is 0 - 1, whose low byte is 255.
    return one_byte(byte_of(text[0]) - static_cast<unsigned>(*n));
}

// Declared by reference, so the value is read through the pointer; a missing
// value (which a by-value result cannot report as NULL) gives 0.
int r_c(const int* value) { return value ? *value : 0; }

char* space(const int* n) {
    if (any_null(n)) return nullptr;
    // The count needs no check here, as repeated clamps it. A space is the same single byte in
    // UTF-8.
    return repeated(' ', *n);
}

char* strofchar(const char* text, const int* n) { return strofchar_of<char>(text, n); }
char* u_strofchar(const char* text, const int* n) { return strofchar_of<char32_t>(text, n); }
char* strrepeat(const char* text, const int* n) { return strrepeat_of<char>(text, n); }
char* u_strrepeat(const char* text, const int* n) { return strrepeat_of<char32_t>(text, n); }
int* stringlength(const char* text) { return stringlength_of<char>(text); }
int* u_stringlength(const char* text) { return stringlength_of<char32_t>(text); }

// The twins stand before the family block because its entries take their addresses, such as
// &u_character_twin. The samples are chosen to show the difference: 322 gives 'ł' here, while the
// byte version would keep only 322 - 256 = 66 and give 'B'.
VELMO_UTF8_TWIN(u_character, .sample = "322", .expect = "ł",
                .doc = "The twin gives the character of the code point itself (322 gives 'ł'); a code that is no Unicode scalar value (0, a negative one, a surrogate, above 1114111) gives ''.")
VELMO_UTF8_TWIN(u_ord, .sample = "'Łódź'", .expect = "321",
                .doc = "The twin gives the code point of the first character, 0 to 1114111 (321 for Ł); a malformed sequence gives 65533.")
VELMO_UTF8_TWIN(u_strofchar, .sample = "'Łódź', 3", .expect = "ŁŁŁ")
VELMO_UTF8_TWIN(u_strrepeat, .sample = "'óź', 2", .expect = "óźóź")
VELMO_UTF8_TWIN(u_stringlength, .sample = "'Łódź'", .expect = "4",
                .doc = "The twin counts characters, as CHAR_LENGTH does.")

VELMO_FAMILY(string_characters, "string", "Characters, codes and repetition",
    VELMO_FN(character, .result_length = 1, .sample = "321", .expect = "A",
             .params = "code",
             .doc = "A one-byte text: the byte of the code's low 8 bits (321 gives 'A'). A multiple of 256 gives ''.",
             .search = "character from code, ASCII_CHAR, CHR",
             .utf8 = &u_character_twin),
    VELMO_FN(crlf, .result_length = 2, .expect = "\r\n", .deterministic = true,
             .doc = "A carriage return and a line feed (bytes 13 and 10).",
             .search = "line break, new line"),
    VELMO_FN(lf, .result_length = 1, .expect = "\n", .deterministic = true,
             .doc = "A line feed (byte 10).",
             .search = "line feed, new line"),
    VELMO_FN(tab, .result_length = 1, .expect = "\t", .deterministic = true,
             .doc = "A tab (byte 9).",
             .search = "tab"),
    VELMO_FN(nbsp, .result_length = 1, .expect = "\xA0", .deterministic = true,
             .doc = "A Latin-1 no-break space (byte 160).",
             .search = "non-breaking space"),
    VELMO_FN(dqm, .result_length = 1, .expect = "\"", .deterministic = true,
             .doc = "A double quotation mark (byte 34)."),
    VELMO_FN(sqm, .result_length = 1, .expect = "'", .deterministic = true,
             .doc = "An apostrophe (byte 39)."),
    VELMO_FN(ord, .sample = "_ISO8859_1 x'E9'", .expect = "233",
             .params = "text",
             .doc = "The first byte of the text as an unsigned number, 0 to 255 (233 for é, not -23); '' gives 0.",
             .search = "character code, ASCII_VAL",
             .utf8 = &u_ord_twin),
    VELMO_FN(predecessor, .result_length = 1, .sample = "'A', 1", .expect = "B",
             .params = "text, n",
             .doc = "A one-byte text: the first byte of the text plus n, modulo 256. Despite the name it counts up ('A', 1 gives 'B'), while `successor` counts down. '' counts as byte 0; a resulting byte 0 gives ''."),
    VELMO_FN(successor, .result_length = 1, .sample = "'B', 1", .expect = "A",
             .params = "text, n",
             .doc = "A one-byte text: the first byte of the text minus n, modulo 256. Despite the name it counts down ('B', 1 gives 'A'), while `predecessor` counts up. '' counts as byte 0; a resulting byte 0 gives ''."),
    VELMO_FN(r_c, .sample = "-7", .expect = "-7",
             .params = "value",
             .doc = "The integer itself, returned by value without a result block."),
    VELMO_FN(space, .sample = "3", .expect = "   ",
             .params = "n",
             .doc = "n spaces; a count of 0 or less gives ''. More than 32765 are cut there.",
             .search = "spaces, repeat"),
    VELMO_FN(strofchar, .sample = "'xyz', 4", .expect = "xxxx",
             .params = "text, n",
             .doc = "The first character of the text, n times; '' or a count of 0 or less gives ''. More than 32765 are cut there.",
             .search = "repeat",
             .utf8 = &u_strofchar_twin),
    VELMO_FN(strrepeat, .sample = "'ab', 3", .expect = "ababab",
             .params = "text, n",
             .doc = "The whole text n times one after the other; '' or a count of 0 or less gives ''. The result is cut at 32765 characters.",
             .search = "repeat",
             .utf8 = &u_strrepeat_twin),
    VELMO_FN(stringlength, .sample = "'abc'", .expect = "3",
             .params = "text",
             .doc = "The length of the text in bytes.",
             .search = "length, CHAR_LENGTH",
             .utf8 = &u_stringlength_twin))
