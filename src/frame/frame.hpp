// The shared frame of every entry point: host types, result blocks, SQL NULL
// handling, bounded text results and the timestamp conversions.
#pragma once

#include <ibase.h>
#include <ib_util.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string_view>

// Marks a symbol the engine (or another module) may resolve: unmangled and
// visible. Everything else in the library is hidden.
#define VELMO_EXPORT extern "C" __attribute__((visibility("default")))

namespace velmo {

// Every result block has this size, whatever it holds.
inline constexpr long RESULT_BLOCK_SIZE = 32768;
// Longest text result. A block could hold 32767 characters and the NUL, but
// the engine hands text to a client as VARCHAR of at most 32765 bytes and
// fails the fetch of anything longer, so long results are cut here.
inline constexpr std::size_t MAX_TEXT = 32765;
static_assert(MAX_TEXT < RESULT_BLOCK_SIZE);

// ISC_DATE and ISC_TIME are plain integer typedefs; these layout-identical
// wrappers let the registry tell a DATE or TIME argument from an INTEGER.
struct SqlDate {
    ISC_DATE day;
};
struct SqlTime {
    ISC_TIME ticks;
};
static_assert(sizeof(SqlDate) == sizeof(ISC_DATE) && sizeof(SqlTime) == sizeof(ISC_TIME));

// An argument of any SQL type that is never read: only whether it is NULL
// (a null pointer) matters, so it has no definition.
struct AnyValue;

inline constexpr ISC_TIME TICKS_PER_SECOND = 10000;
inline constexpr ISC_TIME TICKS_PER_DAY = 864000000;

// Day numbers of 1 January 0001 and 31 December 9999, the engine's range.
inline constexpr ISC_DATE FIRST_ENGINE_DAY = -678575;
inline constexpr ISC_DATE LAST_ENGINE_DAY = 2973483;
constexpr bool in_engine_range(ISC_DATE day) { return day >= FIRST_ENGINE_DAY && day <= LAST_ENGINE_DAY; }

// Values the engine itself never passes: a day outside years 1 to 9999 or a
// time of day of a whole day or more. Another module calling an entry point
// directly could pass one; the calendar code below would index its tables
// with the decoded month or print years wider than the result.
constexpr bool outside_domain(const void*) { return false; }
constexpr bool outside_domain(const SqlDate* d) { return !in_engine_range(d->day); }
constexpr bool outside_domain(const SqlTime* t) { return t->ticks >= TICKS_PER_DAY; }
constexpr bool outside_domain(const ISC_TIMESTAMP* ts) {
    return !in_engine_range(ts->timestamp_date) || ts->timestamp_time >= TICKS_PER_DAY;
}

// True when any argument pointer is SQL NULL. A date, time or timestamp the
// engine could not hold counts as NULL too, so every entry point that starts
// here is total over its arguments.
template <class... P>
constexpr bool any_null(const P*... args) {
    return ((args == nullptr || outside_domain(args)) || ...);
}

// Runs the body of an entry point that uses the heap through the standard
// containers. An exception leaving an entry point would end the server
// process, so a heap that has run out answers NULL instead.
template <class Body>
auto heap_guarded(Body&& body) noexcept -> decltype(body()) {
    try {
        return body();
    } catch (...) {
        return nullptr;
    }
}

// A fresh, uninitialised result block of RESULT_BLOCK_SIZE bytes, or nullptr.
// Each edition links its own allocator: the UDF library takes blocks from
// the engine's ib_util_malloc (the engine frees them after the call), the
// UDR module from an allocator of its own, to which its adapter gives every
// block back once the result is copied into the engine's message.
void* new_block();
// Gives a block back where the caller owns it: the UDR adapter, and tests or
// tools calling entry points directly (outside the server ib_util_malloc is
// malloc). Never called on a block handed to the engine's UDF path.
void free_block(void* block);

// Allocates a block holding `value`; nullptr when no memory is left.
template <class T>
T* result(const T& value) {
    static_assert(sizeof(T) <= RESULT_BLOCK_SIZE);
    void* block = new_block();
    if (!block) return nullptr;
    std::memcpy(block, &value, sizeof(T));
    return static_cast<T*>(block);
}

// Builds a text result inside one block; appending past MAX_TEXT characters
// is cut silently, so a writer can never pass the block's end.
// Inside the server a block can only go back to the engine (there is no
// ib_util_free), so create a writer only once the result is known to be
// non-NULL and always end with release().
class TextWriter {
public:
    TextWriter() : block_(static_cast<char*>(new_block())) {}
    TextWriter(const TextWriter&) = delete;
    TextWriter& operator=(const TextWriter&) = delete;

