/*
 * Answers whether a component may run and passes its enable changes and sequences on to the world
 * that holds it. The object and world pointers start out null, so these methods must not be called
 * from a component's constructor.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SequenceScheduler.h"
#include "engine/core/World.h"

namespace engine {

Transform& Component::transform() const { return gameObject_->transform(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The flag is stored first, so the activity check already gives the new answer while the world
  // settles the component.
  world_->Settle(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_->activeInHierarchy() && !beingDestroyed(); }

bool Component::sequencesMayRun() const { return gameObject_->activeInHierarchy() && !beingDestroyed(); }

SequenceHandle Component::StartSequence(Sequence sequence) {
  if (!sequencesMayRun()) {
    // Dropping the sequence here ends it before its body has run.
    Log::Warning("A sequence cannot start on '{}': {}", gameObject_->name(),
                 beingDestroyed() ? "it is being destroyed" : "the object is switched off");
    return {};
  }
  return world_->sequences().Start(*this, std::move(sequence));
}

void Component::StopSequence(const SequenceHandle& handle) { world_->sequences().Stop(handle); }

void Component::StopAllSequences() { world_->sequences().StopAllOwnedBy(*this); }

bool Component::HandleMessage(std::string_view name, const MessageArg& arg) {
  bool received = false;
  for (size_t i = 0; i < listeners_.size(); ++i) {
    if (listeners_[i].name != name) continue;
    // The loop does not stop at a match: listeners sharing a name run in the order they were
    // added.
    listeners_[i].handler(arg);
    received = true;
  }
  return received;
}

}  // namespace engine
