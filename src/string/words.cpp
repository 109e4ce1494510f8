/*
 * Finds, counts and cuts out words, and picks one item from a quoted list. Most cutting rests on
 * run(), which measures a stretch of units with a common property: callers add its result to an
 * index, alternating between separators and word units, and take the final run as the answer. The
 * counting functions instead walk the text once and count the places where a word begins.
 * Functions with a UTF-8 twin share a template over the unit type, so bytes and characters follow
 * the same steps. Null arguments are tested before anything is read, and no state is kept between
 * calls.
 */
#include "string/words.hpp"

#include "frame/text_units.hpp"
#include "registry/registry.hpp"
#include "string/case_tables.hpp"
#include "string/characters.hpp"
#include "string/search.hpp"

#include <bitset>
#include <string>
#include <string_view>

namespace velmo {
namespace {

using Text = std::string_view;

// Length of the run at `from` of units for which in_run is true.
template <class View, class Pred>
std::size_t run(View t, std::size_t from, Pred in_run) {
    // A `from` at the end of the text gives 0, so callers may ask for a run there without testing
    // first.
    std::size_t i = from;
    while (i < t.size() && in_run(t[i])) ++i;
    // The result is a length, not a position; callers add it to their index, which therefore never
    // passes the end of the text.
    return i - from;
}

// Space words are separated by the space byte alone.
bool is_blank(char c) { return c == ' '; }
bool not_blank(char c) { return c != ' '; }

// Start of the next word at or after `start`: an alphanumeric byte, or an
// apostrophe past the start that follows a non-whitespace byte. -1 if none.
int next_word_start(Text t, int start) {
    // A start beyond the end needs no test of its own: the loop does not run and the result is -1.
    std::size_t i = start < 0 ? 0 : static_cast<std::size_t>(start);
    // `first` remembers where the search began. It keeps an apostrophe at the start itself from
    // counting and also keeps t[i - 1] from being read at index 0.
    for (std::size_t first = i; i < t.size(); ++i) {
        if (is_alphanumeric(t[i])) return static_cast<int>(i);
        // For the text --'a from 0, the two hyphens are passed over and the apostrophe at 2
        // follows a non-whitespace byte, so the answer is 2 and not 3, where the letter stands.
        if (i > first && t[i] == '\'' && !is_whitespace(t[i - 1])) return static_cast<int>(i);
    }
    return -1;
}

// The n-th (1-based) field: the pieces between delimiter units, empty ones
// included. Empty when there is no such piece.
template <class Unit>
UnitView<Unit> nth_field(UnitView<Unit> t, int n, const UnitSet<Unit>& delim) {
    // For field 4 of 'α·β··γ' cut at '·', `begin` goes 0, 2, 4, 5: the empty third field at 4 has
    // a run of 0 and costs just its delimiter, and the field from 5 is 'γ'.
    std::size_t begin = 0;
    for (int k = 1; k < n; ++k) {
        begin += run(t, begin, [&](Unit c) { return !delim(c); });
        // No delimiter closed field k, so field n does not exist. This must come before the step
        // over the delimiter, which would otherwise put `begin` past the end, where substr()
        // throws. A text ending in a delimiter does get through: 'a,' has an empty field 2.
        if (begin >= t.size()) return t.substr(t.size());
        ++begin;  // past the delimiter closing field k
    }
    return t.substr(begin, run(t, begin, [&](Unit c) { return !delim(c); }));
}

// The n-th (1-based) word: runs of delimiter units, leading ones too,
// separate words. Empty when there is no such word.
template <class Unit>
UnitView<Unit> nth_word(UnitView<Unit> t, int n, const UnitSet<Unit>& delim) {
    // For word 2 of ',,a,,b' cut at ',', the leading run puts i at 2, the loop moves it over 'a'
    // to 3 and over ',,' to 5, and the run from there is 'b'.
    std::size_t i = run(t, 0, delim);
    // The size test ends the loop with the text, so a huge n costs no more than one pass and gives
    // the empty view at the end.
    for (int k = 1; k < n && i < t.size(); ++k) {
        i += run(t, i, [&](Unit c) { return !delim(c); });
        i += run(t, i, delim);
    }
    return t.substr(i, run(t, i, [&](Unit c) { return !delim(c); }));
}

template <class Unit>
int* wordcount_of(const char* text) {
    if (any_null(text)) return nullptr;
    return heap_guarded([&] {
        const UnitText<Unit> t(text);
        int count = 0;
        bool in_word = false;
        for (Unit c : t.view()) {
            bool word_unit = !is_whitespace(c);
            // Adds 1 only on the step from whitespace into a word, so neither the length of a word
            // nor that of a gap matters.
            count += word_unit && !in_word;
            in_word = word_unit;
        }
        return result(count);
    });
}

template <class Unit>
char* wordnum_of(const char* text, const int* n, const char* delimiters, const int* fields) {
    if (any_null(text, n, delimiters, fields)) return nullptr;
    // Word and field numbers start at 1; without this, 0 and negative numbers would skip both
    // loops and give the first piece.
    if (*n < 1) return unit_result<Unit>({});
    return heap_guarded([&] {
        // Both decoded texts live until the result has been built, since the piece found is a view
        // into `t`.
        const UnitText<Unit> t(text), d(delimiters);
        const UnitSet<Unit> delim(d.view());
        return unit_result<Unit>(*fields ? nth_field<Unit>(t.view(), *n, delim) : nth_word<Unit>(t.view(), *n, delim));
    });
}

}  // namespace
}  // namespace velmo

