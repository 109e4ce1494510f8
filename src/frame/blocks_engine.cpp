// Result blocks of the UDF library: the engine's allocator, whose blocks the
// engine frees after a FREE_IT result.
#include "frame/frame.hpp"

namespace velmo {

void* new_block() { return ib_util_malloc(RESULT_BLOCK_SIZE); }

void free_block(void* block) { std::free(block); }

}  // namespace velmo
