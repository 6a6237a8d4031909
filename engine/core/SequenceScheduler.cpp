#include "engine/core/SequenceScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
// Rounding in the summed clock must not push a wait of exactly n frames to n + 1.
constexpr double kTimeTolerance = 1e-7;
}  // namespace

SequenceScheduler::SequenceScheduler(const TimeState& time) : time_(time) {
  slots_.reserve(1024);
  order_.reserve(1024);
}

SequenceScheduler::~SequenceScheduler() {
  for (Slot& slot : slots_) {
    if (slot.inUse) slot.coroutine.destroy();
  }
}

uint32_t SequenceScheduler::AllocateSlot() {
  if (!freeSlots_.empty()) {
    const uint32_t slot = freeSlots_.back();
    freeSlots_.pop_back();
    return slot;
  }
  slots_.emplace_back();
  return static_cast<uint32_t>(slots_.size() - 1);
}

void SequenceScheduler::LinkToOwner(uint32_t index) {
  Slot& slot = slots_[index];
  slot.newerOfOwner = kNone;
  slot.olderOfOwner = slot.owner->newestSequence_;
  if (slot.olderOfOwner != kNone) slots_[slot.olderOfOwner].newerOfOwner = index;
  slot.owner->newestSequence_ = index;
}

void SequenceScheduler::UnlinkFromOwner(uint32_t index) {
  Slot& slot = slots_[index];
  if (slot.olderOfOwner != kNone) slots_[slot.olderOfOwner].newerOfOwner = slot.newerOfOwner;
  if (slot.newerOfOwner != kNone) {
    slots_[slot.newerOfOwner].olderOfOwner = slot.olderOfOwner;
  } else {
    slot.owner->newestSequence_ = slot.olderOfOwner;
  }
  slot.olderOfOwner = slot.newerOfOwner = kNone;
}

SequenceHandle SequenceScheduler::Start(Component& owner, Sequence sequence) {
  Sequence::Handle coroutine = sequence.Release();
  if (!coroutine) return {};
  const uint32_t index = AllocateSlot();
  Slot& slot = slots_[index];
  slot.coroutine = coroutine;
  slot.owner = &owner;
  LinkToOwner(index);
  slot.inUse = true;
  slot.stopRequested = false;
  slot.wait = Wait::Frame;
  slot.waitFrame = time_.frameCount();
  coroutine.promise().scheduler = this;
  coroutine.promise().slot = index;
  const SequenceHandle handle{this, index, slot.generation};
  order_.push_back({index, slot.generation});
  ++running_;
  Resume(index);
  return handle;
}

void SequenceScheduler::Resume(uint32_t index) {
  // slots_ may grow while the body runs (it can start sequences), so no reference is held across it.
  slots_[index].resuming = true;
  Sequence::Handle coroutine = slots_[index].coroutine;
  coroutine.resume();
  slots_[index].resuming = false;
  if (coroutine.done() || slots_[index].stopRequested) Finish(index);
}

void SequenceScheduler::Finish(uint32_t index) {
  Slot& slot = slots_[index];
  if (!slot.inUse) return;
  Sequence::Handle coroutine = slot.coroutine;
  UnlinkFromOwner(index);
  slot.inUse = false;
  slot.coroutine = {};
  slot.owner = nullptr;
  ++slot.generation;
  if (slot.generation == 0) slot.generation = 1;
  freeSlots_.push_back(index);
  --running_;
  // Destroying the frame runs its locals' destructors, which may stop or start other sequences.
  coroutine.destroy();
}

void SequenceScheduler::Stop(const SequenceHandle& handle) {
  if (!IsRunning(handle)) return;
  Slot& slot = slots_[handle.slot()];
  if (slot.resuming) {
    slot.stopRequested = true;  // it ends at its next wait
    return;
  }
  Finish(handle.slot());
}

