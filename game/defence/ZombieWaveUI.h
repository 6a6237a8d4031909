#pragma once
// The wave display: the wave number and how many of its zombies still stand.

#include "engine/core/Component.h"

namespace engine::ui {
class Text;
}

namespace game {

class ZombieWaveUI : public engine::Component {
 public:
  engine::ui::Text* waveText = nullptr;
  engine::ui::Text* zombieCountText = nullptr;
  int totalZombies = 0;
  int activeZombies = 0;

  void SetWave(int waveNumber, int totalZombiesInWave);
  void OnZombieDied();
  // A zombie of the wave could not be spawned: it neither stands nor counts towards the total.
  void OnZombieNotSpawned();

 private:
  void RedrawCount();

  char line_[64] = {};  // the count line, formatted without allocating
};

}  // namespace game
