// Stand-ins for the engine's blob callback records: a source that serves its
// bytes in segments of chosen sizes and can misbehave the ways a faulty host
// could, and a sink that keeps the segments written to it.
#pragma once

#include "frame/blob_io.hpp"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace velmo::test {

class BlobSource {
public:
    // Serves `bytes` in segments of the given sizes, cycled (the last one of
    // a blob may be shorter); a buffer shorter than a segment gets it in
    // fragments, as the engine does.
    explicit BlobSource(std::string bytes, std::vector<std::size_t> segment_sizes = {65535})
        : bytes_(std::move(bytes)), sizes_(std::move(segment_sizes)) {
        for (std::size_t at = 0, i = 0; at < bytes_.size(); ++i) {
            std::size_t n = std::min(std::max<std::size_t>(sizes_[i % sizes_.size()], 1), bytes_.size() - at);
            ends_.push_back(at + n);
            longest_ = std::max(longest_, n);
            at += n;
        }
        record_.blob_get_segment = &get_segment;
        record_.blob_handle = this;
        record_.blob_number_segments = static_cast<ISC_LONG>(ends_.size());
        record_.blob_max_segment = static_cast<ISC_LONG>(longest_);
        record_.blob_total_length = static_cast<ISC_LONG>(bytes_.size());
        record_.blob_put_segment = nullptr;
        record_.blob_lseek = nullptr;
    }
    BlobSource(const BlobSource&) = delete;
    BlobSource& operator=(const BlobSource&) = delete;

    // SQL NULL: a record with a null handle.
    static BlobSource null() {
        BlobSource b("");
        b.record_.blob_handle = nullptr;
        return b;
    }
    BlobSource(BlobSource&& other) noexcept
        : bytes_(std::move(other.bytes_)), sizes_(std::move(other.sizes_)), ends_(std::move(other.ends_)),
          longest_(other.longest_), record_(other.record_) {
        if (record_.blob_handle) record_.blob_handle = this;
    }

    // Faults.
    BlobSource& zero_status_after(std::size_t calls) { zero_after_ = calls; return *this; }
    // Reports this much more (or less) than it delivers.
    BlobSource& misreport_length(long by) { misreport_ = by; return *this; }
    // Declares another total length than the bytes it holds.
    BlobSource& declare_total(ISC_LONG total) { record_.blob_total_length = total; return *this; }
    // Keeps answering "more" while delivering nothing.
    BlobSource& deliver_nothing() { nothing_ = true; return *this; }

    // Serves the blob again from its start.
    void rewind() { segment_ = at_ = calls_ = 0; }

    BLOBCALLBACK record() { return &record_; }
    operator BLOBCALLBACK() { return &record_; }
    std::size_t calls() const { return calls_; }

private:
    static short get_segment(void* handle, ISC_UCHAR* buffer, ISC_USHORT size, ISC_USHORT* length) {
        auto* self = static_cast<BlobSource*>(handle);
        ++self->calls_;
        *length = 0;
        if (self->calls_ > self->zero_after_) return 0;
        if (self->nothing_) return 1;
        if (self->segment_ >= self->ends_.size()) return 0;  // end of the blob
        std::size_t end = self->ends_[self->segment_];
        std::size_t n = std::min<std::size_t>(size, end - self->at_);
        std::memcpy(buffer, self->bytes_.data() + self->at_, n);
        self->at_ += n;
        bool whole = self->at_ == end;
        if (whole) ++self->segment_;
        long reported = static_cast<long>(n) + self->misreport_;
        *length = static_cast<ISC_USHORT>(std::clamp<long>(reported, 0, 65535));
        return whole ? 1 : -1;
    }

    std::string bytes_;
    std::vector<std::size_t> sizes_;
    std::vector<std::size_t> ends_;  // end of each segment
    std::size_t longest_ = 0;
    blobcallback record_{};
    std::size_t segment_ = 0, at_ = 0, calls_ = 0;
    std::size_t zero_after_ = SIZE_MAX;
    long misreport_ = 0;
    bool nothing_ = false;
};

class BlobSink {
public:
    BlobSink() {
        record_.blob_handle = this;
        record_.blob_put_segment = &put_segment;
    }
    BlobSink(const BlobSink&) = delete;
    BlobSink& operator=(const BlobSink&) = delete;

    // A result record with a null handle.
    BlobSink& without_handle() { record_.blob_handle = nullptr; return *this; }

    operator BLOBCALLBACK() { return &record_; }
    const std::vector<std::string>& segments() const { return segments_; }
    std::string bytes() const {
        std::string all;
        for (const std::string& s : segments_) all += s;
        return all;
    }
    std::vector<std::size_t> sizes() const {
        std::vector<std::size_t> n;
        for (const std::string& s : segments_) n.push_back(s.size());
        return n;
    }

private:
    static void put_segment(void* handle, const ISC_UCHAR* buffer, ISC_USHORT length) {
        static_cast<BlobSink*>(handle)->segments_.emplace_back(reinterpret_cast<const char*>(buffer), length);
    }

    blobcallback record_{};
    std::vector<std::string> segments_;
};

}  // namespace velmo::test
