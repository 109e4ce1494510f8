// Blobs through the engine's callback record (BLOBCALLBACK): a reader for blob
// arguments and a writer for blob results. Every blob function goes through
// these two, and another calling convention can reach the same functions by
// filling a record with its own segment functions.
#pragma once

#include "frame/frame.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace velmo {

// One segment moves at most this many bytes: its length is 16 bits.
inline constexpr std::size_t MAX_SEGMENT = 65535;

// True when the record stands for a readable blob; SQL NULL is a null handle.
inline bool has_blob(const blobcallback* blob) {
    return blob != nullptr && blob->blob_handle != nullptr && blob->blob_get_segment != nullptr;
}

// The length the record declares, 0 for a null handle or a negative figure.
inline std::size_t declared_length(const blobcallback* blob) {
    if (!has_blob(blob) || blob->blob_total_length <= 0) return 0;
    return static_cast<std::size_t>(blob->blob_total_length);
}

// Reads a blob front to back without trusting the callback: a delivered length
// is cut to the room asked for (bytes claimed but not delivered are zeros),
// reading ends at the declared total length, on a zero status, and once the
// callback keeps delivering nothing. The reader remembers which bytes of the
// last buffer it cleared and the callback left alone, so short segments do
// not clear the same room again and again; callers only read the buffer.
class BlobReader {
public:
    explicit BlobReader(const blobcallback* blob);

    bool done() const { return done_; }
    // Bytes the declared length still promises.
    std::size_t remaining() const { return remaining_; }
    // One callback call into buffer, asking for at most `room` bytes (and at
    // most a segment); the bytes delivered, 0 once the blob is done.
    std::size_t read_some(char* buffer, std::size_t room);
    // Calls read_some until `room` bytes are in or the blob is done.
    std::size_t read(char* buffer, std::size_t room);

private:
    const blobcallback* blob_;
    std::size_t remaining_;
    std::size_t empty_deliveries_left_;
    bool done_;
    // Bytes known to be zero since the last call: [clear_begin_, clear_end_).
    std::uintptr_t clear_begin_ = 0, clear_end_ = 0;

    // Zeroes what of [buffer, buffer + size) is not known to be zero.
    void clear(char* buffer, std::size_t size);
};

// Appends segments to a blob result. A record without a handle or put
// function takes nothing.
class BlobWriter {
public:
    explicit BlobWriter(const blobcallback* blob) : blob_(blob) {}

    bool ok() const { return blob_ != nullptr && blob_->blob_handle != nullptr && blob_->blob_put_segment != nullptr; }
    // Writes the bytes as segments of at most MAX_SEGMENT bytes; an empty
    // piece is one segment of length 0.
    void write(std::string_view bytes);
    // Writes the bytes as they are, skipping an empty piece.
    void write_nonempty(std::string_view bytes) {
        if (!bytes.empty()) write(bytes);
    }

private:
    const blobcallback* blob_;
};

}  // namespace velmo
