#pragma once
// Size-class free lists for coroutine frames: after warm-up, starting and ending sequences
// allocates nothing. Main thread only; the memory stays with the process.

#include <cstddef>

namespace engine::FramePool {

void* Allocate(std::size_t size);
void Free(void* block, std::size_t size);

}  // namespace engine::FramePool
