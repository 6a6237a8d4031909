/*
 * Each enable restarts the particles and a sequence that ends by handing the object to
 * Spawner::Destroy.
 */
#include "game/weapons/CachedEffect.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/weapons/Spawner.h"

namespace game {

void CachedEffect::OnEnable() {
  systems_.clear();
  gameObject().GetComponentsInChildren(systems_, true);
  for (engine::ParticleSystem* system : systems_) {
    // A reused effect may still hold particles from its last use, so they are removed before
    // playing.
    system->Clear();
    system->Play();
  }
  StartSequence(ReturnWhenDone());
}

bool CachedEffect::ParticlesFinished() const {
  for (const engine::ParticleSystem* system : systems_) {
    // A system that has stopped can still have particles fading, so both conditions are checked.
    if (system->isPlaying() || system->particleCount() > 0) return false;
  }
  return true;
}

engine::Sequence CachedEffect::ReturnWhenDone() {
  if (lifetime > 0.0f) {
    co_await engine::WaitForSeconds(lifetime);
  } else {
    co_await engine::WaitUntil([this] { return ParticlesFinished(); });
  }
  Spawner::Destroy(gameObject());
}

}  // namespace game
