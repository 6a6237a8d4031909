#include "game/run/GameManager.h"

namespace game {

// TODO(scaffold): bodies to be written; declared so every user links meanwhile.
void GameManager::OnSymptomRecorded() {}
void GameManager::OnBPMRecorded() {}
void GameManager::OnTempRecorded() {}
void GameManager::OnBackpackButton() {}
void GameManager::OnExaminBack() {}
void GameManager::OnSymptomsButton() {}
void GameManager::OnSymptomChartBack() {}
void GameManager::OnScannerButton() {}
void GameManager::OnHeartButton() {}
void GameManager::OnTempButton() {}
void GameManager::OnDistributionButton() {}
void GameManager::OnDecisionPopupBack() {}
void GameManager::OnScannerPopupBack() {}
void GameManager::OnHeartPopupBack() {}
void GameManager::OnTempPopupBack() {}
void GameManager::DistributionBack() {}
void GameManager::OnSymptomsShow() {}
void GameManager::DistributionPopup() {}
void GameManager::DisableBackpack(engine::GameObject&) {}
engine::Sequence GameManager::WaitTillInspectionCam() { co_return; }
engine::Sequence GameManager::WaitTillBackExamine() { co_return; }
engine::Sequence GameManager::OnChartBack() { co_return; }
engine::Sequence GameManager::WaitForNPC(int) { co_return; }
engine::Sequence GameManager::WaitForTempNPC() { co_return; }
engine::Sequence GameManager::OnSymptomsShowRoutine() { co_return; }
engine::Sequence GameManager::DistributionPopupRoutine() { co_return; }
engine::GameObject* GameManager::FindChildByName(engine::GameObject&, std::string_view) { return nullptr; }

}  // namespace game
