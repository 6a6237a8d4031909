#include "app/autoplay/AutoplayPolicy.h"

#include "app/autoplay/CheckpointPolicies.h"
#include "engine/core/Engine.h"

namespace app::autoplay {
namespace {

std::string_view NameOf(AutoplayPolicyKind kind) {
  switch (kind) {
    case AutoplayPolicyKind::Oracle:
      return "oracle";
    case AutoplayPolicyKind::Inspect:
      return "inspect";
    case AutoplayPolicyKind::Random:
      return "random";
    case AutoplayPolicyKind::Wrong:
      return "wrong";
  }
  return "oracle";
}

// Presses nothing of its own: the continue rule plays the screens.
class ContinueOnlyPolicy : public AutoplayPolicy {
 public:
  explicit ContinueOnlyPolicy(AutoplayPolicyKind kind) : kind_(kind) {}
  std::string_view name() const override { return NameOf(kind_); }
  const Control* Choose(std::span<const Control>) override { return nullptr; }

 private:
  AutoplayPolicyKind kind_;
};

}  // namespace

std::unique_ptr<AutoplayPolicy> MakePolicy(AutoplayPolicyKind kind) {
  if (kind == AutoplayPolicyKind::Inspect) return std::make_unique<ContinueOnlyPolicy>(kind);
  // The player's own choices follow the run's seed, so a run replays the same.
  const uint32_t seed = engine::Engine::HasCurrent() ? engine::Engine::Current().seed() : 0u;
  return MakeCheckpointPolicy(kind, seed);
}

}  // namespace app::autoplay
