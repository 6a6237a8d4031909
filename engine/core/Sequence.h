#pragma once
// Timed sequences: C++20 coroutines owned by a component and resumed once per frame.
//
//   engine::Sequence Blink() {
//     co_await engine::WaitForSeconds(0.5f);
//     co_await engine::WaitUntil([this] { return ready; });
//   }
//   handle_ = StartSequence(Blink());
//
// Starting runs the body at once up to its first wait. A wait of t game seconds resumes on the first
// frame on which t seconds of game time have passed since it began (0 or less: the next frame).

#include <coroutine>
#include <cstdint>
#include <utility>

namespace engine {

class SequenceScheduler;

class [[nodiscard]] Sequence {
 public:
  struct promise_type {
    SequenceScheduler* scheduler = nullptr;
    uint32_t slot = 0;

    Sequence get_return_object() { return Sequence{std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() noexcept;

    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size);
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Sequence& operator=(Sequence&& other) noexcept;
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence();

  // Hands the coroutine over to the scheduler.
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Sequence(Handle handle) : handle_(handle) {}
  Handle handle_;
};

// Names one started sequence; reads as not running once it has finished or was stopped.
// Awaiting it inside another sequence waits until it is no longer running.
class SequenceHandle {
 public:
  SequenceHandle() = default;
  SequenceHandle(SequenceScheduler* scheduler, uint32_t slot, uint32_t generation)
      : scheduler_(scheduler), slot_(slot), generation_(generation) {}

  bool IsRunning() const;
  bool IsEmpty() const { return scheduler_ == nullptr; }
  uint32_t slot() const { return slot_; }
  uint32_t generation() const { return generation_; }
  bool operator==(const SequenceHandle&) const = default;

  bool await_ready() const { return !IsRunning(); }
  void await_suspend(Sequence::Handle waiting) const;
  void await_resume() const {}

 private:
  SequenceScheduler* scheduler_ = nullptr;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

// Waits `seconds` of game time; time scale 0 holds it.
struct WaitForSeconds {
  explicit WaitForSeconds(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const { return false; }
  void await_suspend(Sequence::Handle waiting) const;
  void await_resume() const {}
};

// Waits `seconds` of real time; time scale does not hold it.
struct WaitForSecondsRealtime {
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const { return false; }
  void await_suspend(Sequence::Handle waiting) const;
  void await_resume() const {}
};

// Resumes on the next frame.
struct NextFrame {
  bool await_ready() const { return false; }
  void await_suspend(Sequence::Handle waiting) const;
  void await_resume() const {}
};

namespace detail {
void WaitOnPredicate(Sequence::Handle waiting, const void* predicate, bool (*test)(const void*), bool until);
}

// Resumes on the first later frame on which `condition` holds; it is tested once per frame.
template <class Condition>
struct WaitUntil {
  explicit WaitUntil(Condition c) : condition(std::move(c)) {}
  Condition condition;
  bool await_ready() const { return false; }
  void await_suspend(Sequence::Handle waiting) const { detail::WaitOnPredicate(waiting, this, &Test, true); }
  void await_resume() const {}
  static bool Test(const void* self) { return static_cast<bool>(static_cast<const WaitUntil*>(self)->condition()); }
};

// Resumes on the first later frame on which `condition` no longer holds.
template <class Condition>
struct WaitWhile {
  explicit WaitWhile(Condition c) : condition(std::move(c)) {}
  Condition condition;
  bool await_ready() const { return false; }
  void await_suspend(Sequence::Handle waiting) const { detail::WaitOnPredicate(waiting, this, &Test, false); }
  void await_resume() const {}
  static bool Test(const void* self) { return static_cast<bool>(static_cast<const WaitWhile*>(self)->condition()); }
};

}  // namespace engine