using namespace velmo;

char* findword(const char* text, const int* position) {
    if (any_null(text, position)) return nullptr;
    Text t(text);
    // A position equal to the length is already outside, so the empty text gives NULL for every
    // position.
    if (*position < 0 || static_cast<std::size_t>(*position) >= t.size()) return nullptr;
    // In 'alpha beta', position 5 is the space, so the word begins at 6. A position inside a word
    // gives its rest: 2 gives 'pha'.
    std::size_t begin = static_cast<std::size_t>(*position) + run(t, static_cast<std::size_t>(*position), is_blank);
    return text_result(t.substr(begin, run(t, begin, not_blank)));
}

char* findnthword(const char* text, const int* n) {
    if (any_null(text, n)) return nullptr;
    Text t(text);
    std::size_t i = 0;
    // A negative n skips this block and leaves i at 0. For ' one  two three' and n = 1, the
    // leading space puts i at 1, then 'one' and the two spaces move it to 6, where 'two' begins.
    if (*n >= 0) {
        i = run(t, 0, is_blank);
        for (int k = 0; k < *n && i < t.size(); ++k) {
            i += run(t, i, not_blank);
            i += run(t, i, is_blank);
        }
    }
    std::size_t length = run(t, i, not_blank);
    if (length == 0) return nullptr;  // the text ended first, or starts with a space
    return text_result(t.substr(i, length));
}

int* findwordindex(const char* text, const int* start) {
    if (any_null(text, start)) return nullptr;
    return result(next_word_start(text, *start));
}

int* findwordindexnull(const char* text, const int* start) {
    if (any_null(text, start)) return nullptr;
    // -1 is the only negative value next_word_start() gives, since a negative start is raised to 0
    // there.
    int at = next_word_start(text, *start);
    return at < 0 ? nullptr : result(at);
}

int* wordcount(const char* text) { return wordcount_of<char>(text); }
int* u_wordcount(const char* text) { return wordcount_of<char32_t>(text); }

// Counts pieces by the same rules as wordnum() cuts them, so a count of c here means that
// wordnum() finds the numbers 1 to c; the two have to change together.
int* r_wordcount(const char* text, const char* delimiters, const int* fields) {
    if (any_null(text, delimiters, fields)) return nullptr;
    const UnitSet<char> delim(delimiters);
    int count = 0;
    if (*fields) {
        // Starts at 1 because d delimiters make d + 1 fields: 'a,,b' has 3, the middle one empty.
        // Counted as words below, the same text has 2.
        count = 1;
        for (const char* p = text; *p; ++p) count += delim(*p);
    } else {
        bool in_word = false;
        for (const char* p = text; *p; ++p) {
            bool word_byte = !delim(*p);
            count += word_byte && !in_word;
            in_word = word_byte;
        }
    }
    return result(count);
}

char* wordnum(const char* text, const int* n, const char* delimiters, const int* fields) {
    return wordnum_of<char>(text, n, delimiters, fields);
}
char* u_wordnum(const char* text, const int* n, const char* delimiters, const int* fields) {
    return wordnum_of<char32_t>(text, n, delimiters, fields);
}

