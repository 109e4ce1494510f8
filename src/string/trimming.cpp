// Trimming whitespace, collapsing runs and filtering bytes by a list.
#include "string/trimming.hpp"

#include "registry/registry.hpp"
#include "frame/text_units.hpp"
#include "string/characters.hpp"

#include <array>
#include <string_view>

using namespace velmo;

namespace {

// Narrows the view from the ends and copies nothing, so the result stays usable only as long as
// the text behind `s`. The order of the two loops does not matter: a text of whitespace alone is
// emptied by the first that runs, and the second then stops at once.
template <class Unit>
UnitView<Unit> trimmed(UnitView<Unit> s, bool front, bool back) {
    // The emptiness test has to come before front() and back(), which need at least one unit.
    if (front)
        while (!s.empty() && is_whitespace(s.front())) s.remove_prefix(1);
    if (back)
        while (!s.empty() && is_whitespace(s.back())) s.remove_suffix(1);
    return s;
}

// Shared body of the six trimming functions. `Unit` decides what one step removes: a byte for
// char, a whole character for char32_t.
template <class Unit>
char* trim_of(const char* text, bool front, bool back) {
    if (any_null(text)) return nullptr;
    return heap_guarded([&] {
        // `t` owns what the trimmed view points into, so the result has to be built inside the
        // lambda, before `t` goes away.
        const UnitText<Unit> t(text);
        return unit_result<Unit>(trimmed<Unit>(t.view(), front, back));
    });
}

// The units of the text that are (keep) or are not in the list, in order.
template <class Unit>
char* filtered(const char* text, const char* list, bool keep) {
    // A NULL list gives NULL as well, while an empty list is a valid one: nothing is in it, so
    // keeping gives '' and removing gives the whole text.
    if (any_null(text, list)) return nullptr;
    return heap_guarded([&] {
        const UnitText<Unit> t(text), l(list);
        const UnitSet<Unit> set(l.view());
        UnitWriter<Unit> w;
        // One comparison serves both directions. For 'a-b_c-d' with the list '-_', keep = true
        // lets '-', '_', '-' through, and keep = false lets 'a', 'b', 'c', 'd' through.
        for (Unit c : t.view())
            if (set(c) == keep) w.put(c);
        return w.release();
    });
}

}  // namespace

int findchar(int c, const char* text) {
    // Only the low byte counts, so 0x141 looks for 'A' (0x41). The cast to char gives `wanted` the
    // same signedness as *p; compared as the int 0xE9, a byte above 127 would never match where
    // char is signed.
    const char wanted = static_cast<char>(c & 0xFF);
    // The result is a plain int, so a null text cannot be reported as NULL and counts as not
    // found.
    if (!text || wanted == '\0') return 0;
    for (const char* p = text; *p; ++p)
        if (*p == wanted) return -1;
    return 0;
}

// The two flags are front and back, in that order, here and in the five functions below.
char* ltrim(const char* text) { return trim_of<char>(text, true, false); }
char* u_ltrim(const char* text) { return trim_of<char32_t>(text, true, false); }
char* rtrim(const char* text) { return trim_of<char>(text, false, true); }
char* u_rtrim(const char* text) { return trim_of<char32_t>(text, false, true); }
char* lrtrim(const char* text) { return trim_of<char>(text, true, true); }
char* u_lrtrim(const char* text) { return trim_of<char32_t>(text, true, true); }

// Collapses every run of the first byte of `character`; without one (NULL or
// empty) the text comes back as it is.
char* repeattrim(const char* text, const char* character) {
    if (any_null(text)) return nullptr;
    // The zero byte can stand for "no character given", because the loop ends at the terminator
    // and so never meets it as text.
    const char c = character ? character[0] : '\0';
    TextWriter w;
    char last = '\0';
    for (const char* p = text; *p; ++p) {
        // A byte is dropped only when both it and the byte before it equal `c`. In 'a,,,b,,c' with
        // ',' the second and third commas of the first run and the second of the next are dropped,
        // which leaves 'a,b,c'; the doubled letters in 'aa,,b' stay.
        if (c == '\0' || *p != c || last != c) w.put(*p);
        // Updated for dropped bytes too, so that a run of any length shrinks to one.
        last = *p;
    }
    return w.release();
}

