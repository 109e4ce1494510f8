/*
 * Holds two results of version() at once, so equal addresses would reveal a buffer shared between
 * calls.
 */
#include "cond/version.hpp"

#include "support/moments.hpp"

#include <gtest/gtest.h>

TEST(CondVersion, AnswersTheVersionInAFreshBlockEachTime) {
    auto a = velmo::test::take(version());
    auto b = velmo::test::take(version());
    ASSERT_TRUE(a && b);
    EXPECT_NE(a.get(), b.get());
    EXPECT_STREQ(a.get(), "velmo 20090128a");
    EXPECT_EQ(std::strlen(b.get()), 15u);
}
