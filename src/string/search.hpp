// Finding a pattern in a text: positions, counts, equality and ordering, and
// the matcher that search, count and replace share.
#pragma once

#include "frame/frame.hpp"
#include "string/case_tables.hpp"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace velmo {

// Finds a fixed pattern in texts of bytes or code points. Bytes are
// compared after folding both sides through one table (IdentityTab: byte for
// byte; StringUpTab: ignoring Latin-1 case); code points as they are.
// Knuth-Morris-Pratt, so a search costs time linear in the text and pattern,
// whatever their content.
template <class Unit>
class BasicPatternMatcher {
public:
    using View = std::basic_string_view<Unit>;
    static constexpr std::size_t npos = View::npos;

    explicit BasicPatternMatcher(View pattern, const ByteTable& fold = IdentityTab);

    std::size_t size() const { return pattern_.size(); }
    // Start of the first match that begins at or after `from`, or npos.
    // The empty pattern matches at `from` itself.
    std::size_t find(View text, std::size_t from = 0) const;

private:
    Unit folded(Unit c) const {
        if constexpr (sizeof(Unit) == 1) return static_cast<Unit>(fold_[static_cast<unsigned char>(c)]);
        else return c;
    }
    const ByteTable& fold_;
    std::basic_string<Unit> pattern_;   // folded
    std::vector<std::size_t> border_;   // border_[i]: longest proper border of pattern_[0..i]
};
using PatternMatcher = BasicPatternMatcher<char>;
extern template class BasicPatternMatcher<char>;
extern template class BasicPatternMatcher<char32_t>;

// Compares the first n bytes of a and b, both folded through StringUpTab;
// zero when all n agree, non-zero at the first that differs or where a ends.
int strincomp(const char* a, const char* b, std::size_t n);

// Non-overlapping matches, searched left to right.
template <class Unit>
std::size_t count_matches(std::basic_string_view<Unit> text, std::basic_string_view<Unit> pattern);
inline std::size_t count_matches(std::string_view text, std::string_view pattern) {
    return count_matches<char>(text, pattern);
}

}  // namespace velmo

VELMO_EXPORT int* substr(const char* text, const char* pattern);
VELMO_EXPORT int* substrnull(const char* text, const char* pattern);
VELMO_EXPORT int* strsub(const char* pattern, const char* text);
VELMO_EXPORT int* strsubnull(const char* pattern, const char* text);
VELMO_EXPORT int* strpos(const char* pattern, const char* text);
VELMO_EXPORT int* stringcount(const char* text, const char* pattern);
VELMO_EXPORT int* r_stringcount(const char* pattern, const char* text);
VELMO_EXPORT int* equalstring(const char* a, const char* b);
VELMO_EXPORT int* r_strcmp(const char* a, const char* b);

// The UTF-8 twins: positions and counts in characters.
VELMO_EXPORT int* u_substr(const char* text, const char* pattern);
VELMO_EXPORT int* u_substrnull(const char* text, const char* pattern);
VELMO_EXPORT int* u_strsub(const char* pattern, const char* text);
VELMO_EXPORT int* u_strsubnull(const char* pattern, const char* text);
VELMO_EXPORT int* u_strpos(const char* pattern, const char* text);
VELMO_EXPORT int* u_stringcount(const char* text, const char* pattern);
