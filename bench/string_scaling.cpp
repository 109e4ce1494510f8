// Times replace, stringcount, wordnum, padleft and gsoundex on texts of 1000
// and 32000 bytes and prints the ratio of the two times per call: linear cost
// gives 32, the target is at most 40. Run: build/bench/velmo_bench_string_scaling
#include "string/padding.hpp"
#include "string/phonetic.hpp"
#include "string/replace.hpp"
#include "string/search.hpp"
#include "string/words.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

std::string sample(std::size_t length) {
    static const char alphabet[] = "Schmidt, M\xfcller; the quick brown fox ab aab aaab \xe9t\xe9 ";
    std::string s;
    for (std::size_t i = 0; i < length; ++i) s += alphabet[(i * 7) % (sizeof alphabet - 1)];
    return s;
}

// Best time per call in nanoseconds over a few rounds of at least 50 ms each.
double nanoseconds_per_call(const std::function<void*(const std::string&)>& call, const std::string& text) {
    double best = 1e300;
    for (int round = 0; round < 5; ++round) {
        long calls = 0;
        auto start = std::chrono::steady_clock::now();
        double elapsed = 0;
        do {
            std::free(call(text));
            ++calls;
            elapsed = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
        } while (elapsed < 5e7);
        best = std::min(best, elapsed / static_cast<double>(calls));
    }
    return best;
}

}  // namespace

int main() {
    struct Case {
        const char* name;
        std::function<void*(const std::string&)> call;
    };
    const Case cases[] = {
        {"replace", [](const std::string& t) -> void* { return replace(t.c_str(), "ab", "xyz"); }},
        {"stringcount", [](const std::string& t) -> void* { return stringcount(t.c_str(), "aab"); }},
        {"wordnum", [](const std::string& t) -> void* {
             int n = 1000000, fields = 1;  // past the last field: the whole text is scanned
             return wordnum(t.c_str(), &n, ",; ", &fields);
         }},
        {"padleft", [](const std::string& t) -> void* {
             int length = static_cast<int>(t.size()) * 2;
             return padleft(t.c_str(), "xyz", &length);
         }},
        {"gsoundex", [](const std::string& t) -> void* { return gsoundex(t.c_str()); }},
    };
    const std::string small = sample(1000), large = sample(32000);
    std::printf("%-12s %14s %14s %8s   (linear: 32, target: at most 40)\n", "function", "1000 B ns/call",
                "32000 B ns/call", "ratio");
    for (const Case& c : cases) {
        double a = nanoseconds_per_call(c.call, small), b = nanoseconds_per_call(c.call, large);
        std::printf("%-12s %14.0f %14.0f %8.1f\n", c.name, a, b, b / a);
    }
    return 0;
}
