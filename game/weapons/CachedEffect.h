#pragma once
// Put on a cached effect (impact, explosion, spent case, hole): every time it is handed out it plays
// its particle systems from the start, and it goes back to the object cache by itself when it is
// done, after `lifetime` seconds or, with a lifetime of 0, once its particles have all faded. So the
// caches of effects never run dry in a long fight.

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class CachedEffect : public engine::Component {
 public:
  float lifetime = 0.0f;  // seconds on screen; 0 waits for the particle systems to finish

  void OnEnable() override;

  // True once no particle system below the effect is emitting or has a live particle.
  bool ParticlesFinished() const;

 private:
  engine::Sequence ReturnWhenDone();

  std::vector<engine::ParticleSystem*> systems_;
};

}  // namespace game
