/*
 * Turns raw bytes into arguments for an entry point, calls it through the pointers an engine would
 * pass and checks what the call leaves behind. The decoders spend bytes on values weighted towards
 * edge cases, while ordinary_arguments gives fixed ones. run_call copies the arguments, snapshots
 * the bytes behind each pointer, invokes the entry between allocator::begin_call and end_call, and
 * then checks arguments and result in that order. Blobs go through BlobSource and BlobSink, whose
 * records carry the object's own address as handle, so neither may move during a call. The first
 * failed check ends the run with its message in report.error.
 */
#include "support/entry_calls.hpp"

#include "support/test_allocator.hpp"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>

namespace velmo::test {

std::uint16_t ByteSource::u16() { return static_cast<std::uint16_t>(byte() | byte() << 8); }
// The cast has to come before the shift: a 16-bit value is promoted to int, and 0x8000 << 16 would
// not fit a signed 32-bit int.
std::uint32_t ByteSource::u32() { return u16() | static_cast<std::uint32_t>(u16()) << 16; }
std::uint64_t ByteSource::u64() { return u32() | static_cast<std::uint64_t>(u32()) << 32; }

namespace {

// Both sides of the 16-bit and 32-bit limits are present, such as 32767 with 32768 and -32768 with
// -32769, so narrowing or negating an argument meets its worst values.
constexpr int INT_EXTREMES[] = {0, 1, -1, 2, -2, 3, 7, 9, 10, 11, 12, 13, 16, 23, 24, 31, 32, 59, 60, 63, 64, 99,
                                100, 101, 255, 256, 365, 366, 400, 1000, 1582, 1900, 9999, 10000, 32765, 32766,
                                32767, 32768, 65535, 65536, -7, -10, -12, -31, -100, -9999, -10000, -32768, -32769,
                                1 << 30, -(1 << 30), std::numeric_limits<int>::max(),
                                std::numeric_limits<int>::max() - 1, std::numeric_limits<int>::min(),
                                std::numeric_limits<int>::min() + 1, 700000000, -700000000};

// Some entries are here for rounding. 0.49999999999999994 is the largest double below 0.5, and
// adding 0.5 to it gives 1.0. 9007199254740993.0 has no exact double and is stored as
// 9007199254740992.
const double DOUBLE_EXTREMES[] = {
    std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::quiet_NaN(),
    std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
    std::numeric_limits<double>::min(), -std::numeric_limits<double>::min(),
    std::numeric_limits<double>::denorm_min(), -std::numeric_limits<double>::denorm_min(),
    std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
    std::numeric_limits<double>::epsilon(), 0.0, -0.0, 0.5, -0.5, 1.0, -1.0, 2.0, 2.5, 2.675, 10.0, 1e15, 1e16,
    1e17, 1e22, 1e300, 1e308, -1e308, 1e-300, 0.49999999999999994, 4503599627370496.5, 9007199254740993.0,
    2147483647.0, 2147483648.0, -2147483648.0, -2147483649.0, 4294967296.0, 9.2233720368547758e18,
    -9.2233720368547758e18, 1.8446744073709552e19, 3.141592653589793, 90.0, 180.0, 360.0, 710.0, -745.0, 1e-5};

// Day numbers at and beyond the edges of the engine's range.
constexpr ISC_DATE DAY_EXTREMES[] = {FIRST_ENGINE_DAY, FIRST_ENGINE_DAY + 1, LAST_ENGINE_DAY, LAST_ENGINE_DAY - 1,
                                     FIRST_ENGINE_DAY - 1, LAST_ENGINE_DAY + 1, 0, -1, 1, 15019, 15020, 54000,
                                     -100000, 2973117, -678210, 700000000, -700000000,
                                     std::numeric_limits<ISC_DATE>::max(), std::numeric_limits<ISC_DATE>::min()};
// Ticks are 1/10000 second, so a day has 86400 * 10000 = 864000000 of them: 863999999 is the last
// valid tick and 864000000 the first one outside.
constexpr ISC_TIME TICK_EXTREMES[] = {0, 1, 9999, 10000, 863999999, 863990000, 864000000, 864000001, 4294967295u,
                                      2147483648u, 36000000, 431999999};

// A \x escape swallows every hex digit after it, so a new word needs its literal split where a
// letter from a to f or a digit follows the escape, as "\xfc" "a" would.
const char* const WORDS[] = {"", " ", "de", "en", "fr", "es", "it", "nl", "ru", "xx", "d", "h", "m", "s", "y", "w",
                             "D", "%", "%s%n%d", "\xff", "\xe4\xf6\xfc\xdf", "0", "-1", "+1", "1.5", "1e308",
                             "nan", "inf", "-0", "2009-02-28", "28.02.2009", "12:30:45", "a b", "  a  b  ", "\t\n",
                             ",", ";", "abc", "ABC", "Mueller", "M\xfcller", "X", "XIV", "MMMCMXCIX", "0x1F",
                             "ffffffff", "9999999999999999999999", "67", "1234567", "=", "<>", ">=", "like",
                             "0123456789012", "978-3-16-148410-0", "00000000-0000-0000-0000-000000000000"};

constexpr char ALPHABET[] = " \t\n\r\v\faAzZ0919.,;:-+_/\\'\"%()[]\xe4\xc4\xdf\xe9\xff\x80\xa0\xf0\xd0";

// One input byte chooses the element, so entries past the 256th of a longer table would never be
// drawn. The reference points into the table, not to a copy.
template <class T, std::size_t N>
const T& pick(const T (&table)[N], ByteSource& in) {
    return table[in.byte() % N];
}

// The first byte selects the range: 0 takes a table value, 1 a small one from -128 to 127, and 2
// or 3 any 32-bit pattern.
int decode_integer(ByteSource& in) {
    switch (in.byte() % 4) {
        case 0: return pick(INT_EXTREMES, in);
        case 1: return static_cast<std::int8_t>(in.byte());
        default: return static_cast<int>(in.u32());
    }
}

// Two of five selector values go to the extremes. The others give small whole numbers, an int
// divided by 1000 (1500 becomes 1.5), or any 64-bit pattern at all, which includes NaNs with a
// payload and subnormals.
double decode_double(ByteSource& in) {
    switch (in.byte() % 5) {
        case 0:
        case 1: return pick(DOUBLE_EXTREMES, in);
        case 2: return static_cast<std::int8_t>(in.byte());
        case 3: return static_cast<int>(in.u32()) / 1000.0;
        default: {
            std::uint64_t bits = in.u64();
            double d;
            std::memcpy(&d, &bits, sizeof d);
            return d;
        }
    }
}

// Selectors 1 and 2 stay inside the engine's range; the + 1 in the modulus lets LAST_ENGINE_DAY
// itself be drawn. Selector 3 takes any 32-bit value, so callers must expect days outside the
// range.
ISC_DATE decode_day(ByteSource& in) {
    switch (in.byte() % 4) {
        case 0: return pick(DAY_EXTREMES, in);
        case 3: return static_cast<ISC_DATE>(in.u32());
        default: return FIRST_ENGINE_DAY + static_cast<ISC_DATE>(in.u32() % (LAST_ENGINE_DAY - FIRST_ENGINE_DAY + 1));
    }
}

// Selector 1 gives any tick of a day, 2 a whole second (49530 becomes 495300000, which is
// 13:45:30), and 3 any 32-bit value, mostly beyond the end of the day.
ISC_TIME decode_ticks(ByteSource& in) {
    switch (in.byte() % 4) {
        case 0: return pick(TICK_EXTREMES, in);
        case 3: return in.u32();
        case 2: return (in.u32() % 86400) * TICKS_PER_SECOND;
        default: return in.u32() % TICKS_PER_DAY;
    }
}

// Text arguments travel as zero-terminated strings, so a zero byte inside one would cut it short
// and make its size() disagree with what the entry point sees.
char nonzero(std::uint8_t b) { return static_cast<char>(b == 0 ? 1 : b); }

// Tiles a pattern of 1 to 8 nonzero bytes over the wanted length, so a few input bytes are enough
// for a very long text. A length shorter than the pattern gets only its beginning, and length 0
// gives an empty string.
std::string repeated(ByteSource& in, std::size_t length) {
    std::string pattern;
    int k = 1 + in.byte() % 8;
    for (int i = 0; i < k; ++i) pattern += nonzero(in.byte());
    std::string s(length, '\0');
    // Doubling what is filled keeps long texts cheap under the sanitizers.
    std::memcpy(s.data(), pattern.data(), std::min(pattern.size(), length));
    // The filled part stays a whole number of patterns, which keeps the tiling in step. With a
    // pattern of 3 and length 10, 3 bytes are copied, then min(6, 4) = 4, and filled = 12 ends the
    // loop.
    for (std::size_t filled = pattern.size(); filled < length; filled *= 2)
        std::memcpy(s.data() + filled, s.data(), std::min(filled, length - filled));
    return s;
}

// The selector byte chooses the shape of the text: empty, short raw bytes, longer raw bytes, a
// repeated pattern, a length at the limit, a word, number-like characters or a mix from ALPHABET.
// The moduli use max_length + 1, which includes the limit and avoids a division by zero when
// max_length is 0.
std::string decode_text(ByteSource& in, std::size_t max_length) {
    std::string s;
    switch (in.byte() % 8) {
        case 0: break;
        case 1: {
            std::size_t n = in.byte() % 16;
            for (std::size_t i = 0; i < n; ++i) s += nonzero(in.byte());
            break;
        }
        case 2: {
            // The bytes left in the input bound this length, so a short input does not ask for a
            // long run of raw bytes.
            std::size_t n = std::min<std::size_t>(in.u16() % (max_length + 1), in.left());
            for (std::size_t i = 0; i < n; ++i) s += nonzero(in.byte());
            break;
        }
        case 3: s = repeated(in, in.u16() % (max_length + 1)); break;
        // Gives max_length or one or two bytes less, for example 100, 99 or 98. The comparison
        // turns the subtraction into 0 for limits up to 2, where the unsigned difference could
        // wrap round. This is also the way to lengths above 65535, which the u16 cases cannot
        // reach.
        case 4: s = repeated(in, max_length - in.byte() % 3 * (max_length > 2)); break;
        case 5: s = pick(WORDS, in); break;
        case 6: {
            std::size_t n = in.byte() % 40;
            // The modulus must equal the number of characters in the literal, 17 with the space,
            // or the terminating zero could be drawn or a character missed.
            for (std::size_t i = 0; i < n; ++i) s += "0123456789-+.,eE "[in.byte() % 17];
            break;
        }
        default: {
            std::size_t n = std::min<std::size_t>(in.u16() % (max_length + 1), in.left() * 4);
            // The - 1 leaves out the terminator of ALPHABET, so no zero byte gets into the text.
            for (std::size_t i = 0; i < n; ++i) s += ALPHABET[in.byte() % (sizeof ALPHABET - 1)];
            break;
        }
    }
    // The short raw bytes, the words and the number-like texts are chosen without regard to
    // max_length, so the limit is applied here.
    if (s.size() > max_length) s.resize(max_length);
    return s;
}

// No size may be 0: BlobSource's constructor advances by these sizes and would never reach the end
// of the bytes.
constexpr std::uint16_t SEGMENT_SIZES[] = {1, 2, 3, 7, 80, 255, 256, 4095, 32767, 32768, 65535};

BlobArgument decode_blob(ByteSource& in) {
    BlobArgument b;
    switch (in.byte() % 4) {
        case 0: b.bytes = decode_text(in, 70000); break;
        // Up to 139999 bytes, more than twice what one segment with a 16-bit length can hold, so
        // long blobs have to be read in several pieces.
        case 1: b.bytes = repeated(in, in.u32() % 140000); break;
        default: b.bytes = decode_text(in, 2000); break;
    }
    // Zero bytes occur inside blobs.
    if (in.byte() % 4 == 0 && !b.bytes.empty()) b.bytes[in.u32() % b.bytes.size()] = '\0';
    // At least one size is added below, because BlobSource takes the segment index modulo the size
    // of this list. The random sizes run from 1 to 65535 for the same reason that the table has no
    // 0.
    b.segment_sizes.clear();
    int segments = 1 + in.byte() % 4;
    for (int i = 0; i < segments; ++i)
        b.segment_sizes.push_back(in.byte() % 2 ? SEGMENT_SIZES[in.byte() % std::size(SEGMENT_SIZES)]
                                                : static_cast<std::uint16_t>(1 + in.u16() % 65535));
    // In one of four cases the blob ends early, after 0 to 3 segments; otherwise stop_after keeps
    // its default.
    if (in.byte() % 4 == 0) b.stop_after = in.byte() % 4;
    return b;
}

// ---- the engine's blob callback, played by the test ------------------------

struct BlobSource {
    // Not owned: the argument must outlive the source. run_call points it at its own copies, which
    // last until the call has been checked.
    const BlobArgument* arg;
    std::size_t position = 0;
    std::size_t segment = 0;
    blobcallback record{};

