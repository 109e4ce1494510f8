/*
 * Checks shifts, logical operations and single-bit access on 32-bit integers. The small wrappers
 * turn the pointer interface into plain int calls, and the shared samples mix small values, bit
 * patterns and both ends of the range. Shifts and bit reads are compared with arithmetic rather
 * than with shift operators, so a mistake in shifting cannot hide in the expected value.
 */
#include "numeric/bits.hpp"

#include "support/moments.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>

using velmo::test::take;

namespace {

int shl(int a, int n) { return *take(f_bin_shl(&a, &n)); }
int shr(int a, int n) { return *take(f_bin_shr(&a, &n)); }
int getbit(int a, int bit) { return *take(r_getbit(&a, &bit)); }
int setbit(int a, int bit, int value) { return *take(r_setbit(&a, &bit, &value)); }

const int samples[] = {0, 1, -1, 5, -8, 7, 0x12345678, INT_MIN, INT_MAX, -123456789, 0x55AA55AA};

}  // namespace

TEST(NumericMathBits, ShiftsTakeTheCountModulo32) {
    // Oracles by arithmetic: doubling with 32-bit wrap-around, floor division.
    for (int a : samples)
        for (int n = -70; n <= 70; ++n) {
            // Masking also maps negative counts into 0 to 31: -70 becomes 26.
            int k = n & 31;
            // Unsigned, because doubling a signed int past its range is undefined.
            std::uint32_t doubled = static_cast<std::uint32_t>(a);
            for (int i = 0; i < k; ++i) doubled *= 2u;
            EXPECT_EQ(shl(a, n), static_cast<int>(doubled)) << a << " << " << n;
            // Flooring matches a shift that copies the sign bit: -5 by 1 is -2.5, hence -3.
            EXPECT_EQ(shr(a, n), static_cast<int>(std::floor(a / std::ldexp(1.0, k)))) << a << " >> " << n;
        }
    EXPECT_EQ(shl(1, 33), 2);
    EXPECT_EQ(shr(-8, 1), -4);
    EXPECT_EQ(shl(1, 31), INT_MIN);
}

TEST(NumericMathBits, LogicalOperations) {
    for (int a : samples)
        for (int b : samples) {
            EXPECT_EQ(*take(f_bin_and(&a, &b)), a & b);
            EXPECT_EQ(*take(f_bin_or(&a, &b)), a | b);
            EXPECT_EQ(*take(f_bin_xor(&a, &b)), a ^ b);
        }
    for (int a : samples) EXPECT_EQ(*take(f_bin_not(&a)), -1 - a) << a;
}

TEST(NumericMathBits, GetAndSetSingleBits) {
    struct Case { int a, bit, expected; };
    // Bit numbers outside 0 to 31 answer -1; they are not reduced modulo 32 as shift counts are.
    for (Case c : {Case{5, 0, 1}, Case{5, 1, 0}, Case{-1, 31, 1}, Case{5, 32, -1}, Case{5, -1, -1},
                   Case{INT_MIN, 31, 1}, Case{INT_MAX, 31, 0}, Case{5, INT_MIN, -1}})
        EXPECT_EQ(getbit(c.a, c.bit), c.expected) << c.a << " bit " << c.bit;

    EXPECT_EQ(setbit(0, 31, 1), INT_MIN);
    EXPECT_EQ(setbit(7, 1, 0), 5);
    // Here the expected field holds the value to write. A bit number outside 0 to 31, or a value
    // other than 0 and 1, leaves the 7 unchanged.
    for (Case c : {Case{7, 1, 2}, Case{7, 40, 1}, Case{7, -1, 1}, Case{7, 1, -1}, Case{7, 32, 0}})
        EXPECT_EQ(setbit(c.a, c.bit, c.expected), 7) << c.bit << " := " << c.expected;

    // Reading back what was written, with every other bit untouched; the
    // value of bit k by floor division is the oracle for the read.
    for (int a : samples)
        for (int bit = 0; bit < 32; ++bit) {
            double power = std::ldexp(1.0, bit);
            double q = std::floor(a / power);
            // This is q modulo 2, also for negative q: a = -8 at bit 3 gives q = -1 and -1 + 2 =
            // 1.
            EXPECT_EQ(getbit(a, bit), static_cast<int>(q - 2 * std::floor(q / 2))) << a << " bit " << bit;
            for (int value : {0, 1}) {
                int written = setbit(a, bit, value);
                EXPECT_EQ(getbit(written, bit), value);
                std::uint32_t changed = static_cast<std::uint32_t>(written ^ a);
                EXPECT_TRUE(changed == 0 || changed == (1u << bit)) << a << " bit " << bit;
            }
        }
}
