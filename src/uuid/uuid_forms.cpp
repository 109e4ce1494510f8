#include "uuid/uuid_forms.hpp"

#include <array>
#include <cstdlib>
#include <cstring>

namespace velmo {
namespace {

// urlchars values by byte, -1 elsewhere: fixed, whatever the locale says.
constexpr std::array<signed char, 256> URL_VALUES = [] {
    std::array<signed char, 256> values{};
    for (auto& v : values) v = -1;
    for (int i = 0; i < 64; ++i) values[static_cast<unsigned char>(urlchars[i])] = static_cast<signed char>(i);
    return values;
}();

constexpr int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

constexpr bool is_guid_char(char c) { return c == '-' || hex_value(c) >= 0; }
bool is_compressed_char(char c) { return URL_VALUES[static_cast<unsigned char>(c)] >= 0; }

// The length of the run of `accepted` characters at the start of `text`, but
// no further than `limit` + 1: enough to tell whether it is exactly `limit`.
template <class Accepts>
std::size_t run_length(const char* text, std::size_t limit, Accepts accepted) {
    std::size_t n = 0;
    while (n <= limit && text[n] != '\0' && accepted(text[n])) ++n;
    return n;
}

// One field of the text form, read the way strtol reads base 16 within the
// field: an optional leading '-' negates, reading stops at the first
// character that is no hex digit. `text` holds `length` characters.
std::uint64_t hex_field(const char* text, std::size_t length, std::size_t from, std::size_t count) {
    std::size_t end = from + count < length ? from + count : length;
    std::size_t at = from;
    bool negative = at < end && text[at] == '-';
    if (negative) ++at;
    std::uint64_t value = 0;
    for (; at < end && hex_value(text[at]) >= 0; ++at) value = (value << 4) | static_cast<unsigned>(hex_value(text[at]));
    return negative ? 0 - value : value;
}

constexpr char HEX_DIGITS[] = "0123456789abcdef";

char* put_hex(char* out, std::uint64_t value, int digits) {
    for (int i = digits - 1; i >= 0; --i) *out++ = HEX_DIGITS[(value >> (4 * i)) & 15];
    return out;
}

// The compressed form's 16 bytes as one 128-bit number (two halves: the
// 32-bit build has no 128-bit integer): node, clock_seq_low,
// clock_seq_hi_and_reserved, time_hi_and_version, time_mid, time_low.
struct Wide {
    std::uint64_t high = 0, low = 0;
    // The number shifted left by 0 < bits < 64, with value in the new bits.
    void push(unsigned bits, std::uint64_t value) {
        high = (high << bits) | (low >> (64 - bits));
        low = (low << bits) | value;
    }
    // The low 64 bits of the number shifted right by n < 128.
    std::uint64_t shifted(unsigned n) const {
        if (n == 0) return low;
        if (n < 64) return (low >> n) | (high << (64 - n));
        return high >> (n - 64);
    }
};

Wide compressed_value(const uuid_record& u) {
    Wide v;
    for (int i = 0; i < 6; ++i) v.push(8, u.node[i]);
    v.push(8, u.clock_seq_low);
    v.push(8, u.clock_seq_hi_and_reserved);
    v.push(16, u.time_hi_and_version);
    v.push(16, u.time_mid);
    v.push(32, u.time_low);
    return v;
}

}  // namespace
}  // namespace velmo

using namespace velmo;

int check_uuid(const char* text) {
    if (!text) return 0;
    return run_length(text, GUID_LENGTH, is_guid_char) == GUID_LENGTH ? 1 : 0;
}

int check_uuidcompr(const char* text) {
    if (!text) return 0;
    return run_length(text, COMPRESSED_LENGTH, is_compressed_char) == COMPRESSED_LENGTH ? 1 : 0;
}

int sq_to_int(char c) { return URL_VALUES[static_cast<unsigned char>(c)]; }

