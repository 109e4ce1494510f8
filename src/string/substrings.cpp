// Substrings by byte position, insertion and deletion, line cutting and
// reversal. Positions are widened to 64 bits before any arithmetic, so no
// start or count can overflow into the text.
#include "string/substrings.hpp"

#include "registry/registry.hpp"
#include "frame/text_units.hpp"
#include "string/characters.hpp"

#include <cstdint>
#include <cstring>
#include <string_view>

using namespace velmo;

namespace {

// At most `count` units from 0-based `start`; empty when start is negative,
// at or past the end, or count is not positive.
template <class Unit>
char* slice(UnitView<Unit> s, std::int64_t start, std::int64_t count) {
    // The tests run on signed 64-bit values, before the cast below could turn a negative start
    // into a huge one. A start past the end must not get through, since substr throws on it.
    if (start < 0 || count <= 0 || start >= static_cast<std::int64_t>(s.size())) return unit_result<Unit>({});
    // The count is bounded by the whole length, not by what is left after start; substr makes the
    // final cut. For 'abcdef' from 4 with count 5, it returns the two units 'ef'.
    return unit_result<Unit>(s.substr(static_cast<std::size_t>(start), clamp_count(count, s.size())));
}

// Has no range test of its own: that a negative n gives the empty text and a large one the whole
// text rests on clamp_count.
template <class Unit>
char* left_of(const char* text, const int* n) {
    if (any_null(text, n)) return nullptr;
    return heap_guarded([&] {
        const UnitText<Unit> t(text);
        const UnitView<Unit> s = t.view();
        return unit_result<Unit>(s.substr(0, clamp_count(*n, s.size())));
    });
}

template <class Unit>
char* right_of(const char* text, const int* n) {
    if (any_null(text, n)) return nullptr;
    return heap_guarded([&] {
        const UnitText<Unit> t(text);
        const UnitView<Unit> s = t.view();
        std::size_t keep = clamp_count(*n, s.size());
        // Needs keep to be no larger than the length, or the subtraction would wrap. For 'abcdef'
        // and 2 the piece starts at 6 - 2 = 4. When keep is 0 it starts exactly at the end, which
        // substr accepts and answers with an empty view.
        return unit_result<Unit>(s.substr(s.size() - keep));
    });
}

// `base` is the position of the first unit: 0 for mid and strcopy, 1 for mid1.
template <class Unit>
char* mid_of(const char* text, const int* start, const int* count, int base) {
    if (any_null(text, start, count)) return nullptr;
    return heap_guarded([&] {
        const UnitText<Unit> t(text);
        // Widening before the subtraction matters for the lowest int, which has no room for
        // another step down. With base 1, a start of 2 becomes 1 and a start of 0 becomes -1,
        // which slice answers with the empty text.
        return slice<Unit>(t.view(), static_cast<std::int64_t>(*start) - base, *count);
    });
}

// Replaces `count` units at 1-based `start` by `insert`. A start before the
// text inserts at its front, one past its end appends; a negative count
// deletes nothing.
template <class Unit>
char* strstuff_of(const char* text, const int* start, const int* count, const char* insert) {
    if (any_null(text, start, count, insert)) return nullptr;
    return heap_guarded([&] {
        const UnitText<Unit> t(text), inserted(insert);
        const UnitView<Unit> s = t.view();
        const auto len = static_cast<std::int64_t>(s.size());
        // Here keep is the number of units left in front of the insertion. On six units, a start
        // of 7 gives 6 and appends, while a start of 6 gives 5 and works on the last unit. Zero
        // and negative starts both give 0.
        std::int64_t keep = *start > len ? len : (*start <= 0 ? 0 : *start - 1);
        // The first unit kept after the deletion. The sum is made in 64 bits, so a count near the
        // int maximum cannot wrap. For 'abcdef' with start 3 and count 2, keep is 2 and resume is
        // 4, which joins 'ab', the insert and 'ef'.
        std::int64_t resume = keep + (*count > 0 ? *count : 0);
        // Without this cut, a count reaching beyond the text would make the last substr throw.
        if (resume > len) resume = len;
        UnitWriter<Unit> w;
        w.put(s.substr(0, static_cast<std::size_t>(keep)));
        w.put(inserted.view());
        w.put(s.substr(static_cast<std::size_t>(resume)));
        return w.release();
    });
}

// The text without the unit at 0-based `position`; a position outside the
// text removes nothing.
template <class Unit>
char* strrm_of(const char* text, const int* position) {
    // The first byte is read only once text is known not to be null. Empty input gives null, while
    // removing the only unit of a one-unit text gives an empty result.
    if (any_null(text, position) || text[0] == '\0') return nullptr;
    return heap_guarded([&] {
        const UnitText<Unit> t(text);
        const UnitView<Unit> s = t.view();
        UnitWriter<Unit> w;
        // A negative position is caught first, so the cast sees only values it can represent.
        if (*position < 0 || static_cast<std::size_t>(*position) >= s.size()) {
            w.put(s);
        } else {
            auto p = static_cast<std::size_t>(*position);
            // As p is below the length, p + 1 is at most the length and the second substr is
            // valid; for the last unit it is empty. For 'abc' and 1 the pieces are 'a' and 'c'.
            w.put(s.substr(0, p)).put(s.substr(p + 1));
        }
        return w.release();
    });
}

}  // namespace

