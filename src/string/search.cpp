/*
 * Finds, counts and compares texts. The matcher folds the pattern and builds its border table
 * once; find then passes over a text without stepping back, so one matcher serves repeated
 * searches from advancing offsets. The position functions all go through first_match and differ
 * only in argument order, unit type and how they report a miss: as -1, as null, or as 0 after the
 * shift to 1-based positions. The equality and ordering functions leave the matcher aside and
 * compare raw bytes up to the NUL.
 */
#include "string/search.hpp"

#include "frame/text_units.hpp"
#include "registry/registry.hpp"

#include <cstring>

namespace velmo {

// Builds the border table by matching the pattern against itself. For 'aabaac' it becomes 0, 1, 0,
// 1, 2, 0: when a search has matched 'aabaa' and then misses the 'c', it goes on with the last two
// units still counted as matched. The pattern is copied, so the caller's text may go away
// afterwards; the fold table is kept by reference and must outlive the matcher.
template <class Unit>
BasicPatternMatcher<Unit>::BasicPatternMatcher(View pattern, const ByteTable& fold)
    : fold_(fold), pattern_(pattern), border_(pattern.size(), 0) {
    // Folding has to come before the table is built, because the borders must hold for the folded
    // units that find compares.
    for (Unit& c : pattern_) c = folded(c);
    // Starts at 1 because a single unit has no proper border, so border_[0] keeps its 0; for
    // patterns of fewer than two units the loop does not run.
    for (std::size_t i = 1, k = 0; i < pattern_.size(); ++i) {
        while (k > 0 && pattern_[i] != pattern_[k]) k = border_[k - 1];
        if (pattern_[i] == pattern_[k]) ++k;
        border_[i] = k;
    }
}

// Here k is the number of pattern units matched just before text[i]. On a mismatch only k falls
// back, while i moves forward. For 'aab' in 'aaab', the third 'a' misses the 'b', k drops from 2
// to 1 and rises to 2 again, and the final 'b' completes the match with i at 3, giving 3 + 1 - 3 =
// 1.
template <class Unit>
std::size_t BasicPatternMatcher<Unit>::find(View text, std::size_t from) const {
    const std::size_t m = pattern_.size();
    // An offset equal to the length is allowed: the empty pattern matches there, and any other
    // pattern falls through to npos.
    if (from > text.size()) return npos;
    // The loop could not report an empty pattern, since k is raised before it is compared with m.
    if (m == 0) return from;
    for (std::size_t i = from, k = 0; i < text.size(); ++i) {
        const Unit c = folded(text[i]);
        while (k > 0 && c != pattern_[k]) k = border_[k - 1];
        // Returning as soon as k reaches m also keeps k below m at the top of the loop, so
        // pattern_[k] stays within the pattern.
        if (c == pattern_[k] && ++k == m) return i + 1 - m;
    }
    return npos;
}

// The member bodies are defined in this file, so these instantiations back the extern template
// declarations in the header. Another unit type needs a line in both places.
template class BasicPatternMatcher<char>;
template class BasicPatternMatcher<char32_t>;

int strincomp(const char* a, const char* b, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        // The cast keeps bytes above 0x7F from becoming negative indexes where char is signed.
        int x = StringUpTab[static_cast<unsigned char>(a[i])];
        int y = StringUpTab[static_cast<unsigned char>(b[i])];
        if (x != y) return x - y;
        if (x == 0) return -1;  // a has ended (and so has b)
    }
    return 0;
}

template <class Unit>
std::size_t count_matches(std::basic_string_view<Unit> text, std::basic_string_view<Unit> pattern) {
    // An empty pattern matches without consuming anything, so the loop below would find it at the
    // same offset forever.
    if (pattern.empty()) return 0;
    BasicPatternMatcher<Unit> matcher(pattern);
    std::size_t count = 0;
    // Resuming behind the whole match is what rules out overlaps: 'aa' in 'aaaa' is found at 0 and
    // 2, and the search from 4 gives npos, so the count is 2.
    for (std::size_t at = matcher.find(text); at != PatternMatcher::npos; at = matcher.find(text, at + pattern.size()))
        ++count;
    return count;
}
template std::size_t count_matches<char>(std::string_view, std::string_view);
template std::size_t count_matches<char32_t>(std::u32string_view, std::u32string_view);

