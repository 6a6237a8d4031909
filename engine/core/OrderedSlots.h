#pragma once
// A list that keeps the order things joined it, where leaving costs O(1): each item knows its own
// slot (through the member `slot`), and leaving leaves a gap. Gaps are closed, in order, once they
// make up half the list, so a walk never visits more than twice the live items.
//
// Walks go by index and skip empty entries; items may join during a walk (they are visited by it).
// Compact only between walks.

#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

template <class T, class Entry = T*>
class OrderedSlots {
 public:
  explicit OrderedSlots(uint32_t T::*slot, size_t reserve) : slot_(slot) { entries_.reserve(reserve); }

  void Add(Entry entry) {
    (*entry).*slot_ = static_cast<uint32_t>(entries_.size());
    entries_.push_back(std::move(entry));
  }
  // Takes the item out, leaving a gap; returns its entry (the owner, when entries own their items).
  Entry Take(T& item) {
    Entry taken = std::move(entries_[item.*slot_]);
    entries_[item.*slot_] = Entry{};
    ++gaps_;
    return taken;
  }

  size_t size() const { return entries_.size(); }  // including gaps
  size_t liveCount() const { return entries_.size() - gaps_; }
  T* operator[](size_t index) const { return entries_[index] ? &*entries_[index] : nullptr; }

  void CompactIfSparse() {
    if (gaps_ * 2 <= entries_.size()) return;
    size_t kept = 0;
    for (Entry& entry : entries_) {
      if (!entry) continue;
      (*entry).*slot_ = static_cast<uint32_t>(kept);
      if (&entries_[kept] != &entry) entries_[kept] = std::move(entry);
      ++kept;
    }
    entries_.resize(kept);
    gaps_ = 0;
  }

 private:
  uint32_t T::*slot_;
  std::vector<Entry> entries_;
  size_t gaps_ = 0;
};

}  // namespace engine