// The char versions count bytes and can cut a multi-byte UTF-8 character in two; the char32_t
// versions count code points and keep each one whole.
char* left(const char* text, const int* n) { return left_of<char>(text, n); }
char* u_left(const char* text, const int* n) { return left_of<char32_t>(text, n); }
char* right(const char* text, const int* n) { return right_of<char>(text, n); }
char* u_right(const char* text, const int* n) { return right_of<char32_t>(text, n); }
// Only the last argument separates mid from mid1: for 'abcdef' with start 2 and count 3, base 0
// gives 'cde' and base 1 gives 'bcd'.
char* mid(const char* text, const int* start, const int* count) { return mid_of<char>(text, start, count, 0); }
char* u_mid(const char* text, const int* start, const int* count) { return mid_of<char32_t>(text, start, count, 0); }
char* mid1(const char* text, const int* start, const int* count) { return mid_of<char>(text, start, count, 1); }
char* u_mid1(const char* text, const int* start, const int* count) {
    return mid_of<char32_t>(text, start, count, 1);
}

// Within 0 to the length, the count is cut at the end of the text; a start
// outside that range gives the empty text, as mid does.
char* strcopy(const char* text, const int* start, const int* count) { return mid_of<char>(text, start, count, 0); }
char* u_strcopy(const char* text, const int* start, const int* count) {
    return mid_of<char32_t>(text, start, count, 0);
}

char* strstuff(const char* text, const int* start, const int* count, const char* insert) {
    return strstuff_of<char>(text, start, count, insert);
}
char* u_strstuff(const char* text, const int* start, const int* count, const char* insert) {
    return strstuff_of<char32_t>(text, start, count, insert);
}

char* strrm(const char* text, const int* position) { return strrm_of<char>(text, position); }
char* u_strrm(const char* text, const int* position) { return strrm_of<char32_t>(text, position); }

// The next line of at most `width` bytes from 0-based `start`, ending after
// the last whitespace that fits (never the byte at start itself), or cut hard
// when there is none. A start outside the text or a width below 1 gives "".
char* linewrap(const char* text, const int* start, const int* width) {
    if (any_null(text, start, width)) return nullptr;
    std::string_view s(text);
    const auto len = static_cast<std::int64_t>(s.size());
    const std::int64_t from = *start, w = *width;
    // A start equal to the length is let through; it leaves an empty rest, which the next test
    // returns. A caller stepping through a text line by line thus ends on the empty text.
    if (from < 0 || from > len || w <= 0) return text_result("");
    std::string_view rest = s.substr(static_cast<std::size_t>(from));
    // A rest that fits is returned whole, without looking for whitespace in it. Past this point
    // the rest is longer than w, so each index below w is valid.
    if (static_cast<std::int64_t>(rest.size()) <= w) return text_result(rest);
    std::size_t take = static_cast<std::size_t>(w);
    // Searches backwards, so the first hit is the last whitespace that fits. Stopping at 1 keeps
    // the unsigned k from wrapping below 0, and with a width of 1 the loop is skipped and one byte
    // is cut.
    for (std::size_t k = take - 1; k >= 1; --k)
        if (is_whitespace(rest[k])) {
            // The whitespace stays in the line, so the line lengths add up to the text. In 'the
            // quick brown fox' with width 10 the space at 9 gives 10 bytes, and the next call
            // starts at 10 with 'brown fox'.
            take = k + 1;
            break;
        }
    // With no whitespace found, take is still w: 'abcdef' with width 4 gives 'abcd'.
    return text_result(rest.substr(0, take));
}

char* reverse(const char* text) {
    if (any_null(text)) return nullptr;
    std::string_view s(text);
    TextWriter w;
    // Runs from the end, so for a text longer than the writer holds it is the beginning of the
    // text that is left out. Single bytes are turned round, which also reverses the bytes inside a
    // multi-byte UTF-8 character.
    for (auto it = s.rbegin(); it != s.rend() && !w.full(); ++it) w.put(*it);
    return w.release();
}

