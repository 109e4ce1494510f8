// Replaces the C heap of the allocation-failure program with glibc's own
// allocator behind a gate: while a call is watched, each allocation is
// counted, the planned one fails, and what is still allocated at the end
// shows as a leak. operator new draws from malloc, so it fails the same way.
#include "support/test_allocator.hpp"

#include <cerrno>
#include <cstddef>

extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
void __libc_free(void*);
}

namespace velmo::test::allocator {
bool heap_interposed() { return true; }
}  // namespace velmo::test::allocator

using namespace velmo::test::allocator;

namespace {
// False when the planned failure is this allocation.
bool admit() {
    if (inside() || take_allocation()) return true;
    errno = ENOMEM;
    return false;
}
void* tracked(void* p) {
    if (!inside()) track(p);
    return p;
}
}  // namespace

extern "C" {

void free(void* p);

void* malloc(std::size_t size) {
    note_request(size);
    return admit() ? tracked(__libc_malloc(size)) : nullptr;
}

void* calloc(std::size_t count, std::size_t size) {
    note_request(count * size);
    return admit() ? tracked(__libc_calloc(count, size)) : nullptr;
}

void* realloc(void* p, std::size_t size) {
    if (!p) return malloc(size);
    if (size == 0) {
        free(p);
        return nullptr;
    }
    note_request(size);
    if (!admit()) return nullptr;  // the old block stays valid
    void* q = __libc_realloc(p, size);
    if (q && !inside()) {
        untrack(p);
        track(q);
    }
    return q;
}

void free(void* p) {
    if (!inside()) untrack(p);
    __libc_free(p);
}

void* memalign(std::size_t alignment, std::size_t size) {
    note_request(size);
    return admit() ? tracked(__libc_memalign(alignment, size)) : nullptr;
}

void* aligned_alloc(std::size_t alignment, std::size_t size) { return memalign(alignment, size); }

int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
    void* p = memalign(alignment, size);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}

}  // extern "C"
