#pragma once
// Slot-and-generation ids for objects and components, so a reference can tell that its target is gone.

#include <cstdint>
#include <vector>

namespace engine {

struct HandleId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 never names a live target
  bool operator==(const HandleId&) const = default;
};

// Process-wide table of live targets. A target reads as dead from MarkDead (its destroy was asked
// for) and its slot is reused after Release (its memory is gone).
class HandleTable {
 public:
  static HandleTable& Instance();

  HandleId Register();
  void MarkDead(HandleId id);
  void Release(HandleId id);
  bool IsAlive(HandleId id) const;
  // True until the slot is released, even after MarkDead: the target's memory still exists.
  bool Exists(HandleId id) const;

 private:
  struct Slot {
    uint32_t generation = 1;
    bool alive = false;
  };
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
};

// A reference that reads as empty once its target's destroy has been asked for.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* target) : target_(target), id_(target ? target->handle() : HandleId{}) {}  // NOLINT: implicit by design
  Ref(T& target) : Ref(&target) {}                                                  // NOLINT

  T* get() const { return HandleTable::Instance().IsAlive(id_) ? target_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  void Reset() { *this = Ref{}; }

 private:
  T* target_ = nullptr;
  HandleId id_{};
};

}  // namespace engine
