/*
 * Hands out ids made of a slot index and a generation, so an id kept too long stops matching once
 * its slot moves on to another target. Register takes a slot, MarkDead makes the id read as dead
 * while Exists still holds, and Release frees the slot for a later Register.
 */
#include "engine/core/Handles.h"

namespace engine {

HandleTable& HandleTable::Instance() {
  static HandleTable table;
  return table;
}

HandleId HandleTable::Register() {
  uint32_t index = 0;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  slots_[index].alive = true;
  return HandleId{index, slots_[index].generation};
}

void HandleTable::MarkDead(HandleId id) {
  if (IsAlive(id)) slots_[id.index].alive = false;
}

void HandleTable::Release(HandleId id) {
  if (id.generation == 0 || id.index >= slots_.size()) return;
  Slot& slot = slots_[id.index];
  if (slot.generation != id.generation) return;
  slot.alive = false;
  // Releasing {3, 1} moves slot 3 to generation 2, so a second Release of the same id returns
  // early and cannot queue the slot twice.
  ++slot.generation;
  // Wrapping round skips 0, which the checks take as no target.
  if (slot.generation == 0) slot.generation = 1;
  free_.push_back(id.index);
}

bool HandleTable::IsAlive(HandleId id) const {
  return id.generation != 0 && id.index < slots_.size() && slots_[id.index].generation == id.generation &&
         slots_[id.index].alive;
}

bool HandleTable::Exists(HandleId id) const {
  return id.generation != 0 && id.index < slots_.size() && slots_[id.index].generation == id.generation;
}

}  // namespace engine
