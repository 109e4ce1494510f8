/*
 * Runs the null-substitution functions through the combinations of present and null arguments.
 * snvl, invl and dnvl take the first non-null argument, while snvl2, invl2 and dnvl2 let a test
 * pointer pick one of two. In both families a null choice gives an empty text or zero and not a
 * null block, which value_of and text_of check while they take over the result.
 */
#include "cond/null_substitution.hpp"

#include "support/moments.hpp"

#include <gtest/gtest.h>

#include <string>

using velmo::AnyValue;
using velmo::test::take;

namespace {

// Any non-null pointer stands for a present test argument: it is never read.
const char some_bytes[] = "";
const AnyValue* const PRESENT = reinterpret_cast<const AnyValue*>(some_bytes);
const AnyValue* const ABSENT = nullptr;

template <class T>
T value_of(T* block) {
    auto owned = take(block);
    // This check is what catches a null block: the fallback T{} is 0 and would otherwise equal the
    // expected neutral value.
    EXPECT_TRUE(owned) << "SQL NULL";
    return owned ? *owned : T{};
}

std::string text_of(char* block) {
    auto owned = take(block);
    EXPECT_TRUE(owned) << "SQL NULL";
    return owned ? std::string(owned.get()) : "<null>";
}

}  // namespace

TEST(CondNullSubstitution, FirstPresentArgumentOrNeutralValue) {
    const int seven = 7, eight = 8;
    const double half = 0.5, nine = 9.0;
    struct Case { bool first, second; };
    for (Case c : {Case{true, true}, Case{true, false}, Case{false, true}, Case{false, false}}) {
        SCOPED_TRACE(testing::Message() << c.first << c.second);
        const char* want_text = c.first ? "a" : c.second ? "b" : "";
        EXPECT_EQ(text_of(snvl(c.first ? "a" : nullptr, c.second ? "b" : nullptr)), want_text);
        // The two arguments differ, so the result shows which one was taken.
        EXPECT_EQ(value_of(invl(c.first ? &seven : nullptr, c.second ? &eight : nullptr)), c.first ? 7 : c.second ? 8 : 0);
        EXPECT_EQ(value_of(dnvl(c.first ? &half : nullptr, c.second ? &nine : nullptr)), c.first ? 0.5 : c.second ? 9.0 : 0.0);
    }
    // An empty text is a value, not NULL.
    EXPECT_EQ(text_of(snvl("", "x")), "");
    // Zero is also the neutral value, so the second argument is 7: a function that treated 0 as
    // missing would return 7.
    const int zero = 0;
    EXPECT_EQ(value_of(invl(&zero, &seven)), 0);
}

TEST(CondNullSubstitution, TestArgumentChoosesWithoutFallingBack) {
    const int one = 1, two = 2;
    const double a = 2.5, b = 9.0;
    for (const AnyValue* test : {PRESENT, ABSENT}) {
        for (bool first : {true, false})
            for (bool second : {true, false}) {
                SCOPED_TRACE(testing::Message() << (test != nullptr) << first << second);
                bool use_first = test != nullptr;
                // Only the chosen argument counts. With the test present, the first null and the
                // second set, the result is neutral, where snvl would have moved on to the second.
                bool present = use_first ? first : second;
                EXPECT_EQ(text_of(snvl2(test, first ? "x" : nullptr, second ? "y" : nullptr)),
                          present ? (use_first ? "x" : "y") : "");
                EXPECT_EQ(value_of(invl2(test, first ? &one : nullptr, second ? &two : nullptr)),
                          present ? (use_first ? 1 : 2) : 0);
                EXPECT_EQ(value_of(dnvl2(test, first ? &a : nullptr, second ? &b : nullptr)),
                          present ? (use_first ? 2.5 : 9.0) : 0.0);
            }
    }
}

TEST(CondNullSubstitution, LongTextsAreCutAtTheBlock) {
    std::string long_text(40000, 'z');
    EXPECT_EQ(text_of(snvl(long_text.c_str(), nullptr)), std::string(velmo::MAX_TEXT, 'z'));
    // The long text comes in as the second argument here, so the cut is checked on that path as
    // well.
    EXPECT_EQ(text_of(snvl2(ABSENT, nullptr, long_text.c_str())), std::string(velmo::MAX_TEXT, 'z'));
}
