#include "support/test_allocator.hpp"

#include <ib_util.h>

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace velmo::test::allocator {
namespace {

constexpr int MAX_RECORDED = 64;
constexpr int MAX_TRACKED = 4096;

struct ThreadState {
    bool watching = false;
    bool inside = false;
    long fail_at = 0;
    CallStats stats;
    const void* issued[MAX_RECORDED] = {};
    int issued_count = 0;
    const void* tracked[MAX_TRACKED] = {};
    int tracked_count = 0;
};
thread_local ThreadState state;

}  // namespace

void begin_call(long fail_at) {
    state.watching = true;
    state.fail_at = fail_at;
    state.stats = {};
    state.issued_count = 0;
    state.tracked_count = 0;
}

CallStats end_call() {
    state.watching = false;
    state.stats.live = state.tracked_count;
    return state.stats;
}

bool issued_block(const void* p) {
    for (int i = 0; i < state.issued_count; ++i)
        if (state.issued[i] == p) return true;
    return false;
}

bool take_allocation() {
    if (!state.watching || state.inside) return true;
    ++state.stats.allocations;
    if (state.fail_at > 0 && state.stats.allocations == state.fail_at) {
        state.stats.failed = true;
        return false;
    }
    return true;
}

void note_request(std::size_t size) {
    if (state.watching && !state.inside && size > state.stats.largest) state.stats.largest = size;
}

// The heap interposer's own definition replaces this one.
__attribute__((weak)) bool heap_interposed() { return false; }

void track(const void* p) {
    if (!state.watching || !p) return;
    if (state.tracked_count < MAX_TRACKED) state.tracked[state.tracked_count++] = p;
}

void untrack(const void* p) {
    if (!state.watching || !p) return;
    for (int i = state.tracked_count - 1; i >= 0; --i)
        if (state.tracked[i] == p) {
            state.tracked[i] = state.tracked[--state.tracked_count];
            return;
        }
}

bool inside() { return state.inside; }

EnginesOwn::EnginesOwn() : was_(state.inside) { state.inside = true; }
EnginesOwn::~EnginesOwn() { state.inside = was_; }

}  // namespace velmo::test::allocator

using namespace velmo::test::allocator;

// Stands in for libib_util's allocator: plain malloc, as there.
extern "C" void* ib_util_malloc(long size) {
    if (!take_allocation()) return nullptr;
    // The heap interposer, where present, leaves this malloc alone: it is not
    // a second allocation of the call.
    // The compiler takes malloc for a builtin that reads no program state;
    // the fences keep the flag's stores around the call.
    state.inside = true;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    void* p = std::malloc(static_cast<std::size_t>(size));
    std::atomic_signal_fence(std::memory_order_seq_cst);
    state.inside = false;
    if (!p) return nullptr;
    std::memset(p, FILL, static_cast<std::size_t>(size));
    if (state.watching) {
        track(p);
        if (state.issued_count < MAX_RECORDED) state.issued[state.issued_count++] = p;
    }
    return p;
}
