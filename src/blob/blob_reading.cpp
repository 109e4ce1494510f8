// Reading a text blob: the whole text, a window of it, one line, a quoted cell.
#include "blob/blob_text.hpp"

#include "registry/registry.hpp"
#include "string/characters.hpp"
#include "string/spreadsheet.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace velmo {
namespace {

// Just past the last non-whitespace byte of `bytes`, which start at blob
// position `offset`; `previous` when they are all whitespace.
std::size_t end_of_kept(const char* bytes, std::size_t size, std::size_t offset, std::size_t previous) {
    for (std::size_t i = size; i > 0; --i)
        if (!is_whitespace(bytes[i - 1])) return offset + i;
    return previous;
}

// Reads the bytes [start, start + count) of the blob into `block`, which has
// room for count + 1 bytes and at least RESULT_BLOCK_SIZE when start > 0, and
// terminates them. The text ends at a zero byte and where the blob's
// trailing whitespace begins, when that lies inside the window; a window
// wholly inside the trailing whitespace keeps it. Returns the text length.
std::size_t read_window(const blobcallback* blob, std::size_t start, std::size_t count, char* block) {
    BlobReader reader(blob);
    std::size_t position = 0, kept_end = 0;
    // Bytes before the window pass through the block itself.
    while (position < start && !reader.done()) {
        std::size_t got = reader.read_some(block, std::min<std::size_t>(start - position, RESULT_BLOCK_SIZE));
        kept_end = end_of_kept(block, got, position, kept_end);
        position += got;
    }
    std::size_t got = 0;
    if (position == start) {
        got = reader.read(block, count);
        kept_end = end_of_kept(block, got, start, kept_end);
        // Whitespace at the window's end is trailing only if nothing but
        // whitespace follows; reading stops at the first byte that is not.
        char rest[4096];
        while (kept_end < start + got && kept_end >= start && !reader.done()) {
            std::size_t more = reader.read_some(rest, sizeof rest);
            if (end_of_kept(rest, more, 0, 0) != 0) kept_end = SIZE_MAX;
        }
    }
    std::size_t length = got;
    if (kept_end >= start && kept_end < start + got) length = kept_end - start;
    length = strnlen(block, length);
    block[length] = '\0';
    return length;
}

// The whole text in a heap block of the declared length + 1.
char* read_working_text(const blobcallback* blob) {
    std::size_t total = declared_length(blob);
    char* text = static_cast<char*>(std::malloc(total + 1));
    if (!text) return nullptr;
    BlobReader reader(blob);
    std::size_t length = reader.read(text, total);
    while (length > 0 && is_whitespace(text[length - 1])) --length;
    text[length] = '\0';
    return text;
}

// blobmid on 64-bit figures: the window clamped into the blob as the record
// declares it, its text cut at MAX_TEXT.
char* blob_window(const blobcallback* blob, std::int64_t start, std::int64_t count) {
    const auto total = static_cast<std::int64_t>(declared_length(blob));
    start = std::clamp<std::int64_t>(start, 0, total);
    count = std::clamp<std::int64_t>(count, 0, total - start);
    count = std::min<std::int64_t>(count, static_cast<std::int64_t>(MAX_TEXT));
    char* block = static_cast<char*>(new_block());
    if (!block) return nullptr;
    read_window(blob, static_cast<std::size_t>(start), static_cast<std::size_t>(count), block);
    return block;
}

// Line `line` (1-based, ≤ 1 the first) without its line feed and a carriage
// return before it; empty past the last line.
std::string_view line_of(std::string_view text, std::int64_t line) {
    for (std::int64_t n = 1; n < line; ++n) {
        std::size_t feed = text.find('\n');
        if (feed == std::string_view::npos) return {};
        text.remove_prefix(feed + 1);
    }
    std::size_t feed = text.find('\n');
    if (feed == std::string_view::npos) return text;
    text = text.substr(0, feed);
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    return text;
}

}  // namespace
}  // namespace velmo

using namespace velmo;

char* intern_blobaspchar(BLOBCALLBACK blob, int form) {
    if (!form) return read_working_text(blob);
    return blob_window(blob, 0, static_cast<std::int64_t>(MAX_TEXT));
}

