// Result blocks of the UDR module: its own allocator, since a block from
// ib_util_malloc can only be freed by the engine's UDF path. The adapter
// gives each block back right after copying the result, so one cached
// block per thread serves nearly every call.
#include "frame/frame.hpp"

#include <utility>

namespace velmo {
namespace {

struct SpareBlock {
    void* block = nullptr;
    ~SpareBlock() { std::free(block); }
};
thread_local SpareBlock spare;

}  // namespace

void* new_block() {
    if (void* block = std::exchange(spare.block, nullptr)) return block;
    return std::malloc(RESULT_BLOCK_SIZE);
}

void free_block(void* block) {
    if (!spare.block) {
        spare.block = block;
    } else {
        std::free(block);
    }
}

}  // namespace velmo
