#pragma once
// Bullet's heap: operator new underneath, with small blocks recycled (see BulletHeap.cpp).

namespace engine::physics_detail {

// Must run before Bullet allocates anything (a rigid body makes its shape before any physics system
// exists, and a block freed through the other allocator is corrupt): PhysicsSystem.cpp calls it when
// the program starts.
void RouteBulletAllocations();

}  // namespace engine::physics_detail
