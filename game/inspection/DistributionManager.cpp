/*
 * Holds one survivor's symptoms and readings, draws them on the zone menu and turns the picked
 * zone into a call on the GameManager. ShowRecordedSymptomsUI draws the record, with SetColor
 * handling the bands. SelectZone keeps the choice in SelectedId and brings up the accept control,
 * and OnAcceptButton acts on that choice. Accepting runs in a fixed order: snapshot the record,
 * send, attach the snapshot to the judged decision, clear.
 */
#include "game/inspection/DistributionManager.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/inspection/DecisionAccount.h"
#include "game/inspection/ReadingBands.h"
#include "game/inspection/VitalSignScanner.h"
#include "game/run/GameManager.h"

namespace game {

namespace {

void Show(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

void ShowEach(const std::vector<engine::GameObject*>& objects, bool shown) {
  for (engine::GameObject* object : objects) Show(object, shown);
}

void Tint(engine::ui::Image* image, const engine::Color& color) {
  if (image) image->color = color.ToVector();
}

// Hides the prompt and shows it again at once, so its appear animation plays from the start.
void Replay(engine::GameObject* object) {
  if (!object) return;
  object->SetActive(false);
  object->SetActive(true);
}

}  // namespace

void DistributionManager::Start() { DeselectAllButtons(); }

void DistributionManager::RecordSymptom(const SymptomData& symptom) {
  // Duplicates are found by address, not by name, and the list keeps the pointer, so the
  // SymptomData must outlive the record.
  if (std::find(recordedSymptoms.begin(), recordedSymptoms.end(), &symptom) != recordedSymptoms.end()) return;
  recordedSymptoms.push_back(&symptom);
}

void DistributionManager::ShowRecordedSymptomsUI() {
  // Hiding every panel first keeps those of an earlier opening from staying up beside the current
  // ones.
  ShowEach(symptomUIPrefabs, false);
  const int panelCount = static_cast<int>(symptomUIPrefabs.size());
  for (const SymptomData* symptom : recordedSymptoms) {
    const int id = symptom->symptomID;
    // symptomID is the panel's index. The sign is checked before the cast, because a negative id
    // would turn into a huge size_t.
    if (id >= 0 && id < panelCount && symptomUIPrefabs[static_cast<size_t>(id)]) {
      symptomUIPrefabs[static_cast<size_t>(id)]->SetActive(true);
    } else {
      engine::Log::Warning("No UI prefab assigned for symptom ID: {0} ({1})", id, symptom->symptomName);
    }
  }
  SetColor();
  if (BPMLabel) BPMLabel->SetText(fmt::format("{:.1f}", BPMValue));
  if (TempLabel) TempLabel->SetText(fmt::format("{:.1f}", temperatureValue));
}

// Only a reading inside a band is tinted, and effects are only switched on here;
// ClearRecordedSymptoms switches them off. A BPMValue of 130 is in the quarantine band: BPMBase
// takes QuarantineColor, QEffect_BPM shows, and of the icons only index 0 stays visible.
void DistributionManager::SetColor() {
  struct Reading {
    float value;
    std::optional<DestinationZone> band;
    engine::ui::Image* base;
    engine::GameObject* quarantineEffect;
    engine::GameObject* liquidationEffect;
    engine::ui::Text* bandLabel;
    const std::vector<engine::GameObject*>& bandIcons;
  };
  const Reading readings[] = {
      {BPMValue, ReadingBands::HeartRateBand(BPMValue), BPMBase, QEffect_BPM, LEffect_BPM, BPMBandLabel, BPMBandIcons},
      {temperatureValue, ReadingBands::TemperatureBand(temperatureValue), TempBase, QEffect_Temp, LEffectTemp,
       TempBandLabel, TempBandIcons},
  };
  for (const Reading& reading : readings) {
    if (reading.band == DestinationZone::Safe) Tint(reading.base, SafeZoneColor);
    if (reading.band == DestinationZone::Quarantine) {
      Tint(reading.base, QuarantineColor);
      Show(reading.quarantineEffect, true);
    }
    if (reading.band == DestinationZone::Liquidation) {
      Tint(reading.base, LiquidationColor);
      Show(reading.liquidationEffect, true);
    }
    // The word and icon always tell the band the value is in now, whatever the colour kept.
    if (reading.bandLabel) reading.bandLabel->SetText(ReadingBands::BandWord(reading.band, reading.value));
    for (size_t zone = 0; zone < reading.bandIcons.size(); ++zone) {
      // The band is tested before it is dereferenced, so a reading in no band hides all its icons.
      Show(reading.bandIcons[zone], reading.band && static_cast<size_t>(*reading.band) == zone);
    }
  }
}

void DistributionManager::SelectZone(int ZoneId) {
  if (ZoneId < 0 || ZoneId >= static_cast<int>(ButtonSelections.size())) {
    engine::Log::Warning("{}: no zone button {}", gameObject().name(), ZoneId);
    return;
  }
  SelectedId = ZoneId;
  // Clears the previous pick's highlight, prompt and accept control before the new ones appear.
  // SelectedId is not touched by this, so it can be set first.
  DeselectAllButtons();
  Show(ButtonSelections[static_cast<size_t>(ZoneId)], true);
  if (promptLabel) {
    if (ZoneId < static_cast<int>(prompts.size())) promptLabel->SetText(prompts[static_cast<size_t>(ZoneId)]);
    Replay(&promptLabel->gameObject());
  }
  Replay(AcceptButton);
}

void DistributionManager::DeselectAllButtons() {
  ShowEach(ButtonSelections, false);
  if (promptLabel) promptLabel->gameObject().SetActive(false);
  Show(AcceptButton, false);
}

void DistributionManager::EnableAllButtons() {
  for (engine::ui::Button* button : MainButtons) {
    if (button) button->SetInteractable(true);
  }
}

// Everything is switched off and then the one button back on, so an index out of range, such as
// -1, leaves all of them disabled.
void DistributionManager::DisableOtherButtons(int btn) {
  for (engine::ui::Button* button : MainButtons) {
    if (button) button->SetInteractable(false);
  }
  if (btn >= 0 && btn < static_cast<int>(MainButtons.size()) && MainButtons[static_cast<size_t>(btn)]) {
    MainButtons[static_cast<size_t>(btn)]->SetInteractable(true);
  }
}

void DistributionManager::OnAcceptButton() {
  // Only 0 to 2 name a zone, so the cast in the switch below always yields one of its three cases.
  if (SelectedId < 0 || SelectedId > 2) return;
  if (!gameManager) {
    engine::Log::Error("{}: DistributionManager has no GameManager to decide with.", gameObject().name());
    return;
  }
  // One press, one decision: the control goes before the decision's sequence can be asked twice.
  Show(AcceptButton, false);
  // Must come before the send and the clear, since it copies the readings and symptoms out of this
  // object's own fields.
  InspectionAccount account = TakeInspectionAccount(*this);
  switch (static_cast<DestinationZone>(SelectedId)) {
    case DestinationZone::Safe:
      gameManager->SendToSafeZone();
      break;
    case DestinationZone::Liquidation:
      gameManager->SendToLiquidation();
      break;
    case DestinationZone::Quarantine:
      gameManager->SendToQuarantine();
      break;
  }
  AddToJudgedDecision(std::move(account));
  ClearRecordedSymptoms();
}

// Returns the record and its display to the empty state. Both bases go back to QuarantineColor,
// which a reading in no band then keeps because SetColor does not tint it.
void DistributionManager::ClearRecordedSymptoms() {
  recordedSymptoms.clear();
  Tint(BPMBase, QuarantineColor);
  Tint(TempBase, QuarantineColor);
  BPMValue = 0.0f;
  temperatureValue = 0.0f;
  ShowEach(symptomUIPrefabs, false);
  Show(QEffect_BPM, false);
  Show(LEffect_BPM, false);
  Show(QEffect_Temp, false);
  Show(LEffectTemp, false);
  ShowEach(BPMBandIcons, false);
  ShowEach(TempBandIcons, false);
  // No band together with a value of 0 gives the word "NO READING".
  if (BPMBandLabel) BPMBandLabel->SetText(ReadingBands::BandWord(std::nullopt, 0.0f));
  if (TempBandLabel) TempBandLabel->SetText(ReadingBands::BandWord(std::nullopt, 0.0f));
  // A decision ends the visit: the next survivor, pooled or not, is read and reported again.
  for (VitalSignScanner* scanner : vitalSignScanners) {
    if (scanner) scanner->ResetScanner();
  }
  engine::Log::Info("Cleared all recorded symptoms and UI.");
}

}  // namespace game
