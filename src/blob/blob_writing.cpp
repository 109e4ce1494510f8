// Blob results: a text as a blob, blobs joined, replacing inside a blob.
#include "blob/blob_writing.hpp"

#include "blob/blob_text.hpp"
#include "frame/blob_io.hpp"
#include "registry/registry.hpp"
#include "string/characters.hpp"
#include "string/case_tables.hpp"
#include "string/replace.hpp"
#include "string/search.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

namespace velmo {
namespace {

constexpr std::string_view LINE_BREAK = "\r\n";

std::string_view without_trailing_whitespace(std::string_view s) {
    while (!s.empty() && is_whitespace(s.back())) s.remove_suffix(1);
    return s;
}

// Bytes a copy of the blob reads in one segment: a segment is never longer
// than the blob or than 16 bits can count.
std::size_t copy_buffer_size(const blobcallback* blob) { return std::min(declared_length(blob), MAX_SEGMENT); }

// A scratch buffer from the heap, freed with the object.
class HeapBuffer {
public:
    explicit HeapBuffer(std::size_t size) : size_(size), bytes_(size ? static_cast<char*>(std::malloc(size)) : nullptr) {}
    HeapBuffer(const HeapBuffer&) = delete;
    HeapBuffer& operator=(const HeapBuffer&) = delete;
    ~HeapBuffer() { std::free(bytes_); }
    // False when the heap had no room for it.
    bool ok() const { return size_ == 0 || bytes_ != nullptr; }
    char* data() const { return bytes_; }
    std::size_t size() const { return size_; }

private:
    std::size_t size_;
    char* bytes_;
};

// Appends the blob's bytes unchanged, segment by segment as the source
// delivers them, through the call's scratch buffer (sized by copy_buffer_size
// for the largest of its blobs; empty when they declare no bytes).
void copy_blob(const blobcallback* blob, BlobWriter& out, const HeapBuffer& buffer) {
    if (!buffer.data()) return;
    BlobReader reader(blob);
    while (!reader.done()) out.write_nonempty({buffer.data(), reader.read_some(buffer.data(), buffer.size())});
}

// Gathers pieces into segments of MAX_SEGMENT bytes, the last one shorter,
// through one buffer of at most a segment.
class SegmentGatherer {
public:
    SegmentGatherer(BlobWriter& out, std::size_t total) : out_(out), buffer_(std::min(total, MAX_SEGMENT)) {}

    bool ok() const { return buffer_.ok(); }
    void put(std::string_view piece) {
        while (!piece.empty()) {
            std::size_t n = std::min(piece.size(), buffer_.size() - used_);
            std::memcpy(buffer_.data() + used_, piece.data(), n);
            used_ += n;
            piece.remove_prefix(n);
            if (used_ == buffer_.size()) flush();
        }
    }
    void flush() {
        out_.write_nonempty({buffer_.data(), used_});
        used_ = 0;
    }

private:
    BlobWriter& out_;
    HeapBuffer buffer_;
    std::size_t used_ = 0;
};

// Writes the replaced text without its trailing whitespace and without ever
// holding it whole: one walk finds where the last byte that is not
// whitespace falls, a second writes the pieces up to there. A replacement
// repeated a great many times so costs one segment of memory, not the text.
void write_replaced(BlobWriter& out, std::string_view text, const PatternMatcher& matcher,
                    std::string_view replacement, std::size_t limit) {
    const std::size_t replacement_kept = without_trailing_whitespace(replacement).size();
    std::size_t length = 0, kept = 0;
    for_each_replaced_piece(text, matcher, replacement, limit, [&](std::string_view piece) {
        std::size_t piece_kept = piece.data() == replacement.data() && piece.size() == replacement.size()
                                     ? replacement_kept
                                     : without_trailing_whitespace(piece).size();
        if (piece_kept) kept = length + piece_kept;
        length += piece.size();
        return true;
    });
    SegmentGatherer segments(out, kept);
    // Without memory, or with nothing left, the result is one empty segment.
    if (kept == 0 || !segments.ok()) {
        out.write({});
        return;
    }
    std::size_t written = 0;
    for_each_replaced_piece(text, matcher, replacement, limit, [&](std::string_view piece) {
        piece = piece.substr(0, kept - written);
        segments.put(piece);
        written += piece.size();
        return written < kept;
    });
    segments.flush();
}

}  // namespace
}  // namespace velmo

