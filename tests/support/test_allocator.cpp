#include "support/test_allocator.hpp"

#include <ib_util.h>

#include <cstdlib>
#include <cstring>

namespace velmo::test::allocator {
namespace {

constexpr int MAX_RECORDED = 64;

struct ThreadState {
    bool watching = false;
    long fail_at = 0;
    CallStats stats;
    const void* issued[MAX_RECORDED] = {};
    int issued_count = 0;
};
thread_local ThreadState state;

}  // namespace

void begin_call(long fail_at) {
    state.watching = true;
    state.fail_at = fail_at;
    state.stats = {};
    state.issued_count = 0;
}

CallStats end_call() {
    state.watching = false;
    return state.stats;
}

bool issued_block(const void* p) {
    for (int i = 0; i < state.issued_count; ++i)
        if (state.issued[i] == p) return true;
    return false;
}

bool take_allocation() {
    if (!state.watching) return true;
    ++state.stats.allocations;
    if (state.fail_at > 0 && state.stats.allocations == state.fail_at) {
        state.stats.failed = true;
        return false;
    }
    return true;
}

// The heap interposer's own definition replaces this one.
__attribute__((weak)) bool heap_interposed() { return false; }

void note_live(long delta) {
    if (state.watching) state.stats.live += delta;
}

}  // namespace velmo::test::allocator

using namespace velmo::test::allocator;

// Stands in for libib_util's allocator: plain malloc, as there.
extern "C" void* ib_util_malloc(long size) {
    if (!take_allocation()) return nullptr;
    // The heap interposer, where present, counts this malloc too; it is not a
    // second allocation of the call.
    const bool watching = state.watching;
    state.watching = false;
    void* p = std::malloc(static_cast<std::size_t>(size));
    state.watching = watching;
    if (!p) return nullptr;
    std::memset(p, FILL, static_cast<std::size_t>(size));
    if (state.watching) {
        note_live(1);
        if (state.issued_count < MAX_RECORDED) state.issued[state.issued_count++] = p;
    }
    return p;
}
