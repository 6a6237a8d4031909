#pragma once
// The listeners of a button's click. A listener may add or remove listeners while the click runs:
// removed ones are not called again, added ones first hear the next click, and none is destroyed
// while it runs.

#include <functional>
#include <vector>

namespace engine::ui {

class ClickEvent {
 public:
  using Listener = std::function<void()>;

  void AddListener(Listener listener);
  void RemoveAllListeners();
  // Calls every listener, in the order they were added.
  void Invoke();
  size_t listenerCount() const;

 private:
  struct Entry {
    Listener call;
    bool removed = false;
  };
  void Settle();

  std::vector<Entry> listeners_;
  std::vector<Listener> added_;  // added during a click
  int invoking_ = 0;
};

}  // namespace engine::ui
