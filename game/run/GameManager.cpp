#include "game/run/GameManager.h"

#include "engine/core/Log.h"
#include "game/economy/RankManager.h"

namespace game {

void GameManager::ShowRankMenu(int XP) {
  if (!rankManager) {
    engine::Log::Error("[GameManager] No rankManager assigned; the wave's {} XP are not awarded", XP);
    return;
  }
  rankManager->ShowRankMenu(XP);
  // TODO(wave cycle): WaitRankShow starts here.
}

// TODO(scaffold): bodies to be written; declared so every user links meanwhile.
void GameManager::StartWaveTimer() {}
void GameManager::ActivateNPCs() {}
void GameManager::ResetTasksAndScanners() {}
void GameManager::DisableScanner(int) {}
void GameManager::EnableGameplayUI() {}
void GameManager::DisableGameplayUI() {}
void GameManager::CheckforCompletedScans() {}
void GameManager::CheckforCompletedTasks() {}
void GameManager::TryTriggerZombieAttack() {}
void GameManager::ResetAttackChanceWindow() {}
void GameManager::CheckforReportScreen() {}
void GameManager::Start() {}
void GameManager::SendToQuarantine() {}
void GameManager::SendToLiquidation() {}
void GameManager::SendToSafeZone() {}
void GameManager::ResetNPC() {}
void GameManager::ForcedAttack() {}
void GameManager::HoldRevealsForAttack() {}
void GameManager::ReleaseHeldReveals() {}
void GameManager::OnNextCalled() {}
void GameManager::OnDecisionPopup() {}
void GameManager::OnRankContinue() {}
void GameManager::RotateNPC() {}
void GameManager::PauseGame() {}
void GameManager::ResumeGame() {}
void GameManager::QuitGame() {}
void GameManager::MainMenu() {}
engine::Sequence GameManager::CountdownCoroutine() { co_return; }
engine::Sequence GameManager::StartAnnouncements() { co_return; }
engine::Sequence GameManager::WaitTillFillQueue() { co_return; }
engine::Sequence GameManager::WaitTillWalkIn() { co_return; }
engine::Sequence GameManager::DelayedTaskList() { co_return; }
engine::Sequence GameManager::WaitTillQuarantineCam() { co_return; }
engine::Sequence GameManager::WaitTillLiquidationCam() { co_return; }
engine::Sequence GameManager::WaitTillSafezoneCam() { co_return; }
engine::Sequence GameManager::TryAttackCheck() { co_return; }
engine::Sequence GameManager::WaitRankShow() { co_return; }

}  // namespace game
