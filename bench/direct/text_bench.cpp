// The positional text functions over input lengths from 64 bytes to a full
// block: time per call should grow in proportion to the length.
#include "string/characters.hpp"
#include "string/padding.hpp"
#include "string/phonetic.hpp"
#include "string/substrings.hpp"
#include "string/trimming.hpp"

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string sample(std::size_t length) {
    static const char alphabet[] = "the quick\t brown \xE9\xA0 fox,,, 0123 SCHMIDT";
    std::string s;
    // Stepping by 7 through 39 characters visits each one before repeating, as 7 and 39 share no
    // factor; the text starts t, c, w, o. The minus 1 leaves out the closing NUL, which would cut
    // the text short when passed as a C string.
    for (std::size_t i = 0; i < length; ++i) s += alphabet[(i * 7) % (sizeof alphabet - 1)];
    return s;
}

template <class F>
void run(benchmark::State& state, F call) {
    const std::string text = sample(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        char* r = call(text.c_str(), static_cast<int>(text.size()));
        benchmark::DoNotOptimize(r);
        std::free(r);
    }
    // Counts input bytes, not output bytes, so linear cost shows as a steady rate over the
    // lengths.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

void BM_Reverse(benchmark::State& s) { run(s, [](const char* t, int) { return reverse(t); }); }
void BM_Lrtrim(benchmark::State& s) { run(s, [](const char* t, int) { return lrtrim(t); }); }
void BM_Repeattrim(benchmark::State& s) { run(s, [](const char* t, int) { return repeattrim(t, ","); }); }
void BM_Stripstring(benchmark::State& s) { run(s, [](const char* t, int) { return stripstring(t, "aeiou ,"); }); }
void BM_Strrepeat(benchmark::State& s) {
    // Even the shortest text, 64 bytes, asks for 640000 bytes here, far beyond one 32768-byte
    // result block.
    run(s, [](const char* t, int) { int n = 10000; return strrepeat(t, &n); });
}
void BM_Padleft(benchmark::State& s) {
    // Twice the text's length makes half of the requested result fill: 64 bytes of it for a
    // 64-byte text.
    run(s, [](const char* t, int len) { int n = 2 * len; return padleft(t, "xyz", &n); });
}
void BM_Padcenter(benchmark::State& s) {
    run(s, [](const char* t, int len) { int n = 2 * len; return padcenter(t, "xyz", &n); });
}
void BM_Strstuff(benchmark::State& s) {
    run(s, [](const char* t, int len) { int start = len / 2, count = 3; return strstuff(t, &start, &count, "XY"); });
}
void BM_Linewrap(benchmark::State& s) {
    // The width is one byte less than the text, so the whole text does not fit in one line.
    run(s, [](const char* t, int len) { int start = 0, width = len - 1; return linewrap(t, &start, &width); });
}
void BM_Gsoundex(benchmark::State& s) { run(s, [](const char* t, int) { return gsoundex(t); }); }

// Gives lengths 64, 512, 4096 and 32767; the last, with its closing NUL, fills 32768 bytes.
#define TEXT_LENGTHS RangeMultiplier(8)->Range(64, 32767)
BENCHMARK(BM_Reverse)->TEXT_LENGTHS;
BENCHMARK(BM_Lrtrim)->TEXT_LENGTHS;
BENCHMARK(BM_Repeattrim)->TEXT_LENGTHS;
BENCHMARK(BM_Stripstring)->TEXT_LENGTHS;
BENCHMARK(BM_Strrepeat)->TEXT_LENGTHS;
BENCHMARK(BM_Padleft)->TEXT_LENGTHS;
BENCHMARK(BM_Padcenter)->TEXT_LENGTHS;
BENCHMARK(BM_Strstuff)->TEXT_LENGTHS;
BENCHMARK(BM_Linewrap)->TEXT_LENGTHS;
BENCHMARK(BM_Gsoundex)->TEXT_LENGTHS;

}  // namespace
