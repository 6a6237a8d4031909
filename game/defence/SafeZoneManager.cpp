/*
 * Tracks the barrier's health and which end screen is open. Blows enter through TakeDamage and may
 * lead to Breach, while won waves go through ShowWonScreen. Both paths set openScreen_, which
 * TakePress checks before a button handler reports to the attack manager. A breach holds until
 * ResetZone clears it.
 */
#include "game/defence/SafeZoneManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/defence/ZombieAttackManager.h"
#include "game/defence/ZombiePoolManager.h"

namespace game {

namespace {
void SetShown(engine::GameObject* panel, bool shown) {
  if (panel) panel->SetActive(shown);
}
}  // namespace

void SafeZoneManager::Start() {
  currentHealth = maxHealth;
  RedrawBar();
  SetShown(gameOverUI, false);
  WireButtons();
}

void SafeZoneManager::WireButtons() {
  if (gameOverButton) gameOverButton->onClick.AddListener([this] { OnGameOverPressed(); });
  if (zoneSecuredButton) zoneSecuredButton->onClick.AddListener([this] { OnZoneSecuredPressed(); });
  if (waveCompletedButton) waveCompletedButton->onClick.AddListener([this] { OnWaveCompletedPressed(); });
  if (unlockButton) unlockButton->onClick.AddListener([this] { OnUnlockPressed(); });
}

void SafeZoneManager::RedrawBar() {
  // A maximum of zero draws an empty bar instead of dividing by zero.
  if (healthBarFill) healthBarFill->SetFillAmount(maxHealth > 0.0f ? currentHealth / maxHealth : 0.0f);
}

void SafeZoneManager::TakeDamage(float damage) {
  // Blows after the breach are dropped, so Breach cannot run again for the same fall.
  if (isZoneBreached) return;
  // The clamp keeps the bar's fraction within 0 and 1: 5 health less a blow of 10 ends at 0, not
  // -5.
  currentHealth = std::clamp(currentHealth - damage, 0.0f, maxHealth);
  RedrawBar();
  SetShown(damageEffectImage, true);
  if (currentHealth <= 0.0f) Breach();
}

void SafeZoneManager::Breach() {
  isZoneBreached = true;
  engine::Log::Info("Barrier breached! Safe zone compromised.");
  SetBarrierShown(false);
  if (newZombieTarget && zombiePool) zombiePool->UpdateZombieTargets(newZombieTarget);
  SetShown(gameOverUI, true);
  SetShown(shootingUI, false);
  openScreen_ = Screen::GameOver;
}

void SafeZoneManager::ResetZone() {
  currentHealth = maxHealth;
  isZoneBreached = false;
  RedrawBar();
  engine::Log::Info("Safe zone reset. Barriers restored, health full.");
}

void SafeZoneManager::SetBarrierShown(bool shown) {
  for (engine::GameObject* part : barrierObjects) SetShown(part, shown);
}

void SafeZoneManager::ShowWonScreen(engine::GameObject* panel, Screen screen) {
  if (isZoneBreached) {
    engine::Log::Warning("The barrier has fallen; the wave's end screen is not shown.");
    return;
  }
  // Taken now because the pool's currentWave can change before the button is pressed; without a
  // pool the stage is 0.
  stageWhenShown_ = zombiePool ? zombiePool->currentWave : 0;
  openScreen_ = screen;
  SetShown(panel, true);
  SetShown(shootingUI, false);
  ResetZone();
  engine::Log::Info("Zone secured. Wave successfully defended.");
  SetBarrierShown(false);
}

void SafeZoneManager::ShowZoneSecuredScreen() { ShowWonScreen(zoneSecuredUI, Screen::ZoneSecured); }

void SafeZoneManager::ShowZoneWaveCompletedScreen() { ShowWonScreen(waveCompletedUI, Screen::WaveCompleted); }

void SafeZoneManager::ShowUnlcokUI() {
  // A second call during the title's pause would start a second sequence and open the screen
  // twice.
  if (isZoneBreached || unlockRunning_) return;
  StartSequence(UnlockSequence());
}

engine::Sequence SafeZoneManager::UnlockSequence() {
  unlockRunning_ = true;
  SetShown(UnlockTitleUI, true);
  co_await engine::WaitForSeconds(kUnlockTitleSeconds);
  unlockRunning_ = false;
  // ShowWonScreen tests for a breach again, since the barrier can fall during the pause.
  ShowWonScreen(UnlockUI, Screen::Unlock);
}

bool SafeZoneManager::TakePress(Screen screen, engine::GameObject* panel) {
  // A second press finds None here, and a press for another screen finds a mismatch; both are
  // ignored.
  if (openScreen_ != screen) return false;
  openScreen_ = Screen::None;
  SetShown(panel, false);
  if (!attackManager) engine::Log::Warning("The end screen's button has no attack manager to report to.");
  // Without a manager the press is still used up and the panel hidden, but the handlers must not
  // dereference the null pointer.
  return attackManager != nullptr;
}

void SafeZoneManager::OnGameOverPressed() {
  if (TakePress(Screen::GameOver, gameOverUI)) attackManager->OnGameOver();
}

void SafeZoneManager::OnZoneSecuredPressed() {
  if (TakePress(Screen::ZoneSecured, zoneSecuredUI)) attackManager->OnGameSuccess();
}

void SafeZoneManager::OnWaveCompletedPressed() {
  if (TakePress(Screen::WaveCompleted, waveCompletedUI)) attackManager->OnWaveSuccess(stageWhenShown_);
}

void SafeZoneManager::OnUnlockPressed() {
  if (!TakePress(Screen::Unlock, UnlockUI)) return;
  // The title stays up beside the unlock panel until this press, as TakePress hides just the
  // panel.
  SetShown(UnlockTitleUI, false);
  attackManager->OnWaveSuccess(stageWhenShown_);
}

}  // namespace game
