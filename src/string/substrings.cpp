// Substrings by byte position, insertion and deletion, line cutting and
// reversal. Positions are widened to 64 bits before any arithmetic, so no
// start or count can overflow into the text.
#include "string/substrings.hpp"

#include "registry/registry.hpp"
#include "string/characters.hpp"

#include <cstdint>
#include <cstring>
#include <string_view>

using namespace velmo;

namespace {

// At most `count` bytes from 0-based `start`; empty when start is negative,
// at or past the end, or count is not positive.
char* slice(std::string_view s, std::int64_t start, std::int64_t count) {
    if (start < 0 || count <= 0 || start >= static_cast<std::int64_t>(s.size())) return text_result("");
    return text_result(s.substr(static_cast<std::size_t>(start), clamp_count(count, s.size())));
}

}  // namespace

char* left(const char* text, const int* n) {
    if (any_null(text, n)) return nullptr;
    std::string_view s(text);
    return text_result(s.substr(0, clamp_count(*n, s.size())));
}

char* right(const char* text, const int* n) {
    if (any_null(text, n)) return nullptr;
    std::string_view s(text);
    std::size_t keep = clamp_count(*n, s.size());
    return text_result(s.substr(s.size() - keep));
}

char* mid(const char* text, const int* start, const int* count) {
    if (any_null(text, start, count)) return nullptr;
    return slice(text, *start, *count);
}

char* mid1(const char* text, const int* start, const int* count) {
    if (any_null(text, start, count)) return nullptr;
    return slice(text, static_cast<std::int64_t>(*start) - 1, *count);
}

// Within 0 to the length, the count is cut at the end of the text; a start
// outside that range gives the empty text, as mid does.
char* strcopy(const char* text, const int* start, const int* count) {
    if (any_null(text, start, count)) return nullptr;
    return slice(text, *start, *count);
}

// Replaces `count` bytes at 1-based `start` by `insert`. A start before the
// text inserts at its front, one past its end appends; a negative count
// deletes nothing.
char* strstuff(const char* text, const int* start, const int* count, const char* insert) {
    if (any_null(text, start, count, insert)) return nullptr;
    std::string_view s(text);
    const auto len = static_cast<std::int64_t>(s.size());
    std::int64_t keep = *start > len ? len : (*start <= 0 ? 0 : *start - 1);
    std::int64_t resume = keep + (*count > 0 ? *count : 0);
    if (resume > len) resume = len;
    TextWriter w;
    w.put(s.substr(0, static_cast<std::size_t>(keep)));
    w.put(std::string_view(insert));
    w.put(s.substr(static_cast<std::size_t>(resume)));
    return w.release();
}

// The text without the byte at 0-based `position`; a position outside the
// text removes nothing.
char* strrm(const char* text, const int* position) {
    if (any_null(text, position) || text[0] == '\0') return nullptr;
    std::string_view s(text);
    TextWriter w;
    if (*position < 0 || static_cast<std::size_t>(*position) >= s.size()) {
        w.put(s);
    } else {
        auto p = static_cast<std::size_t>(*position);
        w.put(s.substr(0, p)).put(s.substr(p + 1));
    }
    return w.release();
}

// The next line of at most `width` bytes from 0-based `start`, ending after
// the last whitespace that fits (never the byte at start itself), or cut hard
// when there is none. A start outside the text or a width below 1 gives "".
char* linewrap(const char* text, const int* start, const int* width) {
    if (any_null(text, start, width)) return nullptr;
    std::string_view s(text);
    const auto len = static_cast<std::int64_t>(s.size());
    const std::int64_t from = *start, w = *width;
    if (from < 0 || from > len || w <= 0) return text_result("");
    std::string_view rest = s.substr(static_cast<std::size_t>(from));
    if (static_cast<std::int64_t>(rest.size()) <= w) return text_result(rest);
    std::size_t take = static_cast<std::size_t>(w);
    for (std::size_t k = take - 1; k >= 1; --k)
        if (is_whitespace(rest[k])) {
            take = k + 1;
            break;
        }
    return text_result(rest.substr(0, take));
}

char* reverse(const char* text) {
    if (any_null(text)) return nullptr;
    std::string_view s(text);
    TextWriter w;
    for (auto it = s.rbegin(); it != s.rend() && !w.full(); ++it) w.put(*it);
    return w.release();
}

VELMO_FAMILY(string_substrings, "string", "Substrings by position",
    VELMO_FN(left, .sample = "_ISO8859_1 x'E9E8E7', 2", .expect = "\xE9\xE8",
             .params = "text, n",
             .doc = "The first n bytes; a negative n gives '', one beyond the length the whole text.",
             .search = "substring, LEFT"),
    VELMO_FN(right, .sample = "'abcdef', 2", .expect = "ef",
             .params = "text, n",
             .doc = "The last n bytes; a negative n gives '', one beyond the length the whole text.",
             .search = "substring, RIGHT"),
    VELMO_FN(mid, .sample = "'abcdef', 2, 3", .expect = "cde",
             .params = "text, start, count",
             .doc = "At most `count` bytes from the 0-based position `start`, stopping at the end of the text. A negative start, a start at or past the end, or a count of 0 or less gives ''. `mid1` counts from 1.",
             .search = "substring, SUBSTRING"),
    VELMO_FN(mid1, .sample = "'abcdef', 2, 3", .expect = "bcd",
             .params = "text, start, count",
             .doc = "At most `count` bytes from the 1-based position `start`, stopping at the end of the text. A start of 0 or less, a start past the end, or a count of 0 or less gives ''. `mid` counts from 0.",
             .search = "substring, SUBSTRING"),
    VELMO_FN(strcopy, .sample = "'abcdef', 4, 5", .expect = "ef",
             .params = "text, start, count",
             .doc = "At most `count` bytes from the 0-based position `start`, cut at the end of the text; the same as `mid`. A start outside the text or a count of 0 or less gives ''.",
             .search = "substring, SUBSTRING"),
    VELMO_FN(strstuff, .sample = "'abcdef', 3, 2, 'XY'", .expect = "abXYef",
             .params = "text, start, count, insert",
             .doc = "The text with `count` bytes from the 1-based position `start` replaced by `insert`. A start of 0 or less inserts at the front, one past the end (or beyond) appends; a count reaching past the end deletes the rest, a negative count deletes nothing.",
             .search = "insert, OVERLAY"),
    VELMO_FN(strrm, .sample = "'abc', 1", .expect = "ac",
             .params = "text, position",
             .doc = "The text without the byte at the 0-based position. A position outside the text removes nothing; the empty text gives NULL.",
             .search = "delete characters, OVERLAY"),
    VELMO_FN(linewrap, .sample = "'the quick brown fox', 0, 10", .expect = "the quick ",
             .params = "text, start, width",
             .doc = "The next line of at most `width` bytes from the 0-based position `start`: the rest of the text when it fits, else up to and including the last whitespace byte that fits (never the byte at `start` itself), else a hard cut after `width` bytes. Wrap a text by calling again with `start` moved on by the length of the line. A start outside 0 to the length, or a width below 1, gives ''.",
             .search = "wrap lines, word wrap"),
    VELMO_FN(reverse, .sample = "_ISO8859_1 x'41E942'", .expect = "B\xE9" "A",
             .params = "text",
             .doc = "The bytes of the text in reverse order.",
             .search = "reverse, REVERSE"))
