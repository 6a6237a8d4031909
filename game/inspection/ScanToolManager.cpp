#include "game/inspection/ScanToolManager.h"

namespace game {

// TODO(scaffold): bodies to be written; declared so every user links meanwhile.
void ScanToolManager::SelectMaskScanner() {}
void ScanToolManager::SelectHeartScanner() {}
void ScanToolManager::SelectTempScanner() {}
void ScanToolManager::DeselectScanner() {}
void ScanToolManager::ForceZoomOut() {}

}  // namespace game
