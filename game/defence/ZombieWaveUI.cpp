/*
 * Keeps a wave's total and standing zombie counts and redraws the count text after each change. A
 * death lowers only the standing count, while a zombie that never spawned lowers both: 10 / 10
 * becomes 9 / 10 or 9 / 9.
 */
#include "game/defence/ZombieWaveUI.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/ui/Text.h"

namespace game {

void ZombieWaveUI::SetWave(int waveNumber, int totalZombiesInWave) {
  totalZombies = totalZombiesInWave;
  activeZombies = totalZombiesInWave;
  if (waveText) waveText->SetText("<b>Wave " + std::to_string(waveNumber) + "</b>");
  RedrawCount();
}

void ZombieWaveUI::OnZombieDied() {
  activeZombies = std::max(0, activeZombies - 1);
  RedrawCount();
}

void ZombieWaveUI::OnZombieNotSpawned() {
  totalZombies = std::max(0, totalZombies - 1);
  activeZombies = std::max(0, activeZombies - 1);
  RedrawCount();
}

void ZombieWaveUI::RedrawCount() {
  if (!zombieCountText) return;
  std::snprintf(line_, sizeof(line_), "Zombies: %d / %d", activeZombies, totalZombies);
  zombieCountText->SetText(line_);
}

}  // namespace game
