// Replacing the matches of a pattern in a text.
#pragma once

#include "frame/frame.hpp"
#include "string/search.hpp"

#include <cstddef>
#include <string_view>

// The routine behind replacestring and the blob replace: the first match or
// every match (`all` non-zero) replaced, ignoring Latin-1 case when
// `ignore_case` is non-zero. A non-zero `form` returns a result block (cut
// at MAX_TEXT characters); zero returns a malloc'd block the caller frees, large
// enough for the whole result. The empty pattern gives the empty text.
VELMO_EXPORT char* intern_replacestring(const char* text, const char* pattern, const char* replacement,
                                        const int* all, const int* ignore_case, int form);

VELMO_EXPORT char* replace(const char* text, const char* pattern, const char* replacement);
VELMO_EXPORT char* replacestring(const char* text, const char* pattern, const char* replacement, const int* all,
                                 const int* ignore_case);
// The UTF-8 twin of replace.
VELMO_EXPORT char* u_replace(const char* text, const char* pattern, const char* replacement);

namespace velmo {

// Calls sink(piece) for the pieces of the replaced text in order: unmatched
// runs of the text and the replacement for each match, at most `limit`
// matches. A sink answering false ends the walk. Callers give the empty
// pattern its own meaning: here it matches nothing.
template <class Unit, class Sink>
void for_each_replaced_piece(std::basic_string_view<Unit> text, const BasicPatternMatcher<Unit>& matcher,
                             std::basic_string_view<Unit> replacement, std::size_t limit, Sink&& sink) {
    std::size_t done = 0, replaced = 0;
    // An empty pattern would match everywhere without moving on.
    while (matcher.size() > 0 && replaced < limit) {
        std::size_t at = matcher.find(text, done);
        if (at == BasicPatternMatcher<Unit>::npos) break;
        if (!sink(text.substr(done, at - done)) || !sink(replacement)) return;
        done = at + matcher.size();
        ++replaced;
    }
    sink(text.substr(done));
}

}  // namespace velmo
