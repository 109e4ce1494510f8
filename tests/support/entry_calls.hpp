// Calls any catalogue entry point directly with arguments decoded from bytes,
// by argument kind, and checks what every call must satisfy whatever its
// family: the result is a block issued during the call, a text result ends
// within its block and within its declared length, a date or time result is
// one the engine can hold, and no argument changed. The fuzzers, the threaded
// run and the allocation-failure run all drive the entry points through here.
#pragma once

#include "registry/registry.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace velmo::test {

// Reads the fuzzer's (or a random generator's) bytes; zeros once used up.
class ByteSource {
public:
    ByteSource(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint8_t byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    std::uint16_t u16();
    std::uint32_t u32();
    std::uint64_t u64();
    std::size_t left() const { return size_ - pos_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

// A blob argument as the engine's callback record serves it: its bytes in
// segments of the given sizes (cycled), optionally stopping with a zero
// status after `stop_after` segments.
struct BlobArgument {
    bool null = false;  // a record with a null handle, as the engine passes SQL NULL
    std::string bytes;
    std::vector<std::uint16_t> segment_sizes{65535};
    int stop_after = -1;
};

struct Argument {
    Kind kind = Kind::Integer;
    bool null = false;
    int integer = 0;
    double real = 0;
    ISC_TIMESTAMP timestamp{};
    SqlDate date{};
    SqlTime time{};
    std::string text;  // without the terminator; never holds a zero byte
    BlobArgument blob;
};

// Arguments for `entry` decoded from `bytes`: NULL in any position, integers
// and doubles at their extremes (NaN, infinities, subnormals, -0), days and
// ticks across the engine's range and beyond it, texts of every byte 1-255
// up to the declared length, blobs in odd segment sizes.
std::vector<Argument> decode_arguments(const Entry& entry, ByteSource& bytes);

// Ordinary values in every position: 2, 1.5, 28 February 2009 13:45:30,
// 'de', a short text blob.
std::vector<Argument> ordinary_arguments(const Entry& entry);

// What one checked call did.
struct CallReport {
    std::string error;   // "" or what went wrong
    bool null = false;   // the result was SQL NULL
    std::string value;   // the result's bytes: a text without its end, a value, a blob's content
    long allocations = 0;
    long live = 0;       // allocations left behind, the result block included (heap interposer only)
    bool failed = false; // the planned allocation failure happened
    std::size_t largest_allocation = 0;  // the largest heap request (heap interposer only)
};

// Calls `entry` with `args` and checks the result; frees the result block.
// With fail_at > 0 the fail_at-th allocation of the call fails.
CallReport run_call(const Entry& entry, const std::vector<Argument>& args, long fail_at = 0);

// The same, returning only the error ("" when all is well).
// `result_null` (if given) tells whether the result was SQL NULL.
std::string checked_call(const Entry& entry, const std::vector<Argument>& args, bool* result_null = nullptr);

// Every entry point of the catalogue, in catalogue order.
std::vector<const Entry*> all_entries();

// The arguments as a line of text, for reports.
std::string describe(const Entry& entry, const std::vector<Argument>& args);

}  // namespace velmo::test
