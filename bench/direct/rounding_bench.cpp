// Direct calls of the rounding helper's SQL face and of the grouped
// fixed-point text, to set beside BM_BareResultBlock (one result block
// allocated and freed, the floor of every call).
#include "numeric/fixed_point.hpp"
#include "numeric/rounding.hpp"

#include <benchmark/benchmark.h>

namespace {

void BM_Zahlrunden(benchmark::State& state) {
    double value = 1234.5678;
    int decimals = static_cast<int>(state.range(0));
    for (auto _ : state) {
        double* r = zahlrunden(&value, &decimals);
        benchmark::DoNotOptimize(r);
        std::free(r);
    }
}
BENCHMARK(BM_Zahlrunden)->Arg(0)->Arg(2)->Arg(8);

void BM_Fixedpointlang(benchmark::State& state) {
    double value = -1234567.891;
    int decimals = 2;
    for (auto _ : state) {
        char* r = fixedpointlang(&value, &decimals, ",", ".");
        benchmark::DoNotOptimize(r);
        std::free(r);
    }
}
BENCHMARK(BM_Fixedpointlang);

}  // namespace
