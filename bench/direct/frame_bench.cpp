// Direct calls of simple entry points beside the bare cost of one result
// block (ib_util_malloc of 32768 bytes and free), the floor of every call.
#include "cond/version.hpp"
#include "date/arithmetic.hpp"
#include "date/calendar_rules.hpp"
#include "support/moments.hpp"

#include <benchmark/benchmark.h>

namespace {

void BM_BareResultBlock(benchmark::State& state) {
    for (auto _ : state) {
        // DoNotOptimize keeps the compiler from removing the unused allocate and free pair, which
        // would leave an empty loop as the floor.
        void* block = ib_util_malloc(velmo::RESULT_BLOCK_SIZE);
        benchmark::DoNotOptimize(block);
        std::free(block);
    }
}
BENCHMARK(BM_BareResultBlock);

void BM_Version(benchmark::State& state) {
    for (auto _ : state) {
        char* r = version();
        benchmark::DoNotOptimize(r);
        std::free(r);
    }
}
BENCHMARK(BM_Version);

void BM_RIsLeapYear(benchmark::State& state) {
    int year = 2008;
    for (auto _ : state) {
        // Arguments go in by pointer and the result is a block the caller owns, so it is freed in
        // every iteration.
        int* r = r_isleapyear(&year);
        benchmark::DoNotOptimize(r);
        std::free(r);
    }
}
BENCHMARK(BM_RIsLeapYear);

void BM_AddDay(benchmark::State& state) {
    ISC_TIMESTAMP t = velmo::test::ts(2009, 12, 31, 23);
    int days = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // From 31 December 2009, 1 day enters 2010, 400 days reach 4 February 2011, and 100000
        // days span over 273 years.
        ISC_TIMESTAMP* r = addday(&t, &days);
        benchmark::DoNotOptimize(r);
        std::free(r);
    }
}
BENCHMARK(BM_AddDay)->Arg(1)->Arg(400)->Arg(100000);

void BM_AddMonth(benchmark::State& state) {
    // Thirteen months after 31 January 2009 is February 2010, which has no 31st.
    ISC_TIMESTAMP t = velmo::test::ts(2009, 1, 31, 8);
    int months = 13;
    for (auto _ : state) {
        ISC_TIMESTAMP* r = addmonth(&t, &months);
        benchmark::DoNotOptimize(r);
        std::free(r);
    }
}
BENCHMARK(BM_AddMonth);

}  // namespace
