#include "game/run/GameManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/render/Light.h"
#include "game/economy/RankManager.h"

namespace game {
namespace {

constexpr float kMuzzleFlashSeconds = 0.2f;
constexpr float kBetweenShotsSeconds = 0.1f;

}  // namespace

void GameManager::PlayGunShots() {
  if (numberOfShots <= 0) return;
  if (!gunShotAudio) engine::Log::Warning("[GameManager] No gunShotAudio assigned; the shots are silent.");
  if (!muzzleFlashLight) engine::Log::Warning("[GameManager] No muzzleFlashLight assigned; the shots show no flash.");
  StartSequence(PlayShotsCoroutine());
}

void GameManager::ShowRankMenu(int XP) {
  if (!rankManager) {
    engine::Log::Error("[GameManager] No rankManager assigned; the wave's {} XP are not awarded", XP);
    return;
  }
  rankManager->ShowRankMenu(XP);
  // TODO(wave cycle): WaitRankShow starts here: 3.5 s, rankManager->HideRankUI(), the black fade, 2 s,
  // then the next wave (StartWaveTimer, ActivateNPCs, economyManager->RefreshRank()) and the fade back.
}

engine::Sequence GameManager::PlayShotsCoroutine() {
  for (int shot = 0; shot < numberOfShots; ++shot) {
    if (gunShotAudio) gunShotAudio->Play();
    if (muzzleFlashLight) muzzleFlashLight->SetEnabled(true);
    co_await engine::WaitForSeconds(kMuzzleFlashSeconds);
    if (muzzleFlashLight) muzzleFlashLight->SetEnabled(false);
    co_await engine::WaitForSeconds(kBetweenShotsSeconds);
  }
}

}  // namespace game
