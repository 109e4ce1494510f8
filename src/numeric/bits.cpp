// Bitwise operations on 32-bit integers. Shifts take the count modulo 32 and
// work on the unsigned pattern, so no shift is ever undefined.
#include "numeric/bits.hpp"

#include "registry/registry.hpp"

#include <cstdint>

using namespace velmo;

namespace {

// Conversion to unsigned is modulo 2^32 and keeps the bit pattern: -1 becomes 0xFFFFFFFF.
std::uint32_t bits_of(int v) { return static_cast<std::uint32_t>(v); }
// The way back, also modulo 2^32 in C++20: 0x80000000 becomes -2147483648.
int int_of(std::uint32_t v) { return static_cast<int>(v); }
// Keeps the low five bits, so the count is between 0 and 31 whatever comes in: 33 gives 1, 32
// gives 0 and -1 gives 31.
unsigned shift_count(int n) { return bits_of(n) & 31u; }
// Bit numbers are refused when out of range, not wrapped as shift counts are.
bool is_bit_number(int bit) { return bit >= 0 && bit <= 31; }

}  // namespace

int* f_bin_and(const int* a, const int* b) {
    if (any_null(a, b)) return nullptr;
    // Negative operands take part with their two's complement pattern: -1 has every bit set, so -1
    // and 3 give 3.
    return result(*a & *b);
}

int* f_bin_or(const int* a, const int* b) {
    if (any_null(a, b)) return nullptr;
    return result(*a | *b);
}

int* f_bin_xor(const int* a, const int* b) {
    if (any_null(a, b)) return nullptr;
    // Applying the same second value twice restores the first: 6 ^ 3 is 5, and 5 ^ 3 is 6.
    return result(*a ^ *b);
}

int* f_bin_not(const int* a) {
    if (any_null(a)) return nullptr;
    // In two's complement this equals -value - 1, so 5 gives -6.
    return result(~*a);
}

int* f_bin_shl(const int* a, const int* n) {
    if (any_null(a, n)) return nullptr;
    // Shifting the unsigned pattern lets a bit move into the sign position: 1 by 31 gives
    // -2147483648. A count of 32 leaves the value as it is.
    return result(int_of(bits_of(*a) << shift_count(*n)));
}

int* f_bin_shr(const int* a, const int* n) {
    if (any_null(a, n)) return nullptr;
    // Arithmetic shift: C++20 defines >> on a negative value as copying the sign bit.
    return result(*a >> shift_count(*n));
}

int* r_getbit(const int* a, const int* bit) {
    if (any_null(a, bit)) return nullptr;
    // -1 cannot be mistaken for a bit, which is 0 or 1. The test also protects the shift below,
    // which is undefined for counts outside 0 to 31.
    if (!is_bit_number(*bit)) return result(-1);
    // The wanted bit is moved to the units place and the rest masked off: for 6 (binary 110) and
    // bit 1, 6 >> 1 is 3, and 3 & 1 is 1.
    return result(static_cast<int>((bits_of(*a) >> *bit) & 1u));
}

int* r_setbit(const int* a, const int* bit, const int* value) {
    if (any_null(a, bit, value)) return nullptr;
    // A refused bit number or flag looks the same to the caller as a bit that already had the
    // wanted value.
    if (!is_bit_number(*bit) || (*value != 0 && *value != 1)) return result(*a);
    std::uint32_t mask = 1u << *bit;
    // For 5 (binary 101), setting bit 1 uses mask 2 and gives 7; clearing bit 0 uses mask 1 and
    // gives 4.
    return result(int_of(*value ? bits_of(*a) | mask : bits_of(*a) & ~mask));
}

VELMO_FAMILY(numeric_bits, "numeric", "Bit functions",
    VELMO_FN(f_bin_and, .sample = "6, 3", .expect = "2",
             .params = "first, second",
             .doc = "The bitwise AND of the two 32-bit integers.",
             .search = "binary, bits, BIN_AND"),
    VELMO_FN(f_bin_or, .sample = "6, 3", .expect = "7",
             .params = "first, second",
             .doc = "The bitwise OR of the two 32-bit integers.",
             .search = "binary, bits, BIN_OR"),
    VELMO_FN(f_bin_xor, .sample = "6, 3", .expect = "5",
             .params = "first, second",
             .doc = "The bitwise exclusive OR of the two 32-bit integers.",
             .search = "binary, bits, BIN_XOR"),
    VELMO_FN(f_bin_not, .sample = "0", .expect = "-1",
             .params = "value",
             .doc = "The one's complement: every bit of the 32-bit integer inverted.",
             .search = "binary, bits, BIN_NOT"),
    VELMO_FN(f_bin_shl, .sample = "1, 33", .expect = "2",
             .params = "value, count",
             .doc = "The value shifted left by the count modulo 32 (only its low five bits count, so 33 shifts by 1); bits shifted past bit 31 are lost, and the sign can change.",
             .search = "binary, bits, shift, BIN_SHL"),
    VELMO_FN(f_bin_shr, .sample = "-8, 1", .expect = "-4",
             .params = "value, count",
             .doc = "The value shifted right arithmetically, the sign bit copied in, by the count modulo 32 (-8 by 1 gives -4).",
             .search = "binary, bits, shift, BIN_SHR"),
    VELMO_FN(r_getbit, .sample = "-1, 31", .expect = "1",
             .params = "value, bit",
             .doc = "Bit number `bit` of the value, 0 or 1; bits are numbered from 0 (the least significant) to 31. Any other bit number, negative ones included, gives -1.",
             .search = "binary, bits, test bit"),
    VELMO_FN(r_setbit, .sample = "0, 31, 1", .expect = "-2147483648",
             .params = "value, bit, flag",
             .doc = "The value with bit number `bit` (0 = least significant … 31) set when the flag is 1 or cleared when it is 0. A bit number outside 0 to 31 or a flag other than 0 and 1 gives the value unchanged.",
             .search = "binary, bits, set bit"))
