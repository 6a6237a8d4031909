#include "game/run/GameManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/render/Light.h"

namespace game {

// TODO(scaffold): bodies to be written; declared so every user links meanwhile.
void GameManager::RepositionShootingPlayer() {}
void GameManager::OnContinue() {}
void GameManager::OnEndPopupBack() {}
void GameManager::ActivateTutorial() {}
void GameManager::WelcomeTut() {}
void GameManager::SetTutNPCs() {}
engine::Sequence GameManager::PlayIntro() { co_return; }
engine::Sequence GameManager::PlayGameNormally() { co_return; }
engine::Sequence GameManager::PlayShootingIntro() { co_return; }
engine::Sequence GameManager::PlayShootingNormally() { co_return; }
engine::Sequence GameManager::EndTutorial() { co_return; }
engine::Sequence GameManager::WaitTillRankShow() { co_return; }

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
