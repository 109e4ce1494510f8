// Text blobs read as NUL-terminated text with the trailing whitespace removed,
// whole or as a window, and the entry points that answer with their text.
#pragma once

#include "frame/blob_io.hpp"
#include "frame/frame.hpp"

#include <cstdlib>
#include <string_view>

// The blob's text: a non-zero `form` gives a result block (cut at MAX_TEXT
// characters), zero a malloc'd block of the declared length + 1 that the
// caller frees. A null handle gives the empty text; nullptr only when no
// memory is left.
VELMO_EXPORT char* intern_blobaspchar(BLOBCALLBACK blob, int form);

VELMO_EXPORT char* blobaspchar(BLOBCALLBACK blob);
VELMO_EXPORT char* blobmid(BLOBCALLBACK blob, const int* start, const int* count);
VELMO_EXPORT char* r_blobmid(BLOBCALLBACK blob, const int* start, const int* count);
VELMO_EXPORT char* blobleft(BLOBCALLBACK blob, const int* n);
VELMO_EXPORT char* blobright(BLOBCALLBACK blob, const int* n);
VELMO_EXPORT char* blobline(BLOBCALLBACK blob, const int* line);
VELMO_EXPORT char* excelblob(BLOBCALLBACK blob);

namespace velmo {

// A blob's text in working form, freed with the object; the text ends at
// the first zero byte.
class BlobText {
public:
    explicit BlobText(const blobcallback* blob) : text_(intern_blobaspchar(const_cast<BLOBCALLBACK>(blob), 0)) {}
    BlobText(const BlobText&) = delete;
    BlobText& operator=(const BlobText&) = delete;
    ~BlobText() { std::free(text_); }

    bool ok() const { return text_ != nullptr; }
    const char* c_str() const { return text_; }
    std::string_view view() const { return text_ ? std::string_view(text_) : std::string_view(); }

private:
    char* text_;
};

}  // namespace velmo
