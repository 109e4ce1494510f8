// Every entry point called from 16 threads at once, as the server's worker
// threads would, under ThreadSanitizer in its own build: any data race,
// crash or broken result shows. VELMO_THREAD_SECONDS sets how long (default
// 5 s; at least one full pass over the catalogue per thread either way).
#include "numeric/random.hpp"
#include "support/entry_calls.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

using namespace velmo;
using namespace velmo::test;

namespace {

constexpr int THREADS = 16;

double run_seconds() {
    const char* s = std::getenv("VELMO_THREAD_SECONDS");
    return s ? std::atof(s) : 5.0;
}

// Starts all threads at the same moment.
class StartLine {
public:
    explicit StartLine(int n) : waiting_(n) {}
    void arrive_and_wait() {
        waiting_.fetch_sub(1);
        while (waiting_.load() > 0) std::this_thread::yield();
    }

private:
    std::atomic<int> waiting_;
};

}  // namespace

TEST(Threads, EveryEntryPointFromSixteenThreadsAtOnce) {
    const std::vector<const Entry*> entries = all_entries();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(run_seconds());
    std::mutex report_lock;
    std::vector<std::string> errors;
    std::atomic<long> calls{0};
    StartLine start(THREADS);

    auto worker = [&](int id) {
        std::mt19937_64 random(0x5eed0000u + id);
        std::vector<const Entry*> order(entries);
        std::vector<std::uint8_t> bytes;
        start.arrive_and_wait();
        long mine = 0;
        do {
            std::shuffle(order.begin(), order.end(), random);
            for (const Entry* e : order) {
                bytes.resize(16 + random() % 256);
                for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
                ByteSource in(bytes.data(), bytes.size());
                const auto args = decode_arguments(*e, in);
                const std::string error = checked_call(*e, args);
                ++mine;
                if (!error.empty()) {
                    std::lock_guard<std::mutex> hold(report_lock);
                    if (errors.size() < 20) errors.push_back(error + " in " + describe(*e, args));
                }
            }
        } while (std::chrono::steady_clock::now() < deadline);
        calls += mine;
    };
    std::vector<std::thread> threads;
    for (int i = 0; i < THREADS; ++i) threads.emplace_back(worker, i);
    for (auto& t : threads) t.join();

    for (const std::string& e : errors) ADD_FAILURE() << e;
    EXPECT_GE(calls.load(), static_cast<long>(THREADS * entries.size()));
    std::printf("threads: %ld calls of %zu entry points from %d threads\n", calls.load(), entries.size(), THREADS);
}

// The random-number functions share the run-time library's one sequence:
// calls from many threads must take its numbers one each, none twice and
// none lost. After a fixed seed, the values drawn by 16 threads together are
// exactly those of the same number of draws in one thread.
TEST(Threads, RandomNumbersTakeTheSharedSequenceOnceEach) {
    const int low = 0, high = 2147483646, bound = 2147483646;
    struct Generator {
        const char* name;
        double (*draw)(const int*, const int*, const int*);
    };
    const Generator generators[] = {
        {"intrandom", [](const int* l, const int* h, const int*) -> double {
             int* r = intrandom(l, h);
             double v = *r;
             std::free(r);
             return v;
         }},
        {"getrandom", [](const int*, const int*, const int* b) -> double {
             int* r = velmo_getrandom(b);
             double v = *r;
             std::free(r);
             return v;
         }},
        {"doublerandom", [](const int* l, const int* h, const int*) -> double {
             double* r = doublerandom(l, h);
             double v = *r;
             std::free(r);
             return v;
         }},
        {"f_rand", [](const int*, const int*, const int*) -> double {
             double* r = f_rand();
             double v = *r;
             std::free(r);
             return v;
         }},
    };
    constexpr int PER_THREAD = 2000;
    for (const Generator& g : generators) {
        SCOPED_TRACE(g.name);
        g.draw(&low, &high, &bound);  // the function's own first-call seeding
        std::srand(20090128);
        std::vector<std::vector<double>> drawn(THREADS);
        StartLine start(THREADS);
        std::vector<std::thread> threads;
        for (int i = 0; i < THREADS; ++i)
            threads.emplace_back([&, i] {
                start.arrive_and_wait();
                for (int k = 0; k < PER_THREAD; ++k) drawn[i].push_back(g.draw(&low, &high, &bound));
            });
        for (auto& t : threads) t.join();
        std::vector<double> together;
        for (auto& d : drawn) together.insert(together.end(), d.begin(), d.end());

        std::srand(20090128);
        std::vector<double> alone;
        for (int k = 0; k < THREADS * PER_THREAD; ++k) alone.push_back(g.draw(&low, &high, &bound));
        std::sort(together.begin(), together.end());
        std::sort(alone.begin(), alone.end());
        EXPECT_TRUE(together == alone);
    }
}
