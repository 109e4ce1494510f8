// The bit functions against BIN_AND, BIN_OR, BIN_XOR, BIN_NOT, BIN_SHL and
// BIN_SHR. The engine shifts in 64 bits, so left shifts are compared on
// their low 32 bits.
#include "support/sweeps.hpp"

#include <gtest/gtest.h>

using namespace velmo::engine;

namespace {

// The factor 4294967 spreads a over nearly the whole 32-bit range, from -2147483500 to 2143338994,
// so the INTEGER cast cannot overflow; n covers 0 to 31.
const std::string words = rows(
    "CAST((i - 500) * 4294967 + j * 7919 AS INTEGER) AS a,"
    " CAST(MOD(i * 7919 + j * 104729, 2000003) - 1000001 AS INTEGER) AS b,"
    " CAST(MOD(i * 7 + j, 32) AS INTEGER) AS n", 20);
const char* LOW_WORD = "4294967295";

// Bit 31 shows the need: BIN_SHL(1, 31) is 2147483648 in 64 bits but -2147483648 in 32, and both
// mask to 2147483648.
std::string low(const std::string& e) { return "BIN_AND(" + e + ", " + LOW_WORD + ")"; }

}  // namespace

TEST(NumericMathBitsEngine, LogicalOperationsMatchTheBuiltins) {
    EXPECT_EQ(expect_same(words, "f_bin_and(a, b)", "BIN_AND(a, b)"), 20000);
    expect_same(words, "f_bin_or(a, b)", "BIN_OR(a, b)");
    expect_same(words, "f_bin_xor(a, b)", "BIN_XOR(a, b)");
    expect_same(words, "f_bin_not(a)", "BIN_NOT(a)");
}

TEST(NumericMathBitsEngine, ShiftsMatchTheBuiltinsForCounts0To31) {
    expect_same(words, low("f_bin_shl(a, n)"), low("BIN_SHL(a, n)"));
    // No mask here: a 32-bit value shifted right still fits 32 bits.
    expect_same(words, "f_bin_shr(a, n)", "BIN_SHR(a, n)");
    // Counts beyond 0-31 wrap around.
    expect_same(words, "f_bin_shl(a, n + 32) - f_bin_shl(a, n - 64)", "0");
    expect_same(words, "f_bin_shr(b, n - 32)", "BIN_SHR(b, n)");
}

TEST(NumericMathBitsEngine, SingleBitsMatchShiftsAndMasks) {
    expect_same(words, "r_getbit(a, n)", "BIN_AND(BIN_SHR(a, n), 1)");
    expect_same(words, low("r_setbit(a, n, 1)"), low("BIN_OR(a, BIN_SHL(1, n))"));
    expect_same(words, low("r_setbit(a, n, 0)"), low("BIN_AND(a, BIN_NOT(BIN_SHL(1, n)))"));
    expect_same(words, "r_setbit(a, n + 32, 1) - r_setbit(a, n, 2)", "0");
    // Unlike shift counts, bit numbers outside 0-31 do not wrap when reading: 32 to 63 and -1 to
    // -32 are each expected to give -1.
    expect_same(words, "r_getbit(a, n + 32) + r_getbit(a, -1 - n)", "-2");
}
