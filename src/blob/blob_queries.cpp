// Questions about a text blob: its size figures, comparison, search and counts.
#include "blob/blob_queries.hpp"

#include "blob/blob_text.hpp"
#include "registry/registry.hpp"
#include "string/case_tables.hpp"
#include "string/search.hpp"

#include <algorithm>
#include <cstring>

namespace velmo {
namespace {

// Sets `position` to the 0-based start of the first match in the blob text,
// -1 when there is none; false for SQL NULL or when no memory is left.
bool find_in_blob(const blobcallback* blob, const char* pattern, const ByteTable& fold, int& position) {
    // Both null cases are settled before the blob is read. On false, position is left unset, so
    // callers may use it only after true.
    if (!has_blob(blob) || !pattern) return false;
    BlobText text(blob);
    if (!text.ok()) return false;
    std::size_t at = PatternMatcher(pattern, fold).find(text.view());
    // The matcher's npos becomes -1, which lets the 1-based callers add one to either outcome: a
    // match at 6 gives 7, no match gives 0.
    position = at == PatternMatcher::npos ? -1 : static_cast<int>(at);
    return true;
}

// Calls compare(first text, second text) on both blob texts.
template <class Compare>
int* compare_blobs(const blobcallback* first, const blobcallback* second, Compare compare) {
    // One null blob is enough to make the whole comparison null, even when both are null; they do
    // not count as equal.
    if (!has_blob(first) || !has_blob(second)) return nullptr;
    BlobText a(first), b(second);
    if (!a.ok() || !b.ok()) return nullptr;
    // Both texts are passed as C strings, so the comparison ends at a zero byte. They live only
    // until this function returns, and compare must not keep the pointers.
    return result<int>(compare(a.c_str(), b.c_str()));
}

// Runs of bytes other than space, line feed and tab.
int count_words(std::string_view text) {
    // A carriage return is not a separator: it belongs to the word it touches, and standing alone
    // between two line feeds it counts as a word.
    auto separates = [](char c) { return c == ' ' || c == '\n' || c == '\t'; };
    int words = 0;
    bool inside = false;
    for (char c : text) {
        if (separates(c)) inside = false;
        else if (!inside) inside = true, ++words;
    }
    return words;
}

}  // namespace
}  // namespace velmo

using namespace velmo;

// These three read the figures in the blob's record and never its contents, so trailing blanks
// count here: 'abc  ' gives 5, though the text functions drop them.
int* blobsize(BLOBCALLBACK blob) { return has_blob(blob) ? result<int>(blob->blob_total_length) : nullptr; }
int* blobmaxsegmentlength(BLOBCALLBACK blob) { return has_blob(blob) ? result<int>(blob->blob_max_segment) : nullptr; }
int* blobsegmentcount(BLOBCALLBACK blob) { return has_blob(blob) ? result<int>(blob->blob_number_segments) : nullptr; }

// Only equality is reported, not order. Since trailing whitespace is dropped from the text, 'x'
// and 'x ' give 1.
int* blobcompare(BLOBCALLBACK first, BLOBCALLBACK second) {
    return compare_blobs(first, second, [](const char* a, const char* b) { return std::strcmp(a, b) == 0 ? 1 : 0; });
}

int* b_strcmp(BLOBCALLBACK first, BLOBCALLBACK second) {
    // The second text against the first, bytes as unsigned values.
    return compare_blobs(first, second, [](const char* a, const char* b) {
        // The arguments are swapped on purpose: for 'a' and 'b' this compares "b" with "a", which
        // is positive, and the result is 1.
        int c = std::strcmp(b, a);
        // strcmp promises only a sign, not a size, so the value is reduced to exactly -1, 0 or 1.
        return (c > 0) - (c < 0);
    });
}

int* blobsubstr(BLOBCALLBACK blob, const char* pattern) {
    return heap_guarded([&]() -> int* {
        // Left uninitialised, because it is read only when find_in_blob has returned true.
        int at;
        // A missing pattern is an ordinary answer of -1, while a null pointer stands for null
        // input or a text that could not be read.
        return find_in_blob(blob, pattern, IdentityTab, at) ? result(at) : nullptr;
    });
}

// The pattern comes first here, the reverse of blobsubstr.
int* b_strpos(const char* pattern, BLOBCALLBACK blob) {
    return heap_guarded([&]() -> int* {
        int at;
        // Adding one turns the 0-based start into an SQL position and -1 into 0: 'o' in 'Hello
        // World' starts at 4 and gives 5.
        return find_in_blob(blob, pattern, IdentityTab, at) ? result(at + 1) : nullptr;
    });
}