char* blobaspchar(BLOBCALLBACK blob) {
    if (!has_blob(blob)) return nullptr;
    return intern_blobaspchar(blob, 1);
}

char* blobmid(BLOBCALLBACK blob, const int* start, const int* count) {
    if (!has_blob(blob) || any_null(start, count)) return nullptr;
    return blob_window(blob, *start, *count);
}

char* r_blobmid(BLOBCALLBACK blob, const int* start, const int* count) {
    if (!has_blob(blob) || any_null(start, count)) return nullptr;
    return blob_window(blob, *start >= 1 ? std::int64_t{*start} - 1 : 0, *count);
}

char* blobleft(BLOBCALLBACK blob, const int* n) {
    if (!has_blob(blob) || any_null(n)) return nullptr;
    return blob_window(blob, 0, *n);
}

char* blobright(BLOBCALLBACK blob, const int* n) {
    if (!has_blob(blob) || any_null(n)) return nullptr;
    // Counted back from the end of the blob as stored, trailing whitespace
    // included.
    return blob_window(blob, static_cast<std::int64_t>(declared_length(blob)) - *n, *n);
}

char* blobline(BLOBCALLBACK blob, const int* line) {
    if (!has_blob(blob) || any_null(line)) return nullptr;
    BlobText text(blob);
    if (!text.ok()) return nullptr;
    return text_result(line_of(text.view(), *line));
}

char* excelblob(BLOBCALLBACK blob) {
    if (!has_blob(blob)) return nullptr;
    BlobText text(blob);
    if (!text.ok()) return nullptr;
    return intern_excelstring(text.c_str(), 1);
}

VELMO_FAMILY(blob_reading, "blob", "Blob text, windows and lines",
    VELMO_FN(blobaspchar, .sample = "CAST('velmo text  ' AS BLOB SUB_TYPE TEXT)", .expect = "velmo text",
             .params = "blob",
             .doc = "The blob's bytes up to the first zero byte, trailing whitespace removed; cut at 32765 bytes.",
             .search = "blob to text"),
    VELMO_FN(blobmid, .sample = "CAST('Hello World' AS BLOB SUB_TYPE TEXT), 6, 5", .expect = "World",
             .params = "blob, start, count",
             .doc = "count bytes from the 0-based byte position start of the blob as stored, clamped into it (a negative start counts as 0); the text ends at a zero byte and where the blob's trailing whitespace begins, and is cut at 32765 bytes.",
             .search = "blob substring"),
    VELMO_FN(r_blobmid, .sample = "CAST('Hello World' AS BLOB SUB_TYPE TEXT), 11, 1", .expect = "d",
             .params = "blob, start, count",
             .doc = "blobmid with a 1-based start; a start of 0 or less is the first byte."),
    VELMO_FN(blobleft, .sample = "CAST('Hello World' AS BLOB SUB_TYPE TEXT), 5", .expect = "Hello",
             .params = "blob, n",
             .doc = "The first n bytes, as blobmid(blob, 0, n).",
             .search = "blob substring"),
    VELMO_FN(blobright, .sample = "CAST('Hello World' AS BLOB SUB_TYPE TEXT), 5", .expect = "World",
             .params = "blob, n",
             .doc = "The last n bytes of the blob as stored, trailing whitespace included in the count but not in the text (blobright of 'abc' CR LF with n 3 is 'c').",
             .search = "blob substring"),
    VELMO_FN(blobline, .sample = "CAST('one' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'two' AS BLOB SUB_TYPE TEXT), 2",
             .expect = "two", .params = "blob, line",
             .doc = "Line number line (1-based; 0 or less is the first) of the blob text, without its line feed and a carriage return before it; empty past the last line.",
             .search = "blob line, line of text"),
    VELMO_FN(excelblob, .sample = "CAST('a\"b' AS BLOB SUB_TYPE TEXT)", .expect = "\"a\"\"b\"",
             .params = "blob",
             .doc = "The blob text as excelstring quotes it: in double quotation marks, marks inside doubled, carriage returns dropped, content cut at 31997 bytes.",
             .search = "spreadsheet, CSV, Excel"))
