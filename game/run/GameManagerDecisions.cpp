// The zone decision: carried out once, judged through the economy, the survivor sent on its way, the
// zone view and then the feedback popup or the wave's earnings screen.

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/EconomyManager.h"
#include "game/economy/QuarantineSystem.h"
#include "game/frontend/CCTVDateTimeDisplay.h"
#include "game/frontend/ShowObject.h"
#include "game/frontend/VoiceOverManager.h"
#include "game/inspection/DistributionManager.h"
#include "game/inspection/ScanToolManager.h"
#include "game/run/GameManager.h"
#include "game/run/RunReport.h"
#include "game/services/AdManager.h"
#include "game/survivors/HeartController.h"
#include "game/survivors/NPCQueueManager.h"
#include "game/survivors/NPCSymptomSystem.h"

namespace game {
namespace {

// One of these two lines goes to TextPrompt in JudgeDecision. In the guided run nothing is judged,
// so neither is set there.
constexpr const char* kRightDecisionText = "YOU MADE A RIGHT DECISION";
constexpr const char* kWrongDecisionText = "YOU MADE A WRONG DECISION";
constexpr size_t kClosingTutorialPanel = 11;

}  // namespace

// Each row holds what differs between the zones, and CarryOutDecision applies it to the current
// instance through `->*`. The tutorial flag marks this guided step as done, and
// OnDistributionButton reads it to choose the next open zone.
const GameManager::ZoneDecision GameManager::kQuarantine{"SendToQuarantine",
                                                         &GameManager::BodyScanned,
                                                         "Camera 01 - Quarantine",
                                                         DestinationZone::Quarantine,
                                                         VoiceCategory::NPC_Quarantine,
                                                         &GameManager::QuarantineCam,
                                                         &GameManager::WaitTillQuarantineCam};
// Second guided step: its flag is set when the survivor is sent away, not when the heart rate is
// recorded.
const GameManager::ZoneDecision GameManager::kLiquidation{"SendToLiquidation",
                                                          &GameManager::BPMScanned,
                                                          "Camera 01 - Liquidation",
                                                          DestinationZone::Liquidation,
                                                          VoiceCategory::NPC_Liquidation,
                                                          &GameManager::LiquidationCam,
                                                          &GameManager::WaitTillLiquidationCam};
// Last guided step: once this flag is set as well, OnDistributionButton has no zone left to single
// out.
const GameManager::ZoneDecision GameManager::kSafeZone{"SendToSafeZone",
                                                       &GameManager::TempScanned,
                                                       "Camera 01 - Safe Zone",
                                                       DestinationZone::Safe,
                                                       VoiceCategory::NPC_SafeZone,
                                                       &GameManager::SafeZoneCam,
                                                       &GameManager::WaitTillSafezoneCam};

void GameManager::SendToQuarantine() { CarryOutDecision(kQuarantine); }
void GameManager::SendToLiquidation() { CarryOutDecision(kLiquidation); }
void GameManager::SendToSafeZone() { CarryOutDecision(kSafeZone); }

// Shared path of the three accept handlers. The survivor is judged and sent off while still in the
// checkpoint slot, then the zone view opens and the sequence that later closes it is started. An
// empty slot skips the judging and the escort, but the view, the reset and the sequence still run.
void GameManager::CarryOutDecision(const ZoneDecision& decision) {
  // One decision per survivor: a second accept during the zone view would judge the next one unseen.
  if (decisionCamera_.IsRunning()) {
    engine::Log::Info("[GameManager] {} ignored: the last decision is still being carried out.", decision.operation);
    return;
  }
  if (distributionManager) {
    Show(distributionManager->AcceptButton, false);
    distributionManager->ClearRecordedSymptoms();
  } else {
    engine::Log::Error("[GameManager] No distributionManager assigned; the record is not cleared.");
  }
  // Set before the survivor is looked up, so the guided run moves on to its next zone even if the
  // slot is empty.
  if (TutorialActivated) this->*decision.tutorialFlag = true;

  Show(CCTVScreen, true);
  if (cctvManager) cctvManager->UpdateDateTimeDisplay(decision.surveillanceLabel);
  Show(TutorialTitle, false);

  // Taken before the escort clears the checkpoint slot: the markers and the voice are this survivor's.
  if (engine::GameObject* npc = SurvivorAtCheckpoint()) {
    ResetNPC();
    // The guided run earns no income, takes no penalty and leaves no entry in the run report.
    if (!TutorialActivated) JudgeDecision(*npc, decision.chosen);
    if (quarantineSystem) {
      quarantineSystem->SendNPCToZone(decision.chosen);
    } else {
      engine::Log::Error("[GameManager] No quarantineSystem assigned; '{}' is not sent away.", npc->name());
    }
    HideZoneMarkers(*npc);
    SpeakAsSurvivor(npc, decision.survivorVoice);
  }
  // Cleared after the judging because JudgeDecision copies this count into the report. Cleared any
  // earlier, each entry would show 0.
  restrictedApprovedInSearch_ = 0;

  Show(this->*decision.zoneView, true);
  if (scanToolManager) scanToolManager->DeselectScanner();
  // Clears the finished scans, so the next survivor starts again at 0 of 3 with the three tools
  // usable.
  ResetTasksAndScanners();
  // The stored handle is what the guard at the top tests. Without it a second accept would go
  // through during the view.
  decisionCamera_ = StartSequence((this->*decision.cameraSequence)());
}

// Compares the zone that the survivor's infection state calls for with the chosen one, books the
// result and adds it to the run report. Without an economy manager or a symptom component it logs
// and leaves the money, the popup text and the report untouched.
void GameManager::JudgeDecision(engine::GameObject& npc, DestinationZone chosen) {
  auto* symptoms = npc.GetComponent<NPCSymptomSystem>();
  if (!economyManager || !symptoms) {
    engine::Log::Error("[GameManager] '{}' cannot be judged: {} missing.", npc.name(),
                       economyManager ? "its NPCSymptomSystem is" : "the economyManager is");
    return;
  }
  const InfectionState state = symptoms->GetInfectionState();
  const DestinationZone expected = EconomyManager::GetExpectedZoneFromInfectionState(state);
  // Both totals are taken before the two economy calls, so the report can store this survivor's
  // share as a difference. An income of 200 before and 150 after is recorded as -50.
  const int incomeBefore = economyManager->CurrentProcessedIncome;
  const int xpBefore = economyManager->CurrentXpToAdd;
  economyManager->AddIncomeForProcessedNPC();
  economyManager->ApplyZonePenalty(expected, chosen);

  // This one result drives the text, the line colour and the report entry, so the three cannot
  // disagree.
  const bool right = expected == chosen;
  if (TextPrompt) TextPrompt->SetText(right ? kRightDecisionText : kWrongDecisionText);
  if (LineImage) LineImage->SetColor((right ? RightDecision : WrongDecision).ToVector());

  // The values are matched by position, so their order has to follow the layout of the report's
  // decision entry.
  RunReport::Current().decisions.push_back(
      {totalScans, InfectionStateName(state), DestinationZoneName(expected), DestinationZoneName(chosen), right,
       economyManager->CurrentProcessedIncome - incomeBefore, EconomyManager::GetPenaltyAmount(expected, chosen),
       economyManager->CurrentXpToAdd - xpBefore, restrictedApprovedInSearch_});
}

// Both markers are switched off whichever zone was chosen. A survivor without a HeartController is
// left as it is.
void GameManager::HideZoneMarkers(engine::GameObject& npc) const {
  auto* heart = npc.GetComponent<HeartController>();
  if (!heart) return;
  heart->DisableHeart();
  heart->DisableForeheadForTemp();
}

void GameManager::SpeakAsSurvivor(engine::GameObject* npc, VoiceCategory category) const {
  if (!npc) return;
  if (auto* voice = npc->GetComponent<VoiceOverManager>()) voice->PlayVoice(category);
}

// --- The zone views.

void GameManager::HideInspectionControls() {
  // DisableGameplayUI returns at once in the guided run, so these controls are hidden here first.
  // Outside it, that call also hides the top bar and task list and stops a reveal still in
  // progress.
  for (engine::GameObject* control :
       {DistributionButton, ScannerButton, HeartScannerButton, TempScannerButton, SymptomsButton}) {
    Show(control, false);
  }
  DisableGameplayUI();
}

// The short time applies when a quarantine system exists and has fast pathing on; otherwise the
// long one does. For quarantine that means 3.5 or 12.5 seconds.
float GameManager::ZoneViewSeconds(float fastPaths, float normalPaths) const {
  return quarantineSystem && quarantineSystem->useFastStartPathing ? fastPaths : normalPaths;
}

// The guided run calls the next survivor straight away. A normal run shows the popup, and closing
// it goes through the attack check before the next call is offered.
void GameManager::OfferNextAfterZoneView() {
  if (TutorialActivated) {
    if (npcQueueManager) npcQueueManager->CallNextNPC();
    return;
  }
  Show(DecisionPopup, true);
  if (AdManager* ads = AdManager::Instance) ads->ShowBanner();
}

engine::Sequence GameManager::WaitTillQuarantineCam() {
  HideInspectionControls();
  co_await engine::WaitForSeconds(ZoneViewSeconds(3.5f, 12.5f));
  Show(QuarantineCam, false);
  ResetLook();
  Show(CCTVScreen, false);
  // WaveCompleted is read after the wait, so a wave that ends during the view skips the popup.
  if (!WaveCompleted) OfferNextAfterZoneView();
  if (TutorialActivated) {
    // Waits for the survivor just called and then reveals the heart scanner, the tool for the
    // guided liquidation step.
    StartSequence(WaitForNPC(0));
    Show(TutorialTitle, true);
    if (AdManager* ads = AdManager::Instance) ads->ShowInterstitial();
  } else {
    CheckforReportScreen();
  }
}

engine::Sequence GameManager::WaitTillLiquidationCam() {
  HideInspectionControls();
  // KillNPC matters for fast pathing alone: 10 seconds when set, 3.2 when not. Normal pathing
  // takes 18.5 either way.
  co_await engine::WaitForSeconds(ZoneViewSeconds(KillNPC ? 10.0f : 3.2f, 18.5f));
  ResetLook();
  Show(CCTVScreen, false);
  if (!WaveCompleted) OfferNextAfterZoneView();
  Show(LiquidationCam, false);
  if (TutorialActivated) {
    // Passing 1 reveals the temperature tool, which leads to the safe zone step.
    StartSequence(WaitForNPC(1));
    Show(TutorialTitle, true);
    if (AdManager* ads = AdManager::Instance) ads->ShowInterstitial();
  } else {
    CheckforReportScreen();
  }
}

engine::Sequence GameManager::WaitTillSafezoneCam() {
  HideInspectionControls();
  co_await engine::WaitForSeconds(ZoneViewSeconds(3.0f, 10.5f));
  // Unlike the other two views, this one does not use OfferNextAfterZoneView: the safe zone is the
  // last guided step, so no further survivor is called from here.
  if (!WaveCompleted) {
    Show(DecisionPopup, true);
    if (AdManager* ads = AdManager::Instance) ads->ShowBanner();
  }
  Show(SafeZoneCam, false);
  ResetLook();
  Show(CCTVScreen, false);
  if (TutorialActivated) {
    ShowTutorialPanel(kClosingTutorialPanel);
  } else {
    CheckforReportScreen();
  }
}

// --- The feedback popup.

void GameManager::OnDecisionPopup() {
  // A second tap on the closing control would roll for an attack twice.
  if (attackCheck_.IsRunning()) return;
  if (AdManager* ads = AdManager::Instance) ads->ShowInterstitial();
  // The handle keeps the guard above closed until the check ends, roughly 1.5 seconds when an
  // attack is rolled for.
  attackCheck_ = StartSequence(TryAttackCheck());
  Show(DecisionPopup, false);
}

// Both paths end in OfferNextCall, so the run goes on with or without a roll. Once alreadyAttacked
// is set, the waits and the roll are skipped.
engine::Sequence GameManager::TryAttackCheck() {
  if (alreadyAttacked) {
    OfferNextCall();
    co_return;
  }
  co_await engine::WaitForSeconds(0.5f);
  TryTriggerZombieAttack();
  co_await engine::WaitForSeconds(1.0f);
  OfferNextCall();
}

}  // namespace game
