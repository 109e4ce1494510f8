// The result-block allocator of the test programs that drive every entry
// point directly. It stands in for libib_util's ib_util_malloc (a definition
// in the program takes precedence over the shared library's): blocks come
// from malloc as there, pre-filled with a non-zero byte so that a text
// without its terminator shows, and recorded per thread so that a harness can
// tell a block issued during a call from any other pointer. Allocations can be
// made to fail on purpose.
#pragma once

#include <cstddef>

namespace velmo::test::allocator {

// Starts watching the calling thread's allocations. With fail_at > 0 the
// fail_at-th allocation from now on (result blocks and, where the program
// interposes the heap too, heap allocations) answers nullptr.
void begin_call(long fail_at = 0);

struct CallStats {
    long allocations = 0;  // allocations attempted since begin_call
    long live = 0;         // allocated since begin_call and not yet freed (heap interposer only)
    bool failed = false;   // the planned failure happened
    std::size_t largest = 0;  // the largest single heap request (heap interposer only)
};
// Stops watching; what the call did.
CallStats end_call();

// True when `p` is the start of a result block issued since begin_call.
bool issued_block(const void* p);

// Whether the heap itself is interposed in this program.
bool heap_interposed();

// The byte that fills fresh blocks.
inline constexpr unsigned char FILL = 0xA5;

// Hooks for the heap interposer (one program only): whether this allocation
// is the one to fail, and the bookkeeping of what is still allocated.
bool take_allocation();
void note_request(std::size_t size);
void track(const void* p);
void untrack(const void* p);
// True while the calling thread is inside the allocator itself, or in the
// engine's part played by the test.
bool inside();

// While one lives, the thread's allocations belong to the test's stand-ins
// for the engine (the blob callbacks), not to the call: they neither count
// nor fail.
class EnginesOwn {
public:
    EnginesOwn();
    ~EnginesOwn();
    EnginesOwn(const EnginesOwn&) = delete;
    EnginesOwn& operator=(const EnginesOwn&) = delete;

private:
    bool was_;
};

}  // namespace velmo::test::allocator
