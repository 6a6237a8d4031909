#pragma once
// The director of the gameplay scene: the cycle of each survivor, decisions, attacks and the end of a
// wave. So far: the run state the survivor line reads and writes, and the shots heard from the
// liquidation yard.

#include "engine/core/Component.h"

namespace engine {
class AudioSource;
class Light;
}  // namespace engine

namespace game {

class GameManager : public engine::Component {
 public:
  // Set by the survivor line when the last survivor of the wave has been sent away; cleared when a
  // new wave fills the line.
  bool WaveCompleted = false;

  // The liquidation's shots: each plays the shot from its start and flashes the muzzle light.
  int numberOfShots = 3;
  engine::AudioSource* gunShotAudio = nullptr;
  engine::Light* muzzleFlashLight = nullptr;

  // Fires numberOfShots shots, 0.3 seconds apart; called when a liquidated survivor has reached the
  // end of its path.
  void PlayGunShots();

 private:
  engine::Sequence PlayShotsCoroutine();
};

}  // namespace game