// The samples for u_mid and u_mid1 show the two bases on the same input: 5 is the 'e' of 'Straße'
// counted from 0 and the 'ß' counted from 1. Each twin must be defined before the family entry
// that points to it.
VELMO_UTF8_TWIN(u_left, .sample = "'Łódź', 1", .expect = "Ł")
VELMO_UTF8_TWIN(u_right, .sample = "'Łódź', 2", .expect = "dź")
VELMO_UTF8_TWIN(u_mid, .sample = "'Straße Привет', 5, 3", .expect = "e П")
VELMO_UTF8_TWIN(u_mid1, .sample = "'Straße Привет', 5, 3", .expect = "ße ")
VELMO_UTF8_TWIN(u_strcopy, .sample = "'Łódź', 2, 5", .expect = "dź")
VELMO_UTF8_TWIN(u_strstuff, .sample = "'Lodz', 2, 1, 'ó'", .expect = "Lódz")
VELMO_UTF8_TWIN(u_strrm, .sample = "'Łódź', 1", .expect = "Łdź")

VELMO_FAMILY(string_substrings, "string", "Substrings by position",
    VELMO_FN(left, .sample = "_ISO8859_1 x'E9E8E7', 2", .expect = "\xE9\xE8",
             .params = "text, n",
             .doc = "The first n bytes; a negative n gives '', one beyond the length the whole text.",
             .search = "substring, LEFT",
             .utf8 = &u_left_twin),
    VELMO_FN(right, .sample = "'abcdef', 2", .expect = "ef",
             .params = "text, n",
             .doc = "The last n bytes; a negative n gives '', one beyond the length the whole text.",
             .search = "substring, RIGHT",
             .utf8 = &u_right_twin),
    VELMO_FN(mid, .sample = "'abcdef', 2, 3", .expect = "cde",
             .params = "text, start, count",
             .doc = "At most `count` bytes from the 0-based position `start`, stopping at the end of the text. A negative start, a start at or past the end, or a count of 0 or less gives ''. `mid1` counts from 1.",
             .search = "substring, SUBSTRING",
             .utf8 = &u_mid_twin),
    VELMO_FN(mid1, .sample = "'abcdef', 2, 3", .expect = "bcd",
             .params = "text, start, count",
             .doc = "At most `count` bytes from the 1-based position `start`, stopping at the end of the text. A start of 0 or less, a start past the end, or a count of 0 or less gives ''. `mid` counts from 0.",
             .search = "substring, SUBSTRING",
             .utf8 = &u_mid1_twin),
    VELMO_FN(strcopy, .sample = "'abcdef', 4, 5", .expect = "ef",
             .params = "text, start, count",
             .doc = "At most `count` bytes from the 0-based position `start`, cut at the end of the text; the same as `mid`. A start outside the text or a count of 0 or less gives ''.",
             .search = "substring, SUBSTRING",
             .utf8 = &u_strcopy_twin),
    VELMO_FN(strstuff, .sample = "'abcdef', 3, 2, 'XY'", .expect = "abXYef",
             .params = "text, start, count, insert",
             .doc = "The text with `count` bytes from the 1-based position `start` replaced by `insert`. A start of 0 or less inserts at the front, one past the end (or beyond) appends; a count reaching past the end deletes the rest, a negative count deletes nothing.",
             .search = "insert, OVERLAY",
             .utf8 = &u_strstuff_twin),
    VELMO_FN(strrm, .sample = "'abc', 1", .expect = "ac",
             .params = "text, position",
             .doc = "The text without the byte at the 0-based position. A position outside the text removes nothing; the empty text gives NULL.",
             .search = "delete characters, OVERLAY",
             .utf8 = &u_strrm_twin),
    VELMO_FN(linewrap, .sample = "'the quick brown fox', 0, 10", .expect = "the quick ",
             .params = "text, start, width",
             .doc = "The next line of at most `width` bytes from the 0-based position `start`: the rest of the text when it fits, else up to and including the last whitespace byte that fits (never the byte at `start` itself), else a hard cut after `width` bytes. Wrap a text by calling again with `start` moved on by the length of the line. A start outside 0 to the length, or a width below 1, gives ''.",
             .search = "wrap lines, word wrap"),
    VELMO_FN(reverse, .sample = "_ISO8859_1 x'41E942'", .expect = "B\xE9" "A",
             .params = "text",
             .doc = "The bytes of the text in reverse order.",
             .search = "reverse, REVERSE"))
