/*
 * Switches the checkpoint between the visual, heart and temperature scanners, keeping models,
 * reticles, buttons, controller flags and the survivor's markers in step. The three public
 * selectors all go through Select, which puts the old tool away, activates the new one and then
 * prepares the survivor at the checkpoint. DeselectScanner puts everything away. The tool number
 * is shared by Scanners, ScannerButtons and ButtonSelected as their index, so those lists must
 * keep the same order.
 */
#include "game/inspection/ScanToolManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/inspection/ScannerMaskController.h"
#include "game/inspection/ScannerSineWaveController.h"
#include "game/inspection/ScannerTemperatureController.h"
#include "game/run/GameManager.h"
#include "game/survivors/HeartController.h"
#include "game/survivors/NPCQueueManager.h"

namespace game {

namespace {

constexpr int kVisual = 0;
constexpr int kHeart = 1;
constexpr int kTemperature = 2;

void Show(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

// Gives null for an index outside the list, and callers skip null, so a list shorter than the
// three tools is tolerated.
template <class T>
T* At(const std::vector<T*>& list, int index) {
  return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)] : nullptr;
}

}  // namespace

void ScanToolManager::SelectMaskScanner() { Select(kVisual); }
void ScanToolManager::SelectHeartScanner() { Select(kHeart); }
void ScanToolManager::SelectTempScanner() { Select(kTemperature); }

ScannerMaskController* ScanToolManager::MaskScanner() const {
  return Player ? Player->GetComponent<ScannerMaskController>() : nullptr;
}

// Without a GameManager no scan counts as complete, so every button can be released.
bool ScanToolManager::ScanComplete(int tool) const {
  if (!gameManager) return false;
  switch (tool) {
    case kVisual:
      return gameManager->bodyScan;
    case kHeart:
      return gameManager->heartScan;
    default:
      return gameManager->TempScan;
  }
}

// Sets all three flags on each call, so at most one scanner is active. Passing -1 matches no tool
// and turns them all off; the zoom is then left to the caller, as DeselectScanner does.
void ScanToolManager::SetControllersActive(int selected) {
  if (!Player) {
    engine::Log::Error("{}: ScanToolManager has no Player carrying the scanners.", gameObject().name());
    return;
  }
  ScannerMaskController* mask = MaskScanner();
  auto* heart = Player->GetComponent<ScannerSineWaveController>();
  auto* temperature = Player->GetComponent<ScannerTemperatureController>();
  if (mask) {
    if (selected != kVisual && selected >= 0) mask->ForceZoomOut();
    mask->scannerActive = selected == kVisual;
  }
  if (heart) heart->scannerActive = selected == kHeart;
  if (temperature) temperature->scannerActive = selected == kTemperature;
}

// Buttons of tools whose scan is not complete are usable again and lose their marker; a completed
// tool's button stays as the run controller left it.
void ScanToolManager::ReleaseUnfinishedButtons(int except) {
  // With heart as the exception and the visual scan complete, only the temperature button is
  // released. An exception of -1 skips no tool, leaving completion as the only test.
  for (int tool = kVisual; tool <= kTemperature; ++tool) {
    if (tool == except || ScanComplete(tool)) continue;
    if (engine::ui::Button* button = At(ScannerButtons, tool)) button->SetInteractable(true);
    Show(At(ButtonSelected, tool), false);
  }
}

void ScanToolManager::Select(int tool) {
  Show(Hands, false);
  for (engine::GameObject* scanner : Scanners) Show(scanner, false);
  Show(ReticleCircle, tool == kVisual);
  Show(ReticleDot, tool != kVisual);
  Show(At(Scanners, tool), true);
  SetControllersActive(tool);
  ReleaseUnfinishedButtons(tool);
  // The active tool's button is disabled until another tool is chosen or the scanner is put away.
  // If its scan completes meanwhile, ReleaseUnfinishedButtons no longer enables it.
  if (engine::ui::Button* button = At(ScannerButtons, tool)) button->SetInteractable(false);
  Show(At(ButtonSelected, tool), true);
  Show(Hands, true);

  engine::GameObject* survivor = npcQueueManager ? npcQueueManager->currentAtCheckpoint : nullptr;
  if (!npcQueueManager) engine::Log::Error("{}: ScanToolManager has no NPCQueueManager.", gameObject().name());
  // With nobody at the checkpoint the tool is still selected, but no markers change and the visual
  // scanner gets no new target.
  if (survivor) {
    auto* markers = survivor->GetComponent<HeartController>();
    if (!markers) engine::Log::Warning("{} has no HeartController for the scanner markers", survivor->name());
    // Each tool shows only its own marker: the heart for heart, the forehead for temperature,
    // neither for visual. The visual scanner needs the survivor itself as its target instead.
    if (tool == kVisual) {
      if (markers) {
        markers->DisableForeheadForTemp();
        markers->DisableHeart();
      }
      if (ScannerMaskController* mask = MaskScanner()) mask->SetTargetNPC(survivor);
    } else if (tool == kHeart) {
      if (markers) {
        markers->GetDataAndEnableHeart();
        markers->DisableForeheadForTemp();
      }
    } else if (markers) {
      markers->EnableForeheadForTemp();
      markers->DisableHeart();
    }
  }

  // The visual scanner keeps the survivor as it was turned; the others face it to the player again.
  if (tool == kVisual) {
    Show(ZoomButton, true);
    Show(RotateButton, true);
    return;
  }
  ForceZoomOut();
  Show(ZoomButton, false);
  Show(RotateButton, false);
  if (gameManager) {
    gameManager->ResetNPC();
  } else {
    engine::Log::Error("{}: ScanToolManager has no GameManager to turn the survivor back.", gameObject().name());
  }
}

void ScanToolManager::DeselectScanner() {
  Show(Hands, false);
  Show(ReticleDot, false);
  Show(ReticleCircle, false);
  for (engine::GameObject* scanner : Scanners) Show(scanner, false);
  SetControllersActive(-1);
  ReleaseUnfinishedButtons(-1);
  // ReleaseUnfinishedButtons leaves out completed tools, so their markers have to be hidden here
  // as well.
  for (engine::GameObject* marker : ButtonSelected) Show(marker, false);
  Show(ZoomButton, false);
  Show(RotateButton, false);
  engine::GameObject* survivor = npcQueueManager ? npcQueueManager->currentAtCheckpoint : nullptr;
  if (survivor) {
    if (auto* markers = survivor->GetComponent<HeartController>()) markers->DisableHeart();
  }
  ForceZoomOut();
}

void ScanToolManager::ForceZoomOut() {
  if (ScannerMaskController* mask = MaskScanner()) mask->ForceZoomOut();
}

}  // namespace game
