#pragma once
// The director of the gameplay scene: the cycle of each survivor, decisions, attacks and the end of a
// wave. So far: the run state the survivor line reads and writes, the shots heard from the
// liquidation yard, and the hand-over of a settled wave's XP to the rank screen.

#include "engine/core/Component.h"

namespace engine {
class AudioSource;
class Light;
}  // namespace engine

namespace game {

class RankManager;

class GameManager : public engine::Component {
 public:
  // Set by the survivor line when the last survivor of the wave has been sent away; cleared when a
  // new wave fills the line.
  bool WaveCompleted = false;

  // The liquidation's shots: each plays the shot from its start and flashes the muzzle light.
  int numberOfShots = 3;
  engine::AudioSource* gunShotAudio = nullptr;
  engine::Light* muzzleFlashLight = nullptr;

  RankManager* rankManager = nullptr;

  // Fires numberOfShots shots, 0.3 seconds apart; called when a liquidated survivor has reached the
  // end of its path.
  void PlayGunShots();

  // Called by the economy once the wave's earnings are settled: awards the wave's XP on the rank
  // screen. The rest of the end of a wave (keeping the screen up for 3.5 s, hiding it, the fade and
  // the next wave's start, with the economy's RefreshRank) comes with the wave cycle.
  void ShowRankMenu(int XP);

 private:
  engine::Sequence PlayShotsCoroutine();
};

}  // namespace game
