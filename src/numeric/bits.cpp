// Bitwise operations on 32-bit integers. Shifts take the count modulo 32 and
// work on the unsigned pattern, so no shift is ever undefined.
#include "numeric/bits.hpp"

#include "registry/registry.hpp"

#include <cstdint>

using namespace velmo;

namespace {

std::uint32_t bits_of(int v) { return static_cast<std::uint32_t>(v); }
int int_of(std::uint32_t v) { return static_cast<int>(v); }
unsigned shift_count(int n) { return bits_of(n) & 31u; }
bool is_bit_number(int bit) { return bit >= 0 && bit <= 31; }

}  // namespace

int* f_bin_and(const int* a, const int* b) {
    if (any_null(a, b)) return nullptr;
    return result(*a & *b);
}

int* f_bin_or(const int* a, const int* b) {
    if (any_null(a, b)) return nullptr;
    return result(*a | *b);
}

int* f_bin_xor(const int* a, const int* b) {
    if (any_null(a, b)) return nullptr;
    return result(*a ^ *b);
}

int* f_bin_not(const int* a) {
    if (any_null(a)) return nullptr;
    return result(~*a);
}

int* f_bin_shl(const int* a, const int* n) {
    if (any_null(a, n)) return nullptr;
    return result(int_of(bits_of(*a) << shift_count(*n)));
}

int* f_bin_shr(const int* a, const int* n) {
    if (any_null(a, n)) return nullptr;
    // Arithmetic shift: C++20 defines >> on a negative value as copying the sign bit.
    return result(*a >> shift_count(*n));
}

int* r_getbit(const int* a, const int* bit) {
    if (any_null(a, bit)) return nullptr;
    if (!is_bit_number(*bit)) return result(-1);
    return result(static_cast<int>((bits_of(*a) >> *bit) & 1u));
}

int* r_setbit(const int* a, const int* bit, const int* value) {
    if (any_null(a, bit, value)) return nullptr;
    if (!is_bit_number(*bit) || (*value != 0 && *value != 1)) return result(*a);
    std::uint32_t mask = 1u << *bit;
    return result(int_of(*value ? bits_of(*a) | mask : bits_of(*a) & ~mask));
}

VELMO_FAMILY(numeric_bits, "numeric", "Bit functions",
    VELMO_FN(f_bin_and, .sample = "6, 3", .expect = "2"),
    VELMO_FN(f_bin_or, .sample = "6, 3", .expect = "7"),
    VELMO_FN(f_bin_xor, .sample = "6, 3", .expect = "5"),
    VELMO_FN(f_bin_not, .sample = "0", .expect = "-1"),
    VELMO_FN(f_bin_shl, .sample = "1, 33", .expect = "2"),
    VELMO_FN(f_bin_shr, .sample = "-8, 1", .expect = "-4"),
    VELMO_FN(r_getbit, .sample = "-1, 31", .expect = "1"),
    VELMO_FN(r_setbit, .sample = "0, 31, 1", .expect = "-2147483648"))