int* b_textpos(const char* pattern, BLOBCALLBACK blob) {
    return heap_guarded([&]() -> int* {
        int at;
        // Differs from b_strpos only in the folding table. The table works byte by byte, so
        // positions still refer to the original text: 'WORLD' in 'Hello World' gives 7.
        return find_in_blob(blob, pattern, StringUpTab, at) ? result(at + 1) : nullptr;
    });
}

int* bloblinecount(BLOBCALLBACK blob) {
    if (!has_blob(blob)) return nullptr;
    BlobText text(blob);
    if (!text.ok()) return nullptr;
    // The view points into text's storage and must not outlive it.
    std::string_view t = text.view();
    auto feeds = static_cast<int>(std::count(t.begin(), t.end(), '\n'));
    // A last line without a line feed still counts: 'a', LF, 'b' has one feed and gives 2. The
    // test for an empty text comes first, as back() on an empty view is undefined, and it makes
    // the count 0.
    return result(feeds + (!t.empty() && t.back() != '\n' ? 1 : 0));
}

int* blobwordcount(BLOBCALLBACK blob) {
    if (!has_blob(blob)) return nullptr;
    BlobText text(blob);
    if (!text.ok()) return nullptr;
    // An empty text has no runs and gives 0, not null.
    return result(count_words(text.view()));
}

// The pieces join by literal concatenation, so the argument must be a string literal that holds an
// SQL expression, with its own quotes.
#define VELMO_SAMPLE_BLOB(text) "CAST(" text " AS BLOB SUB_TYPE TEXT)"
VELMO_FAMILY(blob_queries, "blob", "Blob sizes, comparison, search and counts",
    VELMO_FN(blobsize, .sample = VELMO_SAMPLE_BLOB("'abc  '"), .expect = "5", .params = "blob",
             .doc = "The blob's length in bytes as the engine reports it.",
             .search = "blob length, OCTET_LENGTH"),
    VELMO_FN(blobmaxsegmentlength, .sample = VELMO_SAMPLE_BLOB("'velmo text'"), .expect = "10", .params = "blob",
             .doc = "The length of the blob's longest segment as the engine reports it."),
    VELMO_FN(blobsegmentcount, .sample = VELMO_SAMPLE_BLOB("'velmo text'"), .expect = "1", .params = "blob",
             .doc = "The number of the blob's segments as the engine reports it."),
    VELMO_FN(blobcompare, .sample = VELMO_SAMPLE_BLOB("'x'") ", " VELMO_SAMPLE_BLOB("'x '"), .expect = "1",
             .params = "first, second",
             .doc = "1 when both blob texts (up to a zero byte, without trailing whitespace) are equal byte for byte, else 0.",
             .search = "compare blobs"),
    VELMO_FN(b_strcmp, .sample = VELMO_SAMPLE_BLOB("'a'") ", " VELMO_SAMPLE_BLOB("'b'"), .expect = "1",
             .params = "first, second",
             .doc = "The second blob text compared with the first, bytes as unsigned values: -1 when the second sorts first, 0 when equal, 1 otherwise (the reverse order of r_strcmp).",
             .search = "compare blobs"),
    VELMO_FN(blobsubstr, .sample = VELMO_SAMPLE_BLOB("'Hello World'") ", 'o'", .expect = "4",
             .params = "blob, pattern",
             .doc = "The 0-based byte position of the pattern's first match in the blob text, -1 when there is none; the empty pattern is found at 0.",
             .search = "find in blob"),
    VELMO_FN(b_strpos, .sample = "'o', " VELMO_SAMPLE_BLOB("'Hello World'"), .expect = "5",
             .params = "pattern, blob",
             .doc = "The 1-based byte position of the pattern's first match in the blob text, 0 when there is none.",
             .search = "find in blob"),
    VELMO_FN(b_textpos, .sample = "'WORLD', " VELMO_SAMPLE_BLOB("'Hello World'"), .expect = "7",
             .params = "pattern, blob",
             .doc = "b_strpos ignoring Latin-1 case (the vm_upper table).",
             .charset_note = "Case folds over Latin-1 bytes: in UTF8 and WIN1251 databases count on A to Z only.",
             .search = "find in blob, case-insensitive"),
    VELMO_FN(bloblinecount, .sample = VELMO_SAMPLE_BLOB("'a' || ASCII_CHAR(10) || 'b'"), .expect = "2", .params = "blob",
             .doc = "The number of lines of the blob text as a reader sees them: the text up to its first zero byte with trailing whitespace (blank lines too) removed, then its line feeds plus one; 0 when nothing is left. A text ending in a line feed is not one line longer ('a', LF, 'b', LF gives 2).",
             .search = "count lines"),
    VELMO_FN(blobwordcount, .sample = VELMO_SAMPLE_BLOB("'a b  c'"), .expect = "3", .params = "blob",
             .doc = "The number of runs of bytes other than space, line feed and tab in the blob text.",
             .search = "count words"))
#undef VELMO_SAMPLE_BLOB
