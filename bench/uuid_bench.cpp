// MD5 digest throughput on 32 KiB beside OpenSSL's MD5 in the same run, and
// UUIDs per second of each generator from 1 and 16 threads. Prints the
// throughput ratio at the end (target: at least 0.85 of OpenSSL).
// Run: build/bench/velmo_bench_uuid
#include "uuid/generator.hpp"
#include "uuid/md5.hpp"
#include "uuid/uuid_generators.hpp"

#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

// Two MD5 benchmarks hash one shared buffer, built on first use, and report bytes processed, from
// which the library derives a bytes_per_second counter. The UUID benchmarks report items instead,
// so they leave no entry in the reporter's map. main runs everything through RatioReporter and
// only then looks up the two MD5 results by function name, so renaming either function means
// changing the string in main too.
const std::vector<unsigned char>& message_32k() {
    static const std::vector<unsigned char> message = [] {
        std::vector<unsigned char> m(32768);
        // The cast keeps the low eight bits, so the bytes begin 7, 138, 13 (269 - 256). As 131 is
        // odd, 256 bytes in a row take every value once before the pattern repeats.
        for (std::size_t i = 0; i < m.size(); ++i) m[i] = static_cast<unsigned char>(i * 131 + 7);
        return m;
    }();
    return message;
}

void BM_Md5_32KiB_velmo(benchmark::State& state) {
    const auto& m = message_32k();
    unsigned char digest[16];
    for (auto _ : state) {
        MD5Context context;
        MD5Init(&context);
        MD5Update(&context, m.data(), static_cast<unsigned>(m.size()));
        MD5Final(digest, &context);
        benchmark::DoNotOptimize(digest);
    }
    // Multiplied in 64 bits: at 32768 bytes a pass, a signed 32-bit total would overflow after
    // 65536 iterations.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(m.size()));
}
BENCHMARK(BM_Md5_32KiB_velmo)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_Md5_32KiB_OpenSSL(benchmark::State& state) {
    const auto& m = message_32k();
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned length = 0;
    // One context serves the whole loop, because EVP_DigestInit_ex resets it on each pass; its
    // allocation stays outside the timed part.
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    const EVP_MD* md5 = EVP_md5();
    for (auto _ : state) {
        EVP_DigestInit_ex(context, md5, nullptr);
        EVP_DigestUpdate(context, m.data(), m.size());
        EVP_DigestFinal_ex(context, digest, &length);
        benchmark::DoNotOptimize(digest);
    }
    EVP_MD_CTX_free(context);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(m.size()));
}
BENCHMARK(BM_Md5_32KiB_OpenSSL)->Repetitions(5)->ReportAggregatesOnly(true);

// Whole SQL calls (record, text form, result block) from 1 and 16 threads:
// the version 1 generators share one mutex, version 4 only the kernel.
template <char* (*Generator)()>
void BM_Uuid(benchmark::State& state) {
    for (auto _ : state) {
        char* r = Generator();
        benchmark::DoNotOptimize(r);
        // The caller owns the returned block. Freeing it inside the loop keeps memory level and
        // counts the release as part of the call.
        std::free(r);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
// Rates would otherwise be based on CPU time, in which a thread waiting for a mutex hardly shows;
// wall-clock time makes contention among 16 threads visible.
BENCHMARK(BM_Uuid<uuid1mac>)->Threads(1)->Threads(16)->UseRealTime();
BENCHMARK(BM_Uuid<uuid1rand>)->Threads(1)->Threads(16)->UseRealTime();
BENCHMARK(BM_Uuid<uuid4>)->Threads(1)->Threads(16)->UseRealTime();
BENCHMARK(BM_Uuid<uuid1maccompr>)->Threads(1)->Threads(16)->UseRealTime();
BENCHMARK(BM_Uuid<uuid4compr>)->Threads(1)->Threads(16)->UseRealTime();

// The records alone, without text or result block.
void BM_UuidRecordV1(benchmark::State& state) {
    // Each benchmark thread runs this function itself and so fills its own record.
    uuid_record u;
    for (auto _ : state) {
        uuid_create_v1(&u, 0);
        benchmark::DoNotOptimize(u);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_UuidRecordV1)->Threads(1)->Threads(16)->UseRealTime();

void BM_UuidRecordV4(benchmark::State& state) {
    uuid_record u;
    for (auto _ : state) {
        uuid_create_v4(&u);
        benchmark::DoNotOptimize(u);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_UuidRecordV4)->Threads(1)->Threads(16)->UseRealTime();

// Keeps the bytes per second of every run (the best repetition's median).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // The aggregates of one benchmark share a function name, so a later one such as the
            // standard deviation would overwrite the median in the map.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
            auto it = run.counters.find("bytes_per_second");
            if (it != run.counters.end()) bytes_per_second[run.run_name.function_name] = it->second.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // The key is the bare function name, without suffixes such as the repetition count.
    std::map<std::string, double> bytes_per_second;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto ours = reporter.bytes_per_second.find("BM_Md5_32KiB_velmo");
    auto theirs = reporter.bytes_per_second.find("BM_Md5_32KiB_OpenSSL");
    // A filter on the command line can leave out either benchmark; the ratio line is then omitted.
    // The last test keeps the division from meeting zero.
    if (ours != reporter.bytes_per_second.end() && theirs != reporter.bytes_per_second.end() && theirs->second > 0)
        std::printf("MD5 on 32 KiB: velmo %.0f MB/s, OpenSSL %.0f MB/s, ratio %.3f (target >= 0.85)\n",
                    ours->second / 1e6, theirs->second / 1e6, ours->second / theirs->second);
    benchmark::Shutdown();
    return 0;
}
