// Pseudo-random numbers. The generator is the run-time library's own and is
// shared with everything else in the server process (glibc serialises rand
// and srand internally). Each entry point keeps the time of its first call,
// which doubles as its "already seeded" flag; it is atomic, so racing first
// calls are well defined and exactly one of them seeds.
#include "numeric/random.hpp"

#include "registry/registry.hpp"

#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>

static_assert(RAND_MAX == velmo::RANDOM_MAX, "the scaling assumes a 31-bit generator");

namespace velmo {
namespace {

// 2^-31: turns a draw into a fraction u with 0 <= u < 1.
constexpr long double DRAW_SCALE = 1.0L / 2147483648.0L;

long double fraction(int r) { return r * DRAW_SCALE; }

// Seeds the generator with the time plus the process id when `first_call`
// is still zero, and records that time in it.
void seed_once(std::atomic<std::time_t>& first_call) {
    if (first_call.load(std::memory_order_acquire) != 0) return;
    std::time_t now = std::time(nullptr);
    std::time_t expected = 0;
    if (first_call.compare_exchange_strong(expected, now, std::memory_order_acq_rel))
        std::srand(static_cast<unsigned>(now + getpid()));
}

std::atomic<std::time_t> intrandom_first_call{0};
std::atomic<std::time_t> getrandom_first_call{0};
std::atomic<std::time_t> doublerandom_first_call{0};
std::atomic<std::time_t> f_rand_first_call{0};

// The span high - low + 1 is formed in 64 bits, so the widest ranges stay
// uniform instead of wrapping; reversed bounds give a negative span.
std::int64_t span_of(int low, int high) { return static_cast<std::int64_t>(high) - low + 1; }

// span * u truncated toward zero; exact at extended precision, and strictly
// inside the span, so low plus it always fits 32 bits.
std::int64_t scaled(std::int64_t span, int r) {
    return static_cast<std::int64_t>(std::trunc(static_cast<long double>(span) * fraction(r)));
}

}  // namespace

int random_between(int low, int high, int r) { return static_cast<int>(low + scaled(span_of(low, high), r)); }

int random_upto(int bound, int r) { return static_cast<int>(scaled(static_cast<std::int64_t>(bound) + 1, r)); }

double random_double_between(int low, int high, int r) {
    std::int64_t span = span_of(low, high);
    double v = static_cast<double>(static_cast<long double>(span) * fraction(r) + low);
    // Far from zero the rounding to double can reach the excluded end; the
    // value then stays just inside it.
    double end = static_cast<double>(low + span);
    if (span > 0 && v >= end) v = std::nextafter(end, low);
    if (span < 0 && v <= end) v = std::nextafter(end, low);
    return v;
}

double random_unit(int r) { return r / 2147483647.0; }

}  // namespace velmo

using namespace velmo;

int* intrandom(const int* low, const int* high) {
    if (any_null(low, high)) return nullptr;
    seed_once(intrandom_first_call);
    return result(random_between(*low, *high, std::rand()));
}

int* velmo_getrandom(const int* bound) {
    if (any_null(bound)) return nullptr;
    seed_once(getrandom_first_call);
    return result(random_upto(*bound, std::rand()));
}

double* doublerandom(const int* low, const int* high) {
    if (any_null(low, high)) return nullptr;
    seed_once(doublerandom_first_call);
    return result(random_double_between(*low, *high, std::rand()));
}

double* f_rand() {
    seed_once(f_rand_first_call);
    return result(random_unit(std::rand()));
}

VELMO_FAMILY(numeric_random, "numeric", "Random numbers",
    VELMO_FN(intrandom, .sample = "5, 5", .expect = "5",
             .params = "low, high",
             .doc = "A pseudo-random integer from low to high, both included. Reversed bounds give values from high + 2 up to low (10, 5 gives 7 to 10); equal bounds give that number. The generator is the server process's shared `rand`, seeded from the time and process id at each function's first call: not reproducible and not fit for secrets.",
             .search = "random number, RAND"),
    VELMO_FN(velmo_getrandom, .entry_point = "getrandom", .sample = "0", .expect = "0",
             .params = "bound",
             .doc = "A pseudo-random integer from 0 to the bound, both included; a negative bound gives values from bound + 2 up to 0 (-1 gives 0). The generator is the server process's shared `rand`, seeded at this function's first call: not fit for secrets.",
             .search = "random number, RAND"),
    VELMO_FN(doublerandom, .sample = "0, 0",
             .params = "low, high",
             .doc = "A pseudo-random double from low (included) to high + 1 (excluded), so 0, 0 gives values in [0, 1). Reversed bounds give values above high + 1 up to low. The generator is the server process's shared `rand`: not fit for secrets.",
             .search = "random number, RAND"),
    VELMO_FN(f_rand,
             .doc = "A pseudo-random double from 0 to 1, both ends included (1 itself can occur). The generator is the server process's shared `rand`: not fit for secrets.",
             .search = "random number, RAND"))
