// How an attack ends: the reload after a breach, the return to the checkpoint after a won attack in a
// scanning run, and the shooting run's second wave and its way to the menu.

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/settings/SettingsStore.h"
#include "game/defence/SceneCleanupManager.h"
#include "game/defence/ZombieAttackManager.h"
#include "game/defence/ZombiePoolManager.h"
#include "game/economy/RankManager.h"
#include "game/frontend/AnnouncementSystem.h"
#include "game/frontend/Loading.h"
#include "game/run/GameManager.h"
#include "game/services/AdManager.h"
#include "game/weapons/CameraLayerToggle.h"
#include "game/weapons/FPSLookTouch.h"

namespace game {

namespace {

constexpr float kRankScreenSeconds = 3.5f;  // from the button press to the fade to black
constexpr float kBlackBeforeSwap = 2.0f;    // then the ground player is back
constexpr float kBlackAfterSwap = 1.0f;     // then the black fades away

void SetShown(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

// The ad component is process-wide and should always be there; a scene started on its own (a test,
// --scene) may lack it, and the attack goes on without the advertisement.
void ShowInterstitial() {
  if (AdManager::Instance) {
    AdManager::Instance->ShowInterstitial();
  } else {
    engine::Log::Warning("No AdManager; the interstitial after the attack is skipped.");
  }
}

}  // namespace

void ZombieAttackManager::OnGameOver() {
  StartSequence(RestartSequence());
  ShowInterstitial();
}

engine::Sequence ZombieAttackManager::RestartSequence() {
  if (AdManager::Instance) AdManager::Instance->HideBanner();
  FadeBlack(1.0f);
  co_await engine::WaitForSeconds(kSceneChangeDelay);
  Loading::Level = "NewGameplay";
  engine::Scenes::LoadScene("Loading");
}

void ZombieAttackManager::OnGameSuccess() {
  if (zombiePoolManager) zombiePoolManager->ShowRank();
  StartSequence(ReturnSequence());
  ShowInterstitial();
}

engine::Sequence ZombieAttackManager::ReturnSequence() {
  co_await engine::WaitForSeconds(kRankScreenSeconds);
  if (rankManager) rankManager->HideRankUI();
  FadeBlack(1.0f);
  co_await engine::WaitForSeconds(kBlackBeforeSwap);
  BackToGameplay();
  co_await engine::WaitForSeconds(kBlackAfterSwap);
  if (cleanupManager) cleanupManager->CleanupCutsceneProps();
  FadeBlack(0.0f);
  if (announcementSystem) {
    announcementSystem->SetHeldByAttack(false);
    announcementSystem->PlayNewAnnouncementAfterAttack();
  }
  RestoreScanningInterface();
  attackUnderway_ = false;
  if (gameManager) gameManager->ReleaseHeldReveals();
}

void ZombieAttackManager::BackToGameplay() {
  SetShown(groundPlayer, true);
  SetShown(FPSCamera, true);
  if (MainCamera) MainCamera->ShowHands();
  if (CameraRoot) CameraRoot->ResetLook();
  SetShown(towerPlayer, false);
  SetShown(WeaponRoot, false);
  SetShown(towerCamera, false);
}

void ZombieAttackManager::OnWaveSuccess(int stageWhenShown) {
  ShowInterstitial();
  if (stageWhenShown == 1) {
    // Saved at once: the unlock must survive the game being closed on the way to the menu.
    engine::Settings::SetString(kScanningUnlockedKey, kScanningUnlockedValue);
    if (!engine::Settings::Save()) engine::Log::Error("The unlock of the scanning mode could not be saved.");
    StartSequence(SceneChangeSequence("Menu"));
    return;
  }
  if (zombiePoolManager) zombiePoolManager->currentWave = 1;
  StartSequence(NextShootingWaveSequence());
}

engine::Sequence ZombieAttackManager::SceneChangeSequence(const char* scene) {
  FadeBlack(1.0f);
  co_await engine::WaitForSeconds(kSceneChangeDelay);
  Loading::Level = scene;
  engine::Scenes::LoadScene("Loading");
}

engine::Sequence ZombieAttackManager::NextShootingWaveSequence() {
  FadeBlack(1.0f);
  co_await engine::WaitForSeconds(kSceneChangeDelay);
  if (gameManager) gameManager->RepositionShootingPlayer();
  co_await engine::WaitForSeconds(kRepositionPause);
  FadeBlack(0.0f);
  if (gameManager) {
    gameManager->ForcedAttack();
  } else {
    engine::Log::Error("ZombieAttackManager has no gameManager; the second wave cannot be called.");
  }
}

}  // namespace game