char* uuid_record_to_text(const uuid_record* uuid, char* out) {
    char* p = out;
    p = put_hex(p, uuid->time_low, 8);
    *p++ = '-';
    p = put_hex(p, uuid->time_mid, 4);
    *p++ = '-';
    p = put_hex(p, uuid->time_hi_and_version, 4);
    *p++ = '-';
    p = put_hex(p, uuid->clock_seq_hi_and_reserved, 2);
    p = put_hex(p, uuid->clock_seq_low, 2);
    *p++ = '-';
    for (unsigned char byte : uuid->node) p = put_hex(p, byte, 2);
    *p = '\0';
    return out;
}

uuid_record* text_to_uuid_record(const char* text, uuid_record* uuid) {
    std::size_t length = strnlen(text, GUID_LENGTH);
    uuid->time_low = static_cast<std::uint32_t>(hex_field(text, length, 0, 8));
    uuid->time_mid = static_cast<std::uint16_t>(hex_field(text, length, 9, 4));
    uuid->time_hi_and_version = static_cast<std::uint16_t>(hex_field(text, length, 14, 4));
    uuid->clock_seq_hi_and_reserved = static_cast<std::uint8_t>(hex_field(text, length, 19, 2));
    uuid->clock_seq_low = static_cast<std::uint8_t>(hex_field(text, length, 21, 2));
    for (std::size_t i = 0; i < 6; ++i) uuid->node[i] = static_cast<std::uint8_t>(hex_field(text, length, 24 + 2 * i, 2));
    return uuid;
}

char* uuid_record_to_compressed(const uuid_record* uuid, char* out) {
    const Wide v = compressed_value(*uuid);
    for (unsigned i = 0; i < COMPRESSED_LENGTH; ++i)
        out[COMPRESSED_LENGTH - 1 - i] = urlchars[v.shifted(6 * i) & 63];
    out[COMPRESSED_LENGTH] = '\0';
    return out;
}

uuid_record* compressed_to_uuid_record(const char* text, uuid_record* uuid) {
    // The first digit stands for 2^126 and up: only its low 2 bits fit in 128
    // bits. A character that is no digit, or a text that ends early, counts 0.
    Wide v;
    bool ended = false;
    for (std::size_t i = 0; i < COMPRESSED_LENGTH; ++i) {
        if (text[i] == '\0') ended = true;
        int digit = ended ? 0 : sq_to_int(text[i]);
        v.push(6, static_cast<unsigned>(digit < 0 ? 0 : digit));
    }
    uuid->time_low = static_cast<std::uint32_t>(v.shifted(0));
    uuid->time_mid = static_cast<std::uint16_t>(v.shifted(32));
    uuid->time_hi_and_version = static_cast<std::uint16_t>(v.shifted(48));
    uuid->clock_seq_hi_and_reserved = static_cast<std::uint8_t>(v.shifted(64));
    uuid->clock_seq_low = static_cast<std::uint8_t>(v.shifted(72));
    for (unsigned i = 0; i < 6; ++i) uuid->node[i] = static_cast<std::uint8_t>(v.shifted(80 + 8 * (5 - i)));
    return uuid;
}

std::tm* uuid_record_timestamp(const uuid_record* uuid) {
    // Bit 12 of time_hi_and_version is version 1's mark, not time.
    uuid_time_t timestamp = (static_cast<uuid_time_t>(uuid->time_hi_and_version & ~0x1000u) << 48) |
                            (static_cast<uuid_time_t>(uuid->time_mid) << 32) | uuid->time_low;
    // Whole seconds from 1970 in 64 bits, rounded down also before 1970.
    constexpr uuid_time_t PER_SECOND = 10000000;
    std::int64_t seconds;
    if (timestamp >= UUID_EPOCH_OFFSET) {
        seconds = static_cast<std::int64_t>((timestamp - UUID_EPOCH_OFFSET) / PER_SECOND);
    } else {
        uuid_time_t before = UUID_EPOCH_OFFSET - timestamp;
        seconds = -static_cast<std::int64_t>((before + PER_SECOND - 1) / PER_SECOND);
    }
    auto* moment = static_cast<std::tm*>(std::malloc(sizeof(std::tm)));
    if (!moment) return nullptr;
    std::time_t t = static_cast<std::time_t>(seconds);
    if (!localtime_r(&t, moment)) {
        std::free(moment);
        return nullptr;
    }
    return moment;
}