namespace {

// 0-based start of the first match, or -1.
template <class Unit>
int first_match(const char* text, const char* pattern) {
    const UnitText<Unit> t(text), p(pattern);
    std::size_t at = BasicPatternMatcher<Unit>(p.view()).find(t.view());
    // The miss is sorted out before the cast, because npos does not fit an int.
    return at == BasicPatternMatcher<Unit>::npos ? -1 : static_cast<int>(at);
}

// Position 0 is a real match at the front; only a negative value stands for a miss.
int* position_or_null(int position) { return position < 0 ? nullptr : result(position); }

template <class Unit>
int* substr_of(const char* text, const char* pattern) {
    if (any_null(text, pattern)) return nullptr;
    return heap_guarded([&] { return result(first_match<Unit>(text, pattern)); });
}

template <class Unit>
int* substrnull_of(const char* text, const char* pattern) {
    if (any_null(text, pattern)) return nullptr;
    return heap_guarded([&] { return position_or_null(first_match<Unit>(text, pattern)); });
}

// Adding 1 does two jobs: it makes the position 1-based and turns the -1 of a miss into 0.
template <class Unit>
int* strpos_of(const char* pattern, const char* text) {
    if (any_null(text, pattern)) return nullptr;
    return heap_guarded([&] { return result(first_match<Unit>(text, pattern) + 1); });
}

template <class Unit>
int* count_or_null(const char* text, const char* pattern) {
    // The null test has to come first, as the others read a byte of each text. Empty input gives
    // null, whereas a pattern that simply does not occur gives 0.
    if (any_null(text, pattern) || !*text || !*pattern) return nullptr;
    return heap_guarded([&] {
        const UnitText<Unit> t(text), p(pattern);
        return result(static_cast<int>(count_matches<Unit>(t.view(), p.view())));
    });
}

int sign_of_order(const char* a, const char* b) {
    int c = std::strcmp(a, b);  // compares the bytes as unsigned values
    // The standard fixes only the sign of strcmp's result, so it is reduced here to exactly -1, 0
    // or 1.
    return (c > 0) - (c < 0);
}

}  // namespace
}  // namespace velmo

using namespace velmo;

int* substr(const char* text, const char* pattern) { return substr_of<char>(text, pattern); }
int* u_substr(const char* text, const char* pattern) { return substr_of<char32_t>(text, pattern); }
int* substrnull(const char* text, const char* pattern) { return substrnull_of<char>(text, pattern); }
int* u_substrnull(const char* text, const char* pattern) { return substrnull_of<char32_t>(text, pattern); }

// The strsub group takes the pattern first and swaps the arguments for the shared helper. All
// parameters have the same type, so the compiler would not notice a mix-up.
int* strsub(const char* pattern, const char* text) { return substr_of<char>(text, pattern); }
int* u_strsub(const char* pattern, const char* text) { return substr_of<char32_t>(text, pattern); }
int* strsubnull(const char* pattern, const char* text) { return substrnull_of<char>(text, pattern); }
int* u_strsubnull(const char* pattern, const char* text) { return substrnull_of<char32_t>(text, pattern); }

int* strpos(const char* pattern, const char* text) { return strpos_of<char>(pattern, text); }
int* u_strpos(const char* pattern, const char* text) { return strpos_of<char32_t>(pattern, text); }

int* stringcount(const char* text, const char* pattern) { return count_or_null<char>(text, pattern); }
int* u_stringcount(const char* text, const char* pattern) { return count_or_null<char32_t>(text, pattern); }
int* r_stringcount(const char* pattern, const char* text) { return count_or_null<char>(text, pattern); }

