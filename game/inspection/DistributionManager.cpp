#include "game/inspection/DistributionManager.h"

namespace game {

// TODO(scaffold): bodies to be written; declared so every user links meanwhile.
void DistributionManager::Start() {}
void DistributionManager::RecordSymptom(const SymptomData&) {}
void DistributionManager::ShowRecordedSymptomsUI() {}
void DistributionManager::DeselectAllButtons() {}
void DistributionManager::EnableAllButtons() {}
void DistributionManager::DisableOtherButtons(int) {}
void DistributionManager::SelectZone(int) {}
void DistributionManager::OnAcceptButton() {}
void DistributionManager::ClearRecordedSymptoms() {}
void DistributionManager::SetColor() {}

}  // namespace game
