#pragma once
// The player's record of one survivor's inspection and the zone menu. The scanners fill it (each
// recorded symptom, the heart-rate and temperature readings); opening the menu shows a panel per
// recorded symptom and the two readings tinted by their band; the player picks a zone, reads its
// prompt and accepts, which hands the decision to the run controller. Cleared after every decision.
//
// Each reading also shows its band as a word and an icon beside the colour, and clearing the record
// makes the heart-rate and temperature scanners forget the survivor they read, so the next visit is
// read and reported afresh.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "game/survivors/SymptomData.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class GameManager;
class VitalSignScanner;

class DistributionManager : public engine::Component {
 public:
  std::vector<engine::ui::Button*> MainButtons;       // by DestinationZone: 0 Quarantine, 1 Liquidation, 2 Safe
  std::vector<engine::GameObject*> ButtonSelections;  // the highlight of each zone button
  engine::GameObject* AcceptButton = nullptr;         // shown once a zone is picked
  engine::ui::Text* BPMLabel = nullptr;
  engine::ui::Text* TempLabel = nullptr;
  engine::ui::Text* promptLabel = nullptr;
  std::vector<std::string> prompts;  // one per zone
  engine::Color QuarantineColor{1.0f, 0.75f, 0.1f, 1.0f};
  engine::Color LiquidationColor{0.9f, 0.15f, 0.15f, 1.0f};
  engine::Color SafeZoneColor{0.2f, 0.8f, 0.3f, 1.0f};
  engine::ui::Image* BPMBase = nullptr;
  engine::ui::Image* TempBase = nullptr;
  engine::GameObject* QEffect_BPM = nullptr;
  engine::GameObject* LEffect_BPM = nullptr;
  engine::GameObject* QEffect_Temp = nullptr;
  engine::GameObject* LEffectTemp = nullptr;
  int SelectedId = 0;
  std::vector<const SymptomData*> recordedSymptoms;   // in recording order, each kind once
  float BPMValue = 0.0f;                              // 0: no reading
  float temperatureValue = 0.0f;                      // 0: no reading
  std::vector<engine::GameObject*> symptomUIPrefabs;  // one panel per symptomID
  GameManager* gameManager = nullptr;

  // The band of each reading told without its colour: a word, and one icon per band indexed by
  // DestinationZone (0 Quarantine, 1 Liquidation, 2 Safe), only the reading's band shown.
  engine::ui::Text* BPMBandLabel = nullptr;
  engine::ui::Text* TempBandLabel = nullptr;
  std::vector<engine::GameObject*> BPMBandIcons;
  std::vector<engine::GameObject*> TempBandIcons;
  // The heart-rate and temperature scanners; a cleared record resets their reading.
  std::vector<VitalSignScanner*> vitalSignScanners;

  void Start() override;

  void RecordSymptom(const SymptomData& symptom);
  void ShowRecordedSymptomsUI();
  void DeselectAllButtons();
  void EnableAllButtons();
  void DisableOtherButtons(int btn);
  void SelectZone(int ZoneId);
  void OnAcceptButton();
  void ClearRecordedSymptoms();
  void SetColor();
};

}  // namespace game
