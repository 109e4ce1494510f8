#include "frame/blob_io.hpp"

#include <algorithm>
#include <cstring>

namespace velmo {

BlobReader::BlobReader(const blobcallback* blob)
    : blob_(blob), remaining_(declared_length(blob)), done_(!has_blob(blob) || remaining_ == 0) {
    // An honest callback delivers nothing only past the end or for an empty
    // segment; more empty deliveries than the blob has segments end the read.
    ISC_LONG segments = has_blob(blob) ? blob->blob_number_segments : 0;
    empty_deliveries_left_ = static_cast<std::size_t>(segments > 0 ? segments : 0) + 1;
}

std::size_t BlobReader::read_some(char* buffer, std::size_t room) {
    if (done_ || room == 0) return 0;
    std::size_t ask = std::min({room, remaining_, MAX_SEGMENT});
    // Bytes a host claims but does not deliver read as zeros, never as
    // whatever the buffer held.
    clear(buffer, ask);
    ISC_USHORT delivered = 0;
    short status = blob_->blob_get_segment(blob_->blob_handle, reinterpret_cast<ISC_UCHAR*>(buffer),
                                           static_cast<ISC_USHORT>(ask), &delivered);
    if (status == 0) {
        done_ = true;
        return 0;
    }
    std::size_t got = std::min<std::size_t>(delivered, ask);
    // What lies past the delivered bytes is still clear, as is any clear
    // room beyond what was asked.
    auto at = reinterpret_cast<std::uintptr_t>(buffer);
    clear_end_ = std::max(clear_end_, at + ask);
    clear_begin_ = at + got;
    if (got == 0 && empty_deliveries_left_-- == 0) done_ = true;
    remaining_ -= got;
    if (remaining_ == 0) done_ = true;
    return got;
}

void BlobReader::clear(char* buffer, std::size_t size) {
    auto begin = reinterpret_cast<std::uintptr_t>(buffer), end = begin + size;
    if (clear_end_ <= begin || clear_begin_ >= end) {
        std::memset(buffer, 0, size);
        clear_begin_ = clear_end_ = 0;
        return;
    }
    if (begin < clear_begin_) std::memset(buffer, 0, clear_begin_ - begin);
    if (clear_end_ < end) std::memset(buffer + (clear_end_ - begin), 0, end - clear_end_);
}

std::size_t BlobReader::read(char* buffer, std::size_t room) {
    std::size_t total = 0;
    while (total < room && !done_) total += read_some(buffer + total, room - total);
    return total;
}

void BlobWriter::write(std::string_view bytes) {
    if (!ok()) return;
    do {
        std::size_t n = std::min(bytes.size(), MAX_SEGMENT);
        blob_->blob_put_segment(blob_->blob_handle, reinterpret_cast<const ISC_UCHAR*>(bytes.data()),
                                static_cast<ISC_USHORT>(n));
        bytes.remove_prefix(n);
    } while (!bytes.empty());
}

}  // namespace velmo
