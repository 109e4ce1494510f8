// Starves every entry point of memory: for each argument set, the call is
// repeated with its first, second, ... allocation failing (result blocks from
// ib_util_malloc and the heap alike, up to the last one the call makes). Each
// time the entry point must answer NULL, or the value it gives with memory
// to spare, and leave nothing allocated but its result block. The heap is
// replaced in this program only (heap_interposer.cpp).
#include "support/entry_calls.hpp"
#include "support/test_allocator.hpp"

#include <gtest/gtest.h>

#include <random>

using namespace velmo;
using namespace velmo::test;

namespace {

constexpr int RANDOM_SETS = 12;
constexpr long MAX_FAILURE_POINTS = 300;

// What may stay allocated after a call: its result block.
long kept(const Entry& e, const CallReport& r) { return e.passing == Passing::Block && !r.null ? 1 : 0; }

std::vector<std::vector<Argument>> argument_sets(const Entry& e) {
    std::vector<std::vector<Argument>> sets{ordinary_arguments(e)};
    std::mt19937_64 random(0xa110c + e.args.size());
    for (int k = 0; k < RANDOM_SETS; ++k) {
        std::vector<std::uint8_t> bytes(64 + random() % 512);
        for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
        ByteSource in(bytes.data(), bytes.size());
        auto args = decode_arguments(e, in);
        // Non-NULL arguments reach the allocations.
        for (Argument& a : args) a.null = false;
        for (Argument& a : args) a.blob.null = false;
        sets.push_back(std::move(args));
    }
    return sets;
}

}  // namespace

TEST(AllocationFailure, HeapIsInterposed) { EXPECT_TRUE(allocator::heap_interposed()); }

TEST(AllocationFailure, EveryEntryPointAnswersNullWithoutLeakingWhenAnyAllocationFails) {
    long calls = 0, failure_points = 0;
    for (const Entry* e : all_entries()) {
        for (const auto& args : argument_sets(*e)) {
            const CallReport full = run_call(*e, args);
            // Generators answer anew each time; only their NULL rule can be held to.
            const bool repeatable = run_call(*e, args).value == full.value;
            calls += 2;
            if (!full.error.empty()) {
                ADD_FAILURE() << full.error << " in " << describe(*e, args);
                continue;
            }
            EXPECT_EQ(full.live, kept(*e, full)) << "leaks with memory to spare (" << full.allocations << " allocations): " << describe(*e, args);
            const long points = std::min(full.allocations, MAX_FAILURE_POINTS);
            for (long n = 1; n <= points; ++n) {
                const CallReport starved = run_call(*e, args, n);
                ++calls;
                ++failure_points;
                const std::string where = "allocation " + std::to_string(n) + " of " +
                                          std::to_string(full.allocations) + " failing in " + describe(*e, args);
                if (!starved.error.empty()) {
                    ADD_FAILURE() << starved.error << ", " << where;
                    break;
                }
                if (e->passing == Passing::BlobParameter) {
                    // A blob written so far stays written; nothing else may appear.
                    EXPECT_EQ(starved.value, full.value.substr(0, starved.value.size())) << where;
                } else if (repeatable) {
                    EXPECT_TRUE(starved.null || starved.value == full.value) << "answered other than NULL, " << where;
                }
                EXPECT_EQ(starved.live, kept(*e, starved)) << "leaks, " << where;
            }
        }
    }
    std::printf("allocation failure: %ld calls, %ld failing allocations\n", calls, failure_points);
}

// A blob replacement that grows a 140,000-byte text by a 32,000-byte
// replacement for every byte runs to 4.48 GB; it is written as it is made,
// holding no more than the text and one segment at a time.
TEST(AllocationFailure, BlobReplacementHoldsTheTextAndOneSegmentNotTheResult) {
    const Entry* replace = nullptr;
    for (const Entry* e : all_entries())
        if (std::string_view(e->entry_point) == "blobreplacestring") replace = e;
    ASSERT_NE(replace, nullptr);
    auto args = ordinary_arguments(*replace);
    args[0].blob.bytes = std::string(140000, 'a');
    args[1].text = "a";
    args[2].text = std::string(32000, 'b');
    args[3].integer = 1;
    args[4].integer = 0;
    const CallReport report = run_call(*replace, args);
    ASSERT_EQ(report.error, "");
    EXPECT_LE(report.largest_allocation, std::size_t{140000 + 1 + 65535});
    const std::size_t kept = std::size_t{64} << 20;
    EXPECT_EQ(report.value.substr(0, 32000), std::string(32000, 'b'));
    EXPECT_EQ(report.value.substr(kept), "... and " + std::to_string(std::size_t{140000} * 32000 - kept) + " bytes more");
}
