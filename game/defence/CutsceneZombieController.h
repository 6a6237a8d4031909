#pragma once
// A scripted zombie of the shooting intro: it only knows how to fall when the intro shoots it.

#include <string>

#include "engine/core/Component.h"

namespace engine {
class Animation;
class AudioSource;
class ParticleSystem;
}  // namespace engine

namespace game {

class CutsceneZombieController : public engine::Component {
 public:
  engine::Animation* animationComponent = nullptr;
  std::string DeathAnim;
  engine::AudioSource* ShootSource = nullptr;
  engine::ParticleSystem* BloodSplatter = nullptr;

  void Die();
};

}  // namespace game
