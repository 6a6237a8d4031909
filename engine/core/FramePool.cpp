/*
 * Rounds requests up to multiples of 64 bytes and keeps freed blocks in one linked list per size
 * class, with the link stored inside the block. Free must get the size given to Allocate, since it
 * picks the list.
 */
#include "engine/core/FramePool.h"

#include <array>
#include <new>

namespace engine::FramePool {
namespace {

constexpr std::size_t kGranule = 64;
constexpr std::size_t kClassCount = 64;  // frames up to 4 KiB are pooled

struct FreeBlock {
  FreeBlock* next;
};

std::array<FreeBlock*, kClassCount>& FreeLists() {
  static std::array<FreeBlock*, kClassCount> lists{};
  return lists;
}

// 100 bytes give (100 + 63) / 64 = 2, a 128-byte block.
std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule; }

}  // namespace

void* Allocate(std::size_t size) {
  const std::size_t sizeClass = ClassOf(size);
  if (sizeClass >= kClassCount) return ::operator new(size);
  FreeBlock*& head = FreeLists()[sizeClass];
  if (head != nullptr) {
    FreeBlock* block = head;
    head = block->next;
    return block;
  }
  return ::operator new(sizeClass* kGranule);
}

void Free(void* block, std::size_t size) {
  const std::size_t sizeClass = ClassOf(size);
  if (sizeClass >= kClassCount) {
    ::operator delete(block);
    return;
  }
  auto* freeBlock = static_cast<FreeBlock*>(block);
  freeBlock->next = FreeLists()[sizeClass];
  FreeLists()[sizeClass] = freeBlock;
}

}  // namespace engine::FramePool
