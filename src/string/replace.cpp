/*
 * Exchanges matches of a pattern for a replacement, in bytes or in code points. Each entry point
 * first rejects null arguments, then builds a matcher and hands it to an output routine, which
 * receives the result piece by piece from for_each_replaced_piece. One output routine fills a
 * result block and ends the walk when that is full; the other walks the pieces twice, to measure
 * and then to copy. The empty pattern is settled before the walk: intern_replacestring turns it
 * into the empty text, replace_of into the unchanged text.
 */
#include "string/replace.hpp"

#include "frame/text_units.hpp"
#include "registry/registry.hpp"
#include "string/search.hpp"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace velmo {
namespace {

// Every (or the first) match replaced, in a result block cut at the unit's
// longest result.
template <class Unit>
char* replaced_in_block(UnitView<Unit> text, const BasicPatternMatcher<Unit>& matcher, UnitView<Unit> replacement,
                        std::size_t limit) {
    UnitWriter<Unit> out;
    for_each_replaced_piece<Unit>(text, matcher, replacement, limit, [&](UnitView<Unit> piece) {
        out.put(piece);
        return !out.full();  // nothing more fits
    });
    return out.release();
}

// The same in a heap block sized for the whole result; nullptr when that
// size is beyond memory.
char* replaced_on_heap(std::string_view text, const PatternMatcher& matcher, std::string_view replacement,
                       std::size_t limit) {
    // The first pass only measures. For 'aaa' with 'aa' replaced by 'b' the pieces have 0, 1 and 1
    // bytes, so length ends at 2 and the block gets 3 bytes.
    std::size_t length = 0;
    bool overflow = false;
    for_each_replaced_piece<char>(text, matcher, replacement, limit, [&](std::string_view piece) {
        // Subtracting from the maximum keeps the test itself from wrapping; the 1 held back is the
        // byte for the closing NUL.
        overflow = overflow || piece.size() > SIZE_MAX - 1 - length;
        if (!overflow) length += piece.size();
        return !overflow;
    });
    if (overflow) return nullptr;
    char* block = static_cast<char*>(std::malloc(length + 1));
    if (!block) return nullptr;
    char* end = block;
    // The second pass must get the same arguments as the first: the copy checks no bounds and
    // relies on the measured length.
    for_each_replaced_piece<char>(text, matcher, replacement, limit, [&](std::string_view piece) {
        std::memcpy(end, piece.data(), piece.size());
        end += piece.size();
        return true;
    });
    *end = '\0';
    return block;
}

}  // namespace
}  // namespace velmo

using namespace velmo;

char* intern_replacestring(const char* text, const char* pattern, const char* replacement, const int* all,
                           const int* ignore_case, int form) {
    if (any_null(text, pattern, replacement, all, ignore_case)) return nullptr;
    return heap_guarded([&] {
        // The matcher allocates its folded pattern and border table, so it is built inside the
        // guarded call.
        PatternMatcher matcher(pattern, *ignore_case ? StringUpTab : IdentityTab);
        std::size_t limit = *all ? SIZE_MAX : 1;
        // The empty pattern answers the empty text.
        std::string_view subject(text, matcher.size() ? std::strlen(text) : 0);
        return form ? replaced_in_block<char>(subject, matcher, replacement, limit)
                    : replaced_on_heap(subject, matcher, replacement, limit);
    });
}

char* replacestring(const char* text, const char* pattern, const char* replacement, const int* all,
                    const int* ignore_case) {
    return intern_replacestring(text, pattern, replacement, all, ignore_case, 1);
}

namespace {

template <class Unit>
char* replace_of(const char* text, const char* pattern, const char* replacement) {
    if (any_null(text, pattern, replacement)) return nullptr;
    return heap_guarded([&] {
        // These objects must stay alive until the result is built, because the walk reads the text
        // and the replacement through views.
        const UnitText<Unit> t(text), p(pattern), r(replacement);
        // Every position would match the empty pattern without consuming a
        // unit; the text comes back unchanged instead.
        if (p.view().empty()) return unit_result<Unit>(t.view());
        // No fold table is passed, so case counts here, unlike in replacestring with ignore_case
        // set.
        return replaced_in_block<Unit>(t.view(), BasicPatternMatcher<Unit>(p.view()), r.view(), SIZE_MAX);
    });
}

}  // namespace

char* replace(const char* text, const char* pattern, const char* replacement) {
    return replace_of<char>(text, pattern, replacement);
}
char* u_replace(const char* text, const char* pattern, const char* replacement) {
    return replace_of<char32_t>(text, pattern, replacement);
}

// Provides u_replace_twin, whose address the replace entry below takes, so it has to come before
// the family.
VELMO_UTF8_TWIN(u_replace, .sample = "'Łódź Łódź', 'ódź', 'odz'", .expect = "Łodz Łodz")

VELMO_FAMILY(string_replace, "string", "Replace",
    VELMO_FN(replace, .sample = "'aaa', 'aa', 'b'", .expect = "ba",
             .params = "text, pattern, replacement",
             .doc = "The text with every occurrence of the pattern replaced, left to right without overlapping; replaced text is not searched again. An empty pattern gives the text unchanged. The result is cut at 32765 characters.",
             .search = "replace, REPLACE",
             .utf8 = &u_replace_twin),
    VELMO_FN(replacestring, .sample = "'Abc abc', 'ABC', 'x', 0, 1", .expect = "x abc",
             .params = "text, pattern, replacement, all, ignore_case",
             .doc = "The text with the first occurrence of the pattern replaced, or every one when `all` is not 0; with `ignore_case` not 0 the pattern matches either case of Latin-1 letters (Ä matches ä). An empty pattern gives '' (unlike `vm_replace`). The result is cut at 32765 characters.",
             .search = "replace, REPLACE, case-insensitive"))
