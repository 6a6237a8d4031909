/*
 * Links coroutines to the scheduler that drives them. Each await_suspend reads the slot from the
 * waiting coroutine's promise and passes it to the matching Wait call, which records what
 * ResumeDue tests on later frames. Start fills in the promise's scheduler and slot before the body
 * first runs, so these waits work only in a sequence started through it.
 */
#include "engine/core/Sequence.h"

#include <exception>

#include "engine/core/FramePool.h"
#include "engine/core/Log.h"
#include "engine/core/SequenceScheduler.h"

namespace engine {

void Sequence::promise_type::unhandled_exception() noexcept {
  // Game logic raises no exceptions; one escaping a sequence is a programming fault.
  Log::Error("A sequence raised an exception; stopping the game");
  std::terminate();
}

void* Sequence::promise_type::operator new(std::size_t size) { return FramePool::Allocate(size); }
void Sequence::promise_type::operator delete(void* block, std::size_t size) { FramePool::Free(block, size); }

Sequence& Sequence::operator=(Sequence&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    // Emptying other leaves one owner, so the frame is destroyed once.
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Sequence::~Sequence() {
  // Null after Release or a move; the frame then belongs to whoever took the handle.
  if (handle_) handle_.destroy();
}

bool SequenceHandle::IsRunning() const { return scheduler_ != nullptr && scheduler_->IsRunning(*this); }

void SequenceHandle::await_suspend(Sequence::Handle waiting) const {
  waiting.promise().scheduler->WaitSequence(waiting.promise().slot, *this);
}

void WaitForSeconds::await_suspend(Sequence::Handle waiting) const {
  waiting.promise().scheduler->WaitGameSeconds(waiting.promise().slot, seconds);
}

void WaitForSecondsRealtime::await_suspend(Sequence::Handle waiting) const {
  waiting.promise().scheduler->WaitRealSeconds(waiting.promise().slot, seconds);
}

void NextFrame::await_suspend(Sequence::Handle waiting) const {
  waiting.promise().scheduler->WaitNextFrame(waiting.promise().slot);
}

namespace detail {
void WaitOnPredicate(Sequence::Handle waiting, const void* predicate, bool (*test)(const void*), bool until) {
  // predicate points at the awaiter inside the suspended coroutine's frame, so it stays valid
  // while the wait lasts.
  waiting.promise().scheduler->WaitPredicate(waiting.promise().slot, predicate, test, until);
}
}  // namespace detail

}  // namespace engine