    // Walks the bytes with the sizes used in rotation to fill in the totals. Ten bytes with sizes
    // 3 and 2 make segments of 3, 2, 3 and 2, so the count is 4 and the longest is 3.
    explicit BlobSource(const BlobArgument& a) : arg(&a) {
        record.blob_get_segment = &get_segment;
        record.blob_put_segment = &put_segment;
        record.blob_lseek = &lseek;
        // A null handle is how the record says SQL NULL; the record itself is still passed.
        record.blob_handle = a.null ? nullptr : this;
        std::size_t longest = 0, count = 0;
        for (std::size_t at = 0, i = 0; at < a.bytes.size(); ++i) {
            std::size_t n = std::min<std::size_t>(a.segment_sizes[i % a.segment_sizes.size()], a.bytes.size() - at);
            longest = std::max(longest, n);
            at += n;
            ++count;
        }
        // These totals describe the whole blob and take no account of stop_after, so a record can
        // announce more bytes than get_segment will deliver.
        record.blob_number_segments = static_cast<ISC_LONG>(count);
        record.blob_max_segment = static_cast<ISC_LONG>(longest);
        record.blob_total_length = static_cast<ISC_LONG>(a.bytes.size());
    }

    static short get_segment(void* handle, ISC_UCHAR* buffer, ISC_USHORT size, ISC_USHORT* length) {
        auto* self = static_cast<BlobSource*>(handle);
        *length = 0;
        const BlobArgument& a = *self->arg;
        // An empty blob ends at its first read, with length 0 and return value 0.
        if (self->position >= a.bytes.size()) return 0;
        // A negative stop_after means no limit. With 0 the very first read reports the end, even
        // though the record announces a length.
        if (a.stop_after >= 0 && self->segment >= static_cast<std::size_t>(a.stop_after)) return 0;
        std::size_t want = std::min<std::size_t>(a.segment_sizes[self->segment % a.segment_sizes.size()],
                                                 a.bytes.size() - self->position);
        std::size_t n = std::min<std::size_t>(want, size);
        std::memcpy(buffer, a.bytes.data() + self->position, n);
        self->position += n;
        *length = static_cast<ISC_USHORT>(n);
        if (n == want) {
            ++self->segment;
            return 1;
        }
        return -1;  // a fragment: the rest of the segment comes next
    }
    // An input blob takes no output: a write to it is dropped and a seek returns 0. Both are
    // filled in so that the record holds no null function pointer.
    static void put_segment(void*, const ISC_UCHAR*, ISC_USHORT) {}
    static ISC_LONG lseek(void*, ISC_USHORT, ISC_LONG) { return 0; }
};

// The new blob the engine passes for a blob result; collects its segments,
// the first KEPT bytes of them and the count of the rest, since a result may
// run to gigabytes.
struct BlobSink {
    // 64 MiB, or 67108864 bytes. The shift is done in std::size_t, not int.
    static constexpr std::size_t KEPT = std::size_t{64} << 20;
    std::string written;
    std::size_t beyond = 0;
    long segments = 0;
    blobcallback record{};
    // Reading from the result blob finds it empty. The lambdas capture nothing, so they convert to
    // plain function pointers and find the sink through the handle.
    explicit BlobSink(bool null) {
        record.blob_get_segment = [](void*, ISC_UCHAR*, ISC_USHORT, ISC_USHORT* length) -> short {
            *length = 0;
            return 0;
        };
        record.blob_put_segment = [](void* handle, const ISC_UCHAR* buffer, ISC_USHORT length) {
            // Must be in place before the append: written grows on the heap while the allocator is
            // still counting for the entry point.
            allocator::EnginesOwn engines_own;
            auto* self = static_cast<BlobSink*>(handle);
            // The inner min keeps the subtraction from going below zero. With 10 bytes of room
            // left and a segment of 100, 10 are kept and 90 are added to beyond.
            std::size_t keep = std::min<std::size_t>(length, KEPT - std::min(KEPT, self->written.size()));
            self->written.append(reinterpret_cast<const char*>(buffer), keep);
            self->beyond += length - keep;
            ++self->segments;
        };
        record.blob_lseek = [](void*, ISC_USHORT, ISC_LONG) -> ISC_LONG { return 0; };
        record.blob_handle = null ? nullptr : this;
    }
};

// The texts come from std::malloc, and result blocks are released with std::free too, so the
// default delete of unique_ptr would not match.
struct FreeBytes {
    void operator()(char* p) const { std::free(p); }
};

}  // namespace

std::vector<Argument> decode_arguments(const Entry& entry, ByteSource& in) {
    std::vector<Argument> args(entry.args.size());
    for (std::size_t i = 0; i < args.size(); ++i) {
        Argument& a = args[i];
        a.kind = entry.args[i];
        // A low half of zero means null, which is one byte value in sixteen: 0x30 does, 0x31 does
        // not. The value is decoded either way, so the flag does not shift how the following bytes
        // are used.
        a.null = (in.byte() & 0x0f) == 0;
        switch (a.kind) {
            case Kind::Integer: case Kind::Smallint: a.integer = decode_integer(in); break;
            case Kind::Double: a.real = decode_double(in); break;
            // Braced initialisers are evaluated left to right, so the day always takes its bytes
            // before the ticks. Two function arguments would have no such order.
            case Kind::Timestamp: a.timestamp = {decode_day(in), decode_ticks(in)}; break;
            case Kind::Date: a.date = {decode_day(in)}; break;
            case Kind::Time: a.time = {decode_ticks(in)}; break;
            case Kind::Text:
            case Kind::AnyValue:  // the engine passes any value as its text
                // A negative text_length would turn into a huge std::size_t, so it counts as 0 and
                // yields empty text.
                a.text = decode_text(in, static_cast<std::size_t>(std::max(entry.options.text_length, 0)));
                break;
            case Kind::Blob:
                a.blob = decode_blob(in);
                a.blob.null = a.null;
                a.null = false;  // the engine always passes the record
                break;
        }
    }
    return args;
}

// Fills every field whatever the kind, so each argument is usable for any parameter. The time is
// 13 * 3600 + 45 * 60 + 30 = 49530 seconds, times 10000 ticks.
std::vector<Argument> ordinary_arguments(const Entry& entry) {
    std::vector<Argument> args(entry.args.size());
    for (std::size_t i = 0; i < args.size(); ++i) {
        Argument& a = args[i];
        a.kind = entry.args[i];
        a.integer = 2;
        a.real = 1.5;
        a.timestamp = {54890, 495300000};  // 2009-02-28 13:45:30
        a.date = {54890};
        a.time = {495300000};
        a.text = "de";
        a.blob.bytes = "velmo text";
    }
    return args;
}

// An empty string means that every check passed. result_null may be a null pointer when the caller
// does not need it.
std::string checked_call(const Entry& entry, const std::vector<Argument>& args, bool* result_null) {
    CallReport report = run_call(entry, args);
    if (result_null) *result_null = report.null;
    return report.error;
}

// fail_at goes straight to allocator::begin_call. The allocation figures are stored before the
// first check, so a report carries them even when it also carries an error.
CallReport run_call(const Entry& entry, const std::vector<Argument>& args, long fail_at) {
    CallReport report;
    auto fail = [&](const std::string& what) {
        report.error = std::string(entry.entry_point) + ": " + what;
        return report;
    };
    const std::size_t n = args.size();
    // With this passing the last argument is the blob to be written, not one to be read.
    const bool blob_result = entry.passing == Passing::BlobParameter;
    std::vector<void*> pointers(n, nullptr);
    std::vector<std::unique_ptr<char, FreeBytes>> texts(n);
    std::vector<std::unique_ptr<BlobSource>> sources(n);
    std::unique_ptr<BlobSink> sink;
    // The pointers lead into this vector, so it must not be resized after the loop below has
    // started.
    std::vector<Argument> copies(args);  // the values the call may read
    std::vector<std::string> before(n);

    for (std::size_t i = 0; i < n; ++i) {
        Argument& a = copies[i];
        // The pointer stays null, which is how SQL NULL reaches the entry point, and the
        // comparison after the call skips it.
        if (a.null) continue;
        switch (a.kind) {
            case Kind::Integer: case Kind::Smallint: pointers[i] = &a.integer; break;
            case Kind::Double: pointers[i] = &a.real; break;
            case Kind::Timestamp: pointers[i] = &a.timestamp; break;
            case Kind::Date: pointers[i] = &a.date; break;
            case Kind::Time: pointers[i] = &a.time; break;
            case Kind::Text:
            case Kind::AnyValue: {
                // Exactly the text and its terminator, so reading past it shows.
                char* p = static_cast<char*>(std::malloc(a.text.size() + 1));
                std::memcpy(p, a.text.c_str(), a.text.size() + 1);
                texts[i].reset(p);
                pointers[i] = p;
                // The terminator is part of the snapshot, so overwriting it is noticed as well.
                before[i].assign(p, a.text.size() + 1);
                break;
            }
            case Kind::Blob:
                if (blob_result && i + 1 == n) {
                    sink = std::make_unique<BlobSink>(a.blob.null);
                    pointers[i] = &sink->record;
                    // Only the record is compared afterwards. The sink's own fields lie outside it
                    // and are expected to change as segments arrive.
                    before[i].assign(reinterpret_cast<const char*>(&sink->record), sizeof(blobcallback));
                } else {
                    sources[i] = std::make_unique<BlobSource>(a.blob);
                    pointers[i] = &sources[i]->record;
                    before[i].assign(reinterpret_cast<const char*>(&sources[i]->record), sizeof(blobcallback));
                }
                break;
        }
        // The remaining kinds are compared over their full width; integers, dates and times all
        // take sizeof(int) bytes.
        if (a.kind != Kind::Text && a.kind != Kind::AnyValue && a.kind != Kind::Blob)
            before[i].assign(static_cast<const char*>(pointers[i]),
                             a.kind == Kind::Double ? sizeof(double)
                             : a.kind == Kind::Timestamp ? sizeof(ISC_TIMESTAMP) : sizeof(int));
    }

    Outcome out;
    bool threw = false;
    // Comes after all the preparation above, so that the harness's own copies and buffers are not
    // counted as the entry point's allocations.
    allocator::begin_call(fail_at);
    try {
        out = entry.invoke(pointers.data());
    } catch (...) {
        // Only noted here, because end_call must run before anything returns.
        threw = true;
    }
    // Asked before end_call, while the allocator's record of this call is still open.
    const bool from_us = out.block && allocator::issued_block(out.block);
    const allocator::CallStats stats = allocator::end_call();
    // Frees the result on every return path, but only a block issued during the call. A blob
    // result points at the sink's record, and a foreign pointer must not reach std::free.
    std::unique_ptr<char, FreeBytes> owned(blob_result || !from_us ? nullptr : static_cast<char*>(out.block));
    report.allocations = stats.allocations;
    report.live = stats.live;
    report.failed = stats.failed;
    report.largest_allocation = stats.largest;
    // Only a block result can be null in this sense; by-value and blob results leave it false.
    report.null = entry.passing == Passing::Block && out.block == nullptr;
    // Inside the server an exception leaving an entry point ends the process.
    if (threw) return fail("an exception left the entry point");

    for (std::size_t i = 0; i < n; ++i) {
        if (!pointers[i]) continue;
        const char* now = static_cast<const char*>(pointers[i]);
        if (std::memcmp(now, before[i].data(), before[i].size()) != 0)
            return fail("argument " + std::to_string(i + 1) + " changed");
    }

    if (blob_result) {
        // The entry may return nothing or the record it was given, but no other address.
        if (out.block && out.block != pointers[n - 1]) return fail("blob result is not the record passed");
        report.value = sink ? sink->written : "";
        // The count keeps results apart that agree in their first 64 MiB but differ in length.
        if (sink && sink->beyond) report.value += "... and " + std::to_string(sink->beyond) + " bytes more";
        return report;
    }
    if (entry.passing == Passing::ByValue) {
        // The raw bytes make a comparison of doubles exact to the bit: 0.0 and -0.0 differ, and a
        // NaN equals itself.
        report.value = entry.result == Kind::Double ? std::string(reinterpret_cast<const char*>(&out.real), sizeof(double))
                                                    : std::to_string(out.integer);
        return report;
    }
    if (!out.block) return report;
    if (!from_us) return fail("result is not a block issued during the call");

    const char* block = static_cast<const char*>(out.block);
    switch (entry.result) {
        case Kind::Text: {
            // The search stops at the block's size, so a result without a terminator is reported
            // and not read past its end.
            const void* end = std::memchr(block, '\0', RESULT_BLOCK_SIZE);
            if (!end) return fail("text result not terminated within its block");
            std::size_t length = static_cast<const char*>(end) - block;
            // The declared length does not include the terminator: with 10 declared, 10 characters
            // pass and 11 fail.
            if (length > static_cast<std::size_t>(entry.options.result_length))
                return fail("text result of " + std::to_string(length) + " characters, declared " +
                            std::to_string(entry.options.result_length));
            report.value.assign(block, length);
            break;
        }
        case Kind::Timestamp: {
            ISC_TIMESTAMP ts;
            // Copied out so that the check works on a real object of the type and not on a cast of
            // the block's bytes.
            std::memcpy(&ts, block, sizeof ts);
            if (outside_domain(&ts))
                return fail("timestamp result " + std::to_string(ts.timestamp_date) + "/" +
                            std::to_string(ts.timestamp_time) + " the engine cannot hold");
            report.value.assign(block, sizeof ts);
            break;
        }
        case Kind::Date: {
            SqlDate d;
            std::memcpy(&d, block, sizeof d);
            if (outside_domain(&d)) return fail("date result " + std::to_string(d.day) + " out of range");
            report.value.assign(block, sizeof d);
            break;
        }
        case Kind::Time: {
            SqlTime t;
            std::memcpy(&t, block, sizeof t);
            if (outside_domain(&t)) return fail("time result " + std::to_string(t.ticks) + " out of range");
            report.value.assign(block, sizeof t);
            break;
        }
        case Kind::Double: report.value.assign(block, sizeof(double)); break;
        case Kind::Smallint: report.value.assign(block, sizeof(short)); break;
        // Here an integer is kept as its raw bytes, whereas a by-value integer becomes decimal
        // text, so the two forms of value cannot be compared with each other.
        default: report.value.assign(block, sizeof(int)); break;
    }
    return report;
}

std::vector<const Entry*> all_entries() {
    // Copies pointers only, so a caller can filter or reorder the list without touching the
    // entries.
    return {entry_points().begin(), entry_points().end()};
}

std::string describe(const Entry& entry, const std::vector<Argument>& args) {
    std::string s = std::string(entry.entry_point) + "(";
    char buf[64];
    for (std::size_t i = 0; i < args.size(); ++i) {
        const Argument& a = args[i];
        if (i) s += ", ";
        if (a.null) {
            s += "NULL";
            continue;
        }
        switch (a.kind) {
            case Kind::Integer: case Kind::Smallint: s += std::to_string(a.integer); break;
            // Seventeen significant digits are enough to read the same double back.
            case Kind::Double: std::snprintf(buf, sizeof buf, "%.17g", a.real); s += buf; break;
            case Kind::Timestamp:
                s += "{" + std::to_string(a.timestamp.timestamp_date) + ", " +
                     std::to_string(a.timestamp.timestamp_time) + "}";
                break;
            case Kind::Date: s += "date " + std::to_string(a.date.day); break;
            case Kind::Time: s += "time " + std::to_string(a.time.ticks); break;
            case Kind::Text:
            case Kind::AnyValue: {
                s += "'";
                for (std::size_t k = 0; k < std::min<std::size_t>(a.text.size(), 60); ++k) {
                    unsigned char c = static_cast<unsigned char>(a.text[k]);
                    // The backslash is escaped too, so a literal \x41 in the text cannot be
                    // mistaken for an escaped byte.
                    if (c >= 32 && c < 127 && c != '\\') {
                        s += static_cast<char>(c);
                    } else {
                        std::snprintf(buf, sizeof buf, "\\x%02x", c);
                        s += buf;
                    }
                }
                // Only the first 60 bytes are shown; the full size is added so that long texts can
                // still be told apart.
                s += a.text.size() > 60 ? "'... (" + std::to_string(a.text.size()) + " bytes)" : "'";
                break;
            }
            case Kind::Blob:
                // Decoded blobs carry their null in blob.null, not in the argument's own flag, so
                // it has to be looked at here.
                s += a.blob.null ? "blob NULL" : "blob of " + std::to_string(a.blob.bytes.size()) + " bytes";
                break;
        }
    }
    return s + ")";
}

}  // namespace velmo::test