    bool ok() const { return block_ != nullptr; }
    std::size_t size() const { return length_; }
    // Without a block nothing more fits either, so a loop that writes until
    // the writer is full ends at once when the allocation failed.
    bool full() const { return !block_ || length_ >= MAX_TEXT; }
    std::size_t room() const { return block_ ? MAX_TEXT - length_ : 0; }
    char* data() { return block_; }

    TextWriter& put(char c) {
        if (block_ && length_ < MAX_TEXT) block_[length_++] = c;
        return *this;
    }
    TextWriter& put(std::string_view s) {
        if (!block_ || s.empty()) return *this;
        std::size_t n = s.size() < room() ? s.size() : room();
        std::memcpy(block_ + length_, s.data(), n);
        length_ += n;
        return *this;
    }
    TextWriter& put(char c, std::size_t count) {
        if (!block_) return *this;
        std::size_t n = count < room() ? count : room();
        std::memset(block_ + length_, c, n);
        length_ += n;
        return *this;
    }
    // Hands the terminated block to the caller (the engine frees it); nullptr
    // when the allocation failed.
    char* release() {
        if (!block_) return nullptr;
        block_[length_] = '\0';
        char* out = block_;
        block_ = nullptr;
        return out;
    }

private:
    char* block_;
    std::size_t length_ = 0;
};

// A text result holding `s`, cut at MAX_TEXT characters.
inline char* text_result(std::string_view s) {
    TextWriter w;
    w.put(s);
    return w.release();
}

// ---- timestamps, dates and times --------------------------------------------

inline std::tm decode(const ISC_TIMESTAMP& ts) {
    std::tm t{};
    isc_decode_date(reinterpret_cast<const ISC_QUAD*>(&ts), &t);
    return t;
}
inline std::tm decode(const SqlDate& d) {
    std::tm t{};
    isc_decode_sql_date(&d.day, &t);
    return t;
}
inline std::tm decode(const SqlTime& tt) {
    std::tm t{};
    isc_decode_sql_time(&tt.ticks, &t);
    return t;
}
inline ISC_TIMESTAMP encode_timestamp(const std::tm& t) {
    ISC_TIMESTAMP ts{};
    isc_encode_date(&t, reinterpret_cast<ISC_QUAD*>(&ts));
    return ts;
}
inline SqlDate encode_date(const std::tm& t) {
    SqlDate d{};
    isc_encode_sql_date(&t, &d.day);
    return d;
}
inline SqlTime encode_time(const std::tm& t) {
    SqlTime tt{};
    isc_encode_sql_time(&t, &tt.ticks);
    return tt;
}

// Gregorian rule on the signed year: 0 and -4 are leap years, -1 is not.
constexpr bool is_leap_year(std::int64_t year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

}  // namespace velmo

namespace velmo {

// Days of a month by the leap-year rule; any month outside 1-12 has 31.
constexpr int intern_daysofmonth(int month, int year) {
    if (month == 2) return is_leap_year(year) ? 29 : 28;
    if (month == 4 || month == 6 || month == 9 || month == 11) return 30;
    return 31;
}
constexpr int daysoftsmonth(const std::tm& t) {
    return intern_daysofmonth(t.tm_mon + 1, static_cast<int>(static_cast<std::int64_t>(t.tm_year) + 1900));
}

// A result block holding the encoded moment, or NULL when it falls outside
// the engine's years 1 to 9999 (or no memory is left).
ISC_TIMESTAMP* timestamp_result(const std::tm& t);
ISC_TIMESTAMP* timestamp_result(const ISC_TIMESTAMP& ts);

}  // namespace velmo

// Encodes a broken-down time into a fresh result block (NULL out of range).
VELMO_EXPORT ISC_TIMESTAMP* gen_ib_date(std::tm* t);
