// Trimming whitespace, collapsing runs and filtering bytes by a list.
#include "string/trimming.hpp"

#include "registry/registry.hpp"
#include "string/characters.hpp"

#include <array>
#include <string_view>

using namespace velmo;

namespace {

// Narrows the view without copying, so the result still points into the caller's text and lives
// only as long as that does. The empty tests come first because front() and back() are undefined
// on an empty view. A text of whitespace alone is used up by whichever loop runs first and ends
// empty.
std::string_view trimmed(std::string_view s, bool front, bool back) {
    if (front)
        while (!s.empty() && is_whitespace(s.front())) s.remove_prefix(1);
    if (back)
        while (!s.empty() && is_whitespace(s.back())) s.remove_suffix(1);
    return s;
}

// The set of bytes of a list, so filtering costs one look-up per byte.
using ByteSet = std::array<bool, 256>;
// The list is read up to its NUL, so byte 0 is never in the set, and repeated bytes just set the
// same flag again. An empty list leaves every flag false.
ByteSet byte_set(const char* list) {
    ByteSet set{};
    for (const char* p = list; *p; ++p) set[byte_of(*p)] = true;
    return set;
}

// One comparison serves both directions: with `keep` true the bytes in the set are written, with
// `keep` false those outside it. With an empty set, stripstring therefore copies the text and
// stripstringhold writes nothing.
char* filtered(const char* text, const ByteSet& set, bool keep) {
    TextWriter w;
    for (const char* p = text; *p; ++p)
        if (set[byte_of(*p)] == keep) w.put(*p);
    return w.release();
}

}  // namespace

int findchar(int c, const char* text) {
    // Only the low byte counts, so 0x141 searches for 0x41, the letter A. A value such as 0x100
    // becomes 0 and is answered before the loop, which stops at the terminator and could not find
    // it.
    const char wanted = static_cast<char>(c & 0xFF);
    if (!text || wanted == '\0') return 0;
    for (const char* p = text; *p; ++p)
        if (*p == wanted) return -1;
    return 0;
}

char* ltrim(const char* text) {
    if (any_null(text)) return nullptr;
    return text_result(trimmed(text, true, false));
}

char* rtrim(const char* text) {
    if (any_null(text)) return nullptr;
    return text_result(trimmed(text, false, true));
}

char* lrtrim(const char* text) {
    if (any_null(text)) return nullptr;
    return text_result(trimmed(text, true, true));
}

// Collapses every run of the first byte of `character`; without one (NULL or
// empty) the text comes back as it is.
char* repeattrim(const char* text, const char* character) {
    // Only `text` is tested here, because a null `character` is a permitted input that turns
    // collapsing off.
    if (any_null(text)) return nullptr;
    const char c = character ? character[0] : '\0';
    TextWriter w;
    // No byte inside the text equals NUL, so the first byte is always written, even when it is the
    // one being collapsed.
    char last = '\0';
    for (const char* p = text; *p; ++p) {
        // A byte is skipped only when both it and the byte before it equal c. In 'a,,,b' with ','
        // the first comma follows 'a' and is written, the next two follow a comma and are dropped,
        // giving 'a,b'. Runs of other bytes pass through.
        if (c == '\0' || *p != c || last != c) w.put(*p);
        last = *p;
    }
    return w.release();
}

char* stripstring(const char* text, const char* characters) {
    if (any_null(text, characters)) return nullptr;
    return filtered(text, byte_set(characters), false);
}

char* stripstringhold(const char* text, const char* characters) {
    if (any_null(text, characters)) return nullptr;
    return filtered(text, byte_set(characters), true);
}

char* digits(const char* text) {
    if (any_null(text)) return nullptr;
    // Signs, spaces and decimal points go too, so '-1.5' becomes '15'; the result is a string of
    // digits, not the number's value.
    return filtered(text, byte_set("0123456789"), true);
}

VELMO_FAMILY(string_trimming, "string", "Trimming and filtering",
    VELMO_FN(ltrim, .sample = "_ISO8859_1 x'2009A0612009'", .expect = "\xA0" "a \t",
             .params = "text",
             .doc = "The text without leading whitespace (space, tab, line feed, vertical tab, form feed, carriage return; byte 160 is no whitespace).",
             .search = "trim, TRIM"),
    VELMO_FN(rtrim, .sample = "_ISO8859_1 x'2009A0612009'", .expect = " \t\xA0" "a",
             .params = "text",
             .doc = "The text without trailing whitespace (space, tab, line feed, vertical tab, form feed, carriage return; byte 160 is no whitespace).",
             .search = "trim, TRIM"),
    VELMO_FN(lrtrim, .sample = "_ISO8859_1 x'2009A0612009'", .expect = "\xA0" "a",
             .params = "text",
             .doc = "The text without leading and trailing whitespace (space, tab, line feed, vertical tab, form feed, carriage return; byte 160 is no whitespace).",
             .search = "trim, TRIM"),
    VELMO_FN(repeattrim, .sample = "'a,,,b,,c', ','", .expect = "a,b,c",
             .params = "text, character",
             .doc = "The text with every run of two or more copies of the first byte of `character` reduced to one. An empty `character` gives the text unchanged.",
             .null_rule = "A NULL text gives NULL; a NULL `character` gives the text unchanged.",
             .search = "collapse repeats"),
    VELMO_FN(stripstring, .sample = "'a-b_c-d', '-_'", .expect = "abcd",
             .params = "text, characters",
             .doc = "The text without every byte that occurs in `characters`; the order of the rest is kept.",
             .search = "remove characters"),
    VELMO_FN(stripstringhold, .sample = "'a-b_c-d', '-_'", .expect = "-_-",
             .params = "text, characters",
             .doc = "Only the bytes of the text that occur in `characters`, in their order.",
             .search = "keep characters"),
    VELMO_FN(digits, .sample = "'+49 (0)30-123'", .expect = "49030123",
             .params = "text",
             .doc = "Only the digits 0 to 9 of the text, in their order.",
             .search = "digits only"))
