// Blob reads and blobreplacestring on blobs of 64 KiB and 8 MiB served by an
// in-memory callback record in 32 KiB segments. Linear cost shows as about the
// same bytes per second at both sizes (the 8 MiB time about 128 times the
// 64 KiB one); the 8 MiB texts no longer fit the caches, and their heap blocks
// are fresh pages on every call. Run: build/bench/velmo_bench_blob_scaling
#include "blob/blob_queries.hpp"
#include "blob/blob_text.hpp"
#include "blob/blob_writing.hpp"
#include "unit/blob/blob_double.hpp"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

using velmo::test::BlobSink;
using velmo::test::BlobSource;

const std::string& blob_bytes(std::size_t size) {
    static std::string small, large;
    std::string& s = size <= (64 << 10) ? small : large;
    if (s.size() != size) {
        s.clear();
        for (int i = 0; s.size() < size; ++i) s += "line " + std::to_string(i) + " of the blob, e and E\n";
        s.resize(size);
        s.back() = 'Z';
    }
    return s;
}

template <class Call>
void run(benchmark::State& state, Call call) {
    BlobSource blob(blob_bytes(static_cast<std::size_t>(state.range(0))), {32768});
    for (auto _ : state) {
        blob.rewind();
        call(static_cast<BLOBCALLBACK>(blob));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

void BM_working_text(benchmark::State& state) {
    run(state, [](BLOBCALLBACK b) { std::free(intern_blobaspchar(b, 0)); });
}
void BM_blobright(benchmark::State& state) {
    // The window at the end: every byte before it is read too.
    run(state, [](BLOBCALLBACK b) {
        int n = 100;
        std::free(blobright(b, &n));
    });
}
void BM_b_textpos(benchmark::State& state) {
    run(state, [](BLOBCALLBACK b) { std::free(b_textpos("no such text", b)); });
}
void BM_bloblinecount(benchmark::State& state) {
    run(state, [](BLOBCALLBACK b) { std::free(bloblinecount(b)); });
}
void BM_blobreplacestring(benchmark::State& state) {
    run(state, [](BLOBCALLBACK b) {
        BlobSink out;
        int all = 1, ignore_case = 1;
        blobreplacestring(b, "e", "ee", &all, &ignore_case, out);
        benchmark::DoNotOptimize(out.segments().size());
    });
}

}  // namespace

BENCHMARK(BM_working_text)->Arg(64 << 10)->Arg(8 << 20);
BENCHMARK(BM_blobright)->Arg(64 << 10)->Arg(8 << 20);
BENCHMARK(BM_b_textpos)->Arg(64 << 10)->Arg(8 << 20);
BENCHMARK(BM_bloblinecount)->Arg(64 << 10)->Arg(8 << 20);
BENCHMARK(BM_blobreplacestring)->Arg(64 << 10)->Arg(8 << 20);
BENCHMARK_MAIN();
