/*
 * Makes a scripted zombie fall: Die cross-fades to the death clip, then sets off the blood and the
 * shot sound.
 */
#include "game/defence/CutsceneZombieController.h"

#include "engine/animation/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"

namespace game {

void CutsceneZombieController::Die() {
  if (animationComponent && animationComponent->GetClip(DeathAnim)) {
    animationComponent->CrossFade(DeathAnim);
  } else {
    engine::Log::Warning("{} has no death clip \"{}\" to fall with.", gameObject().name(), DeathAnim);
  }
  // Blood and sound still play when the clip is missing.
  if (BloodSplatter) BloodSplatter->Play();
  if (ShootSource) ShootSource->Play();
}

}  // namespace game
