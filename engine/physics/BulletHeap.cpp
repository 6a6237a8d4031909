// Bullet's heap: its blocks come from operator new like the rest of the game's, so the benchmarks'
// allocation counts include them, and small blocks are recycled instead of given back. A pooled
// object with a rigid body leaves and re-enters the physics world each time it is handed out, and
// Bullet makes and frees a broadphase proxy and tree node for it each time; with the blocks recycled,
// a steady stream of such objects (spent cases, bullets) allocates nothing once the peak is reached.
//
// Bullet runs on the main thread only.

#include <array>
#include <cstddef>
#include <new>

#include <LinearMath/btAlignedAllocator.h>

#include "engine/physics/BulletHeap.h"

namespace engine {
namespace {

constexpr size_t kHeader = 16;      // keeps the block behind it aligned as operator new's
constexpr size_t kClassStep = 16;   // bytes between size classes
constexpr size_t kClassCount = 64;  // blocks up to 1 KiB are recycled
constexpr size_t kNotRecycled = kClassCount;

struct FreeBlock {
  FreeBlock* next;
};

// Constant-initialised, so it is ready before any other start-up code can reach Bullet.
std::array<FreeBlock*, kClassCount> gFreeBlocks{};

size_t ClassOf(size_t size) { return size == 0 ? 0 : (size - 1) / kClassStep; }

void* BulletAllocate(size_t size) {
  const size_t sizeClass = ClassOf(size);
  if (sizeClass < kClassCount) {
    if (FreeBlock* block = gFreeBlocks[sizeClass]) {
      gFreeBlocks[sizeClass] = block->next;
      return block;
    }
    size = (sizeClass + 1) * kClassStep;  // a whole class, so any block of the class fits the next ask
  }
  auto* raw = static_cast<std::byte*>(::operator new(size + kHeader));
  *reinterpret_cast<size_t*>(raw) = sizeClass < kClassCount ? sizeClass : kNotRecycled;
  return raw + kHeader;
}

void BulletFree(void* block) {
  if (block == nullptr) return;
  std::byte* raw = static_cast<std::byte*>(block) - kHeader;
  const size_t sizeClass = *reinterpret_cast<const size_t*>(raw);
  if (sizeClass == kNotRecycled) {
    ::operator delete(raw);
    return;
  }
  auto* freed = static_cast<FreeBlock*>(block);
  freed->next = gFreeBlocks[sizeClass];
  gFreeBlocks[sizeClass] = freed;
}

}  // namespace

namespace physics_detail {
void RouteBulletAllocations() { btAlignedAllocSetCustom(BulletAllocate, BulletFree); }
}  // namespace physics_detail

}  // namespace engine
