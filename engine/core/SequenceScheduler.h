#pragma once
// Runs every started sequence: keeps them in start order and resumes those whose wait is over.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Sequence.h"

namespace engine {

class Component;
class TimeState;

class SequenceScheduler {
 public:
  explicit SequenceScheduler(const TimeState& time);
  ~SequenceScheduler();
  SequenceScheduler(const SequenceScheduler&) = delete;
  SequenceScheduler& operator=(const SequenceScheduler&) = delete;

  // The owner's sequences run while it may run them (Component::sequencesMayRun); a sequence whose
  // owner may no longer is ended instead of resumed.
  SequenceHandle Start(Component& owner, Sequence sequence);
  void Stop(const SequenceHandle& handle);
  // Costs O(sequences the owner has), not O(all sequences).
  void StopAllOwnedBy(Component& owner);
  bool IsRunning(const SequenceHandle& handle) const;
  size_t runningCount() const { return running_; }

  // Once per frame, after the components' updates.
  void ResumeDue();

  // Called by the awaiters, on the sequence in `slot`.
  void WaitGameSeconds(uint32_t slot, float seconds);
  void WaitRealSeconds(uint32_t slot, float seconds);
  void WaitNextFrame(uint32_t slot);
  void WaitPredicate(uint32_t slot, const void* predicate, bool (*test)(const void*), bool until);
  void WaitSequence(uint32_t slot, const SequenceHandle& other);

 private:
  enum class Wait : uint8_t { Frame, GameSeconds, RealSeconds, Until, While, Sequence };

  static constexpr uint32_t kNone = UINT32_MAX;

  struct Slot {
    Sequence::Handle coroutine;
    Component* owner = nullptr;
    // The owner's other sequences, newest first (the owner holds the newest).
    uint32_t olderOfOwner = kNone;
    uint32_t newerOfOwner = kNone;
    uint32_t generation = 1;
    bool inUse = false;
    bool resuming = false;
    bool stopRequested = false;
    Wait wait = Wait::Frame;
    uint64_t waitFrame = 0;
    double waitStart = 0.0;
    double waitSeconds = 0.0;
    const void* predicate = nullptr;
    bool (*test)(const void*) = nullptr;
    SequenceHandle awaited;
  };
  struct Entry {
    uint32_t slot;
    uint32_t generation;
  };

  uint32_t AllocateSlot();
  void LinkToOwner(uint32_t slot);
  void UnlinkFromOwner(uint32_t slot);
  void Resume(uint32_t slot);
  void Finish(uint32_t slot);
  bool IsDue(const Slot& slot) const;
  Slot& BeginWait(uint32_t slot, Wait wait);

  const TimeState& time_;
  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  std::vector<Entry> order_;  // start order; entries of finished sequences are dropped after each pass
  size_t running_ = 0;
};

}  // namespace engine