char* stringlistitem(const char* list, const char* name) {
    if (any_null(list, name)) return nullptr;
    // The return type is spelled out because the lambda returns both nullptr and a char*, from
    // which none can be deduced.
    return heap_guarded([&]() -> char* {
        // The quotation mark and the '=' belong to the key, so that the name y matches neither an
        // item xy=1 nor one called yz.
        std::string key = "\"" + std::string(name) + "=";
        Text t(list);
        std::size_t at = PatternMatcher(key).find(t);
        if (at == PatternMatcher::npos) return nullptr;
        // Steps over the opening quotation mark; otherwise the search for the closing one would
        // stop at once and the item would be empty.
        Text item = t.substr(at + 1);
        // Without a closing mark find() gives npos, and substr() then takes everything to the end
        // of the list.
        return text_result(item.substr(0, item.find('"')));
    });
}

VELMO_UTF8_TWIN(u_wordcount, .sample = "' Łódź  Straße' || ASCII_CHAR(9) || 'Привет '", .expect = "3")
VELMO_UTF8_TWIN(u_wordnum, .sample = "'α·β··γ', 4, '·', 1", .expect = "γ")

VELMO_FAMILY(string_words, "string", "Words and list items",
    VELMO_FN(findword, .sample = "'alpha beta', 5", .expect = "beta",
             .params = "text, position",
             .doc = "The word at or after the 0-based position, words being separated by spaces only (tabs and line ends belong to words): leading spaces are skipped, and the word runs to the next space. Only spaces after the position give ''; a position outside the text gives NULL.",
             .search = "word"),
    VELMO_FN(findnthword, .sample = "' one  two three', 1", .expect = "two",
             .params = "text, n",
             .doc = "Word number n, counted from 0, of the words separated by spaces only. No such word gives NULL. A negative n takes the bytes before the first space at the very start, or NULL when the text starts with a space.",
             .search = "word, nth word"),
    VELMO_FN(findwordindex, .sample = "'--''a', 0", .expect = "2",
             .params = "text, start",
             .doc = "The 0-based position at or after `start` where the next word begins: a letter or digit, or an apostrophe after the start that follows a non-whitespace byte. None gives -1; a negative start counts as 0.",
             .search = "word, position"),
    VELMO_FN(findwordindexnull, .sample = "'  x', 0", .expect = "2",
             .params = "text, start",
             .doc = "As `findwordindex`, but NULL where that gives -1."),
    VELMO_FN(wordcount, .sample = "' a' || ASCII_CHAR(9) || 'b' || ASCII_CHAR(10) || 'c '", .expect = "3",
             .params = "text",
             .doc = "The number of words, words being runs of bytes that are not whitespace; '' and whitespace only give 0.",
             .search = "count words",
             .utf8 = &u_wordcount_twin),
    VELMO_FN(r_wordcount, .sample = "'a,,b', ',', 1", .expect = "3",
             .params = "text, delimiters, fields",
             .doc = "With `fields` not 0, the number of fields the delimiter bytes cut the text into, empty ones included (1 + the number of delimiters; '' has 1). With `fields` 0, the number of words, runs of bytes without delimiters ('' has 0). An empty delimiter text makes the whole text one field and one word.",
             .search = "count words"),
    VELMO_FN(wordnum, .sample = "',,a,,b', 2, ',', 0", .expect = "b",
             .params = "text, n, delimiters, fields",
             .doc = "Field or word number n, counted from 1, as `r_wordcount` counts them: with `fields` not 0 the pieces between delimiter bytes (possibly empty), with `fields` 0 the runs without delimiters. An n below 1 or beyond the last gives ''.",
             .search = "word, nth word, split, field, delimiter",
             .utf8 = &u_wordnum_twin),
    VELMO_FN(stringlistitem, .sample = "'\"x=1\",\"y=22\"', 'y'", .expect = "y=22",
             .params = "list, name",
             .doc = "The item name=value from a list of items each enclosed in double quotation marks ('\"x=1\",\"y=22\"'), from the name up to the next quotation mark or the end of the list. A name without an item gives NULL.",
             .search = "list item, name=value"))