// The twins count characters: 'ź' is at 3 in 'Łódź', though five UTF-8 bytes precede it. They
// stand before the family because its entries take their addresses.
VELMO_UTF8_TWIN(u_substr, .sample = "'Łódź', 'ź'", .expect = "3")
VELMO_UTF8_TWIN(u_substrnull, .sample = "'Straße Привет', 'П'", .expect = "7")
VELMO_UTF8_TWIN(u_strsub, .sample = "'z', 'Łódź'", .expect = "-1")
VELMO_UTF8_TWIN(u_strsubnull, .sample = "'dź', 'Łódź'", .expect = "2")
VELMO_UTF8_TWIN(u_strpos, .sample = "'ź', 'Łódź'", .expect = "4")
VELMO_UTF8_TWIN(u_stringcount, .sample = "'ééé', 'éé'", .expect = "1")

int* equalstring(const char* a, const char* b) {
    if (any_null(a, b)) return nullptr;
    // The explicit int matters: the comparison yields a bool, and the function returns a pointer
    // to int.
    return result<int>(std::strcmp(a, b) == 0);
}

int* r_strcmp(const char* a, const char* b) {
    if (any_null(a, b)) return nullptr;
    return result(sign_of_order(a, b));
}

VELMO_FAMILY(string_search, "string", "Search, count and comparison",
    VELMO_FN(substr, .sample = "'hello', 'l'", .expect = "2",
             .params = "text, pattern",
             .doc = "The 0-based position of the pattern's first occurrence in the text, or -1 when there is none; the empty pattern is found at 0. Note the order: `strsub` and `strpos` take the pattern first.",
             .search = "find, position, POSITION",
             .utf8 = &u_substr_twin),
    VELMO_FN(substrnull, .sample = "'hello', 'lo'", .expect = "3",
             .params = "text, pattern",
             .doc = "As `substr`, the 0-based position of the first occurrence, but NULL when there is none.",
             .search = "find, position",
             .utf8 = &u_substrnull_twin),
    VELMO_FN(strsub, .sample = "'z', 'hello'", .expect = "-1",
             .params = "pattern, text",
             .doc = "`substr` with the pattern first: the 0-based position of its first occurrence, or -1.",
             .search = "find, position",
             .utf8 = &u_strsub_twin),
    VELMO_FN(strsubnull, .sample = "'ll', 'hello'", .expect = "2",
             .params = "pattern, text",
             .doc = "`substrnull` with the pattern first: the 0-based position of its first occurrence, or NULL.",
             .search = "find, position",
             .utf8 = &u_strsubnull_twin),
    VELMO_FN(strpos, .sample = "'l', 'hello'", .expect = "3",
             .params = "pattern, text",
             .doc = "The 1-based position of the pattern's first occurrence in the text, or 0 when there is none; the empty pattern gives 1.",
             .search = "find, position, POSITION",
             .utf8 = &u_strpos_twin),
    VELMO_FN(stringcount, .sample = "'aaaa', 'aa'", .expect = "2",
             .params = "text, pattern",
             .doc = "How many times the pattern occurs in the text without overlapping ('aa' twice in 'aaaa'). An empty text or pattern gives NULL. `r_stringcount` takes the pattern first.",
             .search = "count occurrences",
             .utf8 = &u_stringcount_twin),
    VELMO_FN(r_stringcount, .sample = "'ab', 'abcabab'", .expect = "3",
             .params = "pattern, text",
             .doc = "`stringcount` with the pattern first.",
             .search = "count occurrences"),
    VELMO_FN(equalstring, .sample = "'a', 'A'", .expect = "0",
             .params = "first, second",
             .doc = "1 when the two texts are equal byte for byte (case counts), else 0.",
             .search = "compare text"),
    VELMO_FN(r_strcmp, .sample = "_ISO8859_1 x'E9', 'z'", .expect = "1",
             .params = "first, second",
             .doc = "-1, 0 or 1 as the first text sorts before, equal to or after the second, bytes compared as unsigned values (é after z); a text sorts before a longer one that begins with it.",
             .search = "compare text"))
