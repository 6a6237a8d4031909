/*
 * Runs click listeners while keeping the list itself unchanged during the run. Additions wait in
 * `added_` and removals only set a flag, until the outermost Invoke lets Settle apply both.
 */
#include "engine/ui/ClickEvent.h"

#include <algorithm>

namespace engine::ui {

void ClickEvent::AddListener(Listener listener) {
  if (!listener) return;
  // Growing the list now could move the listener that is running.
  if (invoking_ > 0) {
    added_.push_back(std::move(listener));
  } else {
    listeners_.push_back({std::move(listener), false});
  }
}

void ClickEvent::RemoveAllListeners() {
  added_.clear();
  if (invoking_ > 0) {
    for (Entry& entry : listeners_) entry.removed = true;
  } else {
    listeners_.clear();
  }
}

void ClickEvent::Invoke() {
  ++invoking_;
  const size_t count = listeners_.size();
  for (size_t i = 0; i < count; ++i) {
    if (!listeners_[i].removed) listeners_[i].call();
  }
  // A listener may invoke the same event again. Only the outermost call brings the count to 0, so
  // an inner one can't erase a listener still running.
  if (--invoking_ == 0) Settle();
}

size_t ClickEvent::listenerCount() const {
  // Flagged entries stay listed until the click ends.
  const auto live = std::count_if(listeners_.begin(), listeners_.end(), [](const Entry& e) { return !e.removed; });
  return static_cast<size_t>(live) + added_.size();
}

void ClickEvent::Settle() {
  std::erase_if(listeners_, [](const Entry& entry) { return entry.removed; });
  for (Listener& listener : added_) listeners_.push_back({std::move(listener), false});
  added_.clear();
}

}  // namespace engine::ui
