#pragma once
// Switches between the three hand-held scanners: the visual symptom scanner (0), the heart-rate
// scanner (1) and the temperature scanner (2). Selecting one shows the hands with its model and its
// reticle, switches its controller on and the others off, marks its button, shows the survivor's
// heart or forehead marker where the tool needs one, and shows the zoom and turn buttons only with the
// visual scanner. Deselecting puts every tool away. The selected tool lives only in what is shown.

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
}  // namespace ui
}  // namespace engine

namespace game {

class GameManager;
class NPCQueueManager;
class ScannerMaskController;

class ScanToolManager : public engine::Component {
 public:
  std::vector<engine::GameObject*> Scanners;  // 0 visual, 1 heart rate, 2 temperature
  engine::GameObject* Hands = nullptr;
  engine::GameObject* Player = nullptr;  // carries the three scanner controllers
  std::vector<engine::ui::Button*> ScannerButtons;
  std::vector<engine::GameObject*> ButtonSelected;
  engine::GameObject* ZoomButton = nullptr;
  engine::GameObject* RotateButton = nullptr;
  engine::GameObject* ReticleDot = nullptr;
  engine::GameObject* ReticleCircle = nullptr;
  NPCQueueManager* npcQueueManager = nullptr;
  GameManager* gameManager = nullptr;

  void SelectMaskScanner();
  void SelectHeartScanner();
  void SelectTempScanner();
  void DeselectScanner();
  void ForceZoomOut();

 private:
  // The selection procedure shared by the three tools; `tool` indexes Scanners.
  void Select(int tool);
  // scannerActive on the three controllers of Player: only `selected` (-1: none) is on.
  void SetControllersActive(int selected);
  void ReleaseUnfinishedButtons(int except);
  bool ScanComplete(int tool) const;
  ScannerMaskController* MaskScanner() const;
};

}  // namespace game