void SequenceScheduler::StopAllOwnedBy(Component& owner) {
  // Ending one runs its frame's destructors, which may stop or start others of the owner: take the
  // list again from the newest after each. One running now (the caller's own) ends at its next wait.
  for (;;) {
    uint32_t index = owner.newestSequence_;
    while (index != kNone && slots_[index].resuming) {
      slots_[index].stopRequested = true;
      index = slots_[index].olderOfOwner;
    }
    if (index == kNone) return;
    Finish(index);
  }
}

bool SequenceScheduler::IsRunning(const SequenceHandle& handle) const {
  if (handle.slot() >= slots_.size()) return false;
  const Slot& slot = slots_[handle.slot()];
  return slot.inUse && slot.generation == handle.generation() && !slot.stopRequested && slot.owner->sequencesMayRun();
}

bool SequenceScheduler::IsDue(const Slot& slot) const {
  if (time_.frameCount() <= slot.waitFrame) return false;  // never in the frame the wait began
  switch (slot.wait) {
    case Wait::Frame:
      return true;
    case Wait::GameSeconds:
      return time_.time() - slot.waitStart + kTimeTolerance >= slot.waitSeconds;
    case Wait::RealSeconds:
      return time_.unscaledTime() - slot.waitStart + kTimeTolerance >= slot.waitSeconds;
    case Wait::Until:
      return slot.test(slot.predicate);
    case Wait::While:
      return !slot.test(slot.predicate);
    case Wait::Sequence:
      return !IsRunning(slot.awaited);
  }
  return true;
}

void SequenceScheduler::ResumeDue() {
  // Sequences started during this pass are appended and have already run up to their first wait.
  const size_t count = order_.size();
  for (size_t i = 0; i < count; ++i) {
    const Entry entry = order_[i];
    const Slot& slot = slots_[entry.slot];
    if (!slot.inUse || slot.generation != entry.generation || slot.stopRequested) continue;
    if (!slot.owner->sequencesMayRun()) {
      Finish(entry.slot);
      continue;
    }
    // A condition may stop its own sequence (switching its owner off); the stop waits until the test
    // is over, since the condition lives in the sequence's frame.
    slots_[entry.slot].resuming = true;
    const bool due = IsDue(slots_[entry.slot]);
    slots_[entry.slot].resuming = false;
    if (slots_[entry.slot].stopRequested) {
      Finish(entry.slot);
    } else if (due) {
      Resume(entry.slot);
    }
  }
  std::erase_if(order_, [this](const Entry& entry) {
    const Slot& slot = slots_[entry.slot];
    return !slot.inUse || slot.generation != entry.generation;
  });
}

SequenceScheduler::Slot& SequenceScheduler::BeginWait(uint32_t index, Wait wait) {
  Slot& slot = slots_[index];
  slot.wait = wait;
  slot.waitFrame = time_.frameCount();
  return slot;
}

void SequenceScheduler::WaitGameSeconds(uint32_t index, float seconds) {
  Slot& slot = BeginWait(index, Wait::GameSeconds);
  slot.waitStart = time_.time();
  slot.waitSeconds = seconds;
}

void SequenceScheduler::WaitRealSeconds(uint32_t index, float seconds) {
  Slot& slot = BeginWait(index, Wait::RealSeconds);
  slot.waitStart = time_.unscaledTime();
  slot.waitSeconds = seconds;
}

void SequenceScheduler::WaitNextFrame(uint32_t index) { BeginWait(index, Wait::Frame); }

void SequenceScheduler::WaitPredicate(uint32_t index, const void* predicate, bool (*test)(const void*), bool until) {
  Slot& slot = BeginWait(index, until ? Wait::Until : Wait::While);
  slot.predicate = predicate;
  slot.test = test;
}

void SequenceScheduler::WaitSequence(uint32_t index, const SequenceHandle& other) {
  Slot& slot = BeginWait(index, Wait::Sequence);
  slot.awaited = other;
}

}  // namespace engine