using namespace velmo;

BLOBCALLBACK strblob(const char* text, BLOBCALLBACK result) {
    BlobWriter out(result);
    out.write(text ? without_trailing_whitespace(text) : std::string_view());
    return result;
}

BLOBCALLBACK blobcat(BLOBCALLBACK first, BLOBCALLBACK second, BLOBCALLBACK result) {
    BlobWriter out(result);
    HeapBuffer buffer(std::max(copy_buffer_size(first), copy_buffer_size(second)));
    // Without memory the result stays empty rather than silently lose a part.
    if (!buffer.ok()) return result;
    copy_blob(first, out, buffer);
    out.write(LINE_BREAK);
    copy_blob(second, out, buffer);
    return result;
}

BLOBCALLBACK blobcatstr(BLOBCALLBACK blob, const char* text, BLOBCALLBACK result) {
    BlobWriter out(result);
    HeapBuffer buffer(copy_buffer_size(blob));
    // Without memory the result stays empty rather than silently lose a part.
    if (!buffer.ok()) return result;
    copy_blob(blob, out, buffer);
    out.write(LINE_BREAK);
    if (text) out.write(without_trailing_whitespace(text));
    return result;
}

BLOBCALLBACK blobreplacestring(BLOBCALLBACK blob, const char* pattern, const char* replacement, const int* all,
                       const int* ignore_case, BLOBCALLBACK result) {
    BlobWriter out(result);
    if (any_null(pattern, replacement, all, ignore_case)) {
        out.write({});
        return result;
    }
    BlobText text(blob);
    auto matcher = heap_guarded(
        [&] { return std::make_unique<PatternMatcher>(pattern, *ignore_case ? StringUpTab : IdentityTab); });
    // The empty pattern, like a text or matcher the heap had no room for,
    // gives the empty blob.
    if (!text.ok() || !matcher || matcher->size() == 0) {
        out.write({});
        return result;
    }
    write_replaced(out, text.view(), *matcher, replacement, *all ? SIZE_MAX : 1);
    return result;
}

#define VELMO_SAMPLE_BLOB(text) "CAST(" text " AS BLOB SUB_TYPE TEXT)"
VELMO_FAMILY(blob_writing, "blob", "Blob results: texts, joins and replacement",
    VELMO_FN(strblob, .sample = "'abc  '", .expect = "abc", .params = "text",
             .doc = "The text without trailing whitespace as a blob of one segment; NULL gives an empty blob.",
             .charset_note = "In a UTF8 database the Latin-1 bytes of a text beyond ASCII make a blob that a UTF8 column refuses (\"Malformed string\").",
             .search = "text to blob"),
    VELMO_FN(blobcat, .sample = VELMO_SAMPLE_BLOB("'A '") ", " VELMO_SAMPLE_BLOB("'B'"), .expect = "A \r\nB",
             .params = "first, second",
             .doc = "The first blob, CR LF, the second blob, byte for byte and segment for segment; a NULL blob adds nothing, the CR LF is always there.",
             .search = "join blobs, concatenate"),
    VELMO_FN(blobcatstr, .sample = VELMO_SAMPLE_BLOB("'A'") ", 'x  '", .expect = "A\r\nx",
             .params = "blob, text",
             .doc = "The blob byte for byte, CR LF, and the text without trailing whitespace.",
             .charset_note = "In a UTF8 database the Latin-1 bytes of a text beyond ASCII make a blob that a UTF8 column refuses (\"Malformed string\").",
             .search = "join blobs, concatenate"),
    VELMO_FN(blobreplacestring, .sample = VELMO_SAMPLE_BLOB("'one two one'") ", 'ONE', '1', 1, 1",
             .expect = "1 two 1", .params = "blob, pattern, replacement, all, ignore_case",
             .doc = "The blob text with the first match (all non-zero: every match) of the pattern replaced, ignoring Latin-1 case when ignore_case is non-zero, without trailing whitespace; in segments of up to 65535 bytes. The empty pattern gives an empty blob, as does a NULL pattern, replacement or flag.",
             .charset_note = "Case folds over Latin-1 bytes: in UTF8 and WIN1251 databases count on A to Z only; a replacement beyond ASCII makes Latin-1 bytes (\"Malformed string\" in a UTF8 column).",
             .search = "replace in blob"))
#undef VELMO_SAMPLE_BLOB
