#include "cond/conditional.hpp"

#include "support/moments.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string chosen(const char* a, const char* op, const char* b) {
    auto r = velmo::test::take(aif(a, op, b, "yes", "no"));
    return r ? std::string(r.get()) : "<null>";
}

}  // namespace

TEST(CondConditional, AifComparesTextsAsBytesAndNumbersAtSinglePrecision) {
    struct Case { const char* a; const char* op; const char* b; const char* expected; };
    const Case cases[] = {
        {"10", "n<", "9", "no"}, {"10", "<", "9", "yes"},
        // 2^24 + 1 rounds to 2^24 in single precision; 1 + 1e-8 to 1, 1 + 1e-7 does not.
        {"16777217", "n=", "16777216", "yes"}, {"16777217", "=", "16777216", "no"},
        {"1.00000001", "n=", "1", "yes"}, {"1.0000001", "n=", "1", "no"}, {"1.0000001", "n>", "1", "yes"},
        // Text that is not a number reads as 0; leading blanks, signs, hex
        // digits and exponents are read, the rest ignored.
        {"abc", "n=", "xyz", "yes"}, {"abc", "n=", "0", "yes"}, {" -2.5e1x", "n=", "-25", "yes"},
        {"0x10", "n=", "16", "yes"}, {"1e39", "n>", "3.4e38", "yes"}, {"1e39", "n=", "inf", "yes"},
        {"nan", "n<>", "nan", "yes"}, {"nan", "n=", "nan", "no"}, {"nan", "n<", "1", "no"},
        {"nan", "n>=", "1", "no"}, {"1", "n<=", "nan", "no"}, {"nan", "n>", "1", "no"},
        {"2", "n<>", "3", "yes"}, {"3", "n<=", "3", "yes"}, {"3", "n>=", "4", "no"}, {"4", "n>", "3", "yes"},
        // Bytes compare unsigned: upper case before lower case, Latin-1 after ASCII.
        {"Zebra", "<", "apple", "yes"}, {"\xE9t\xE9", ">", "zoo", "yes"}, {"ab", "<", "abc", "yes"},
        {"abc", ">=", "ab", "yes"}, {"", "<", "a", "yes"}, {"", "=", "", "yes"}, {"a", "<>", "a", "no"},
        {"a", "<=", "a", "yes"}, {"b", ">", "a", "yes"}, {"a ", "=", "a", "no"},
        // The operator must match exactly.
        {"a", "==", "a", "no"}, {"a", "= ", "a", "no"}, {"a", "", "a", "no"}, {"1", "n", "1", "no"},
        {"1", "N=", "1", "no"}, {"1", "n=n", "1", "no"}, {"a", "!=", "b", "no"}, {"1", "nn=", "1", "no"},
    };
    for (const Case& c : cases) EXPECT_EQ(chosen(c.a, c.op, c.b), c.expected) << c.a << " " << c.op << " " << c.b;
}

TEST(CondConditional, AifIsNullForAnyNullArgument) {
    const char* x = "1";
    for (int missing = 0; missing < 5; ++missing) {
        const char* a[5] = {x, "=", x, "yes", "no"};
        a[missing] = nullptr;
        EXPECT_EQ(aif(a[0], a[1], a[2], a[3], a[4]), nullptr) << missing;
    }
    // A chosen text longer than the block is cut, never written past it.
    std::string long_text(40000, 'y');
    auto r = velmo::test::take(aif("1", "=", "1", long_text.c_str(), "no"));
    ASSERT_TRUE(r);
    EXPECT_EQ(std::string(r.get()), std::string(velmo::MAX_TEXT, 'y'));
}
