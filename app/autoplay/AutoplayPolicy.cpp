#include "app/autoplay/AutoplayPolicy.h"

#include "app/autoplay/CheckpointPolicies.h"
#include "app/autoplay/InspectPolicy.h"
#include "engine/core/Engine.h"

namespace app::autoplay {
std::unique_ptr<AutoplayPolicy> MakePolicy(AutoplayPolicyKind kind) {
  if (kind == AutoplayPolicyKind::Inspect) return MakeInspectPolicy();
  // The player's own choices follow the run's seed, so a run replays the same.
  const uint32_t seed = engine::Engine::HasCurrent() ? engine::Engine::Current().seed() : 0u;
  return MakeCheckpointPolicy(kind, seed);
}

}  // namespace app::autoplay