// The last argument is `keep`: false removes the listed units, true keeps nothing but them.
char* stripstring(const char* text, const char* characters) { return filtered<char>(text, characters, false); }
char* u_stripstring(const char* text, const char* characters) { return filtered<char32_t>(text, characters, false); }
char* stripstringhold(const char* text, const char* characters) { return filtered<char>(text, characters, true); }
char* u_stripstringhold(const char* text, const char* characters) {
    return filtered<char32_t>(text, characters, true);
}

// Works on UTF-8 text without a twin: every byte of a multi-byte character is 0x80 or above and so
// never equals an ASCII digit.
char* digits(const char* text) { return filtered<char>(text, "0123456789", true); }

// The twins stand before the family because its rows take their addresses (&u_ltrim_twin and so
// on). The expected text here keeps its last space, which shows that only the front is trimmed.
VELMO_UTF8_TWIN(u_ltrim, .sample = "' ' || ASCII_CHAR(9) || 'Łódź '", .expect = "Łódź ")
VELMO_UTF8_TWIN(u_rtrim, .sample = "' Łódź ' || ASCII_CHAR(10)", .expect = " Łódź")
VELMO_UTF8_TWIN(u_lrtrim, .sample = "'  Łódź  '", .expect = "Łódź")
VELMO_UTF8_TWIN(u_stripstring, .sample = "'Ł-ó_d-ź', '-_'", .expect = "Łódź")
VELMO_UTF8_TWIN(u_stripstringhold, .sample = "'Łódź Straße', 'źß'", .expect = "źß")

VELMO_FAMILY(string_trimming, "string", "Trimming and filtering",
    VELMO_FN(ltrim, .sample = "_ISO8859_1 x'2009A0612009'", .expect = "\xA0" "a \t",
             .params = "text",
             .doc = "The text without leading whitespace (space, tab, line feed, vertical tab, form feed, carriage return; byte 160 is no whitespace).",
             .search = "trim, TRIM",
             .utf8 = &u_ltrim_twin),
    VELMO_FN(rtrim, .sample = "_ISO8859_1 x'2009A0612009'", .expect = " \t\xA0" "a",
             .params = "text",
             .doc = "The text without trailing whitespace (space, tab, line feed, vertical tab, form feed, carriage return; byte 160 is no whitespace).",
             .search = "trim, TRIM",
             .utf8 = &u_rtrim_twin),
    VELMO_FN(lrtrim, .sample = "_ISO8859_1 x'2009A0612009'", .expect = "\xA0" "a",
             .params = "text",
             .doc = "The text without leading and trailing whitespace (space, tab, line feed, vertical tab, form feed, carriage return; byte 160 is no whitespace).",
             .search = "trim, TRIM",
             .utf8 = &u_lrtrim_twin),
    VELMO_FN(repeattrim, .sample = "'a,,,b,,c', ','", .expect = "a,b,c",
             .params = "text, character",
             .doc = "The text with every run of two or more copies of the first byte of `character` reduced to one. An empty `character` gives the text unchanged.",
             .null_rule = "A NULL text gives NULL; a NULL `character` gives the text unchanged.",
             .search = "collapse repeats"),
    VELMO_FN(stripstring, .sample = "'a-b_c-d', '-_'", .expect = "abcd",
             .params = "text, characters",
             .doc = "The text without every byte that occurs in `characters`; the order of the rest is kept.",
             .search = "remove characters",
             .utf8 = &u_stripstring_twin),
    VELMO_FN(stripstringhold, .sample = "'a-b_c-d', '-_'", .expect = "-_-",
             .params = "text, characters",
             .doc = "Only the bytes of the text that occur in `characters`, in their order.",
             .search = "keep characters",
             .utf8 = &u_stripstringhold_twin),
    VELMO_FN(digits, .sample = "'+49 (0)30-123'", .expect = "49030123",
             .params = "text",
             .doc = "Only the digits 0 to 9 of the text, in their order.",
             .search = "digits only"))
