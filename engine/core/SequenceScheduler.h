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

  SequenceHandle Start(Component* owner, Sequence sequence);
  void Stop(const SequenceHandle& handle);
  void StopAllOwnedBy(const Component* owner);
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

  struct Slot {
    Sequence::Handle coroutine;
    const Component* owner = nullptr;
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
