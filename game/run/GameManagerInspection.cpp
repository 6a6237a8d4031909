// The inspection steps of the survivor at the checkpoint: the backpack search, the symptom chart, the
// three scanning tools and their results, the zone choice, and the tutorial's explanation panels. The
// task list keeps count of the finished scans.

#include "engine/animation/Animator.h"
#include "engine/camera/CameraBlender.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "game/frontend/ShowObject.h"
#include "game/frontend/VoiceOverManager.h"
#include "game/inspection/BackpackExamineManager.h"
#include "game/inspection/DistributionManager.h"
#include "game/inspection/ScanToolManager.h"
#include "game/run/GameManager.h"
#include "game/services/AdManager.h"
#include "game/survivors/NPCQueueManager.h"
#include "game/survivors/NPCSymptomSystem.h"

namespace game {
namespace {

// FindChildByName compares the whole name, suffix included. If the object is named differently,
// the backpack stays on and a warning is logged.
constexpr const char* kWornBackpackName = "Backpack_u(Clone)";
constexpr const char* kTaskTrigger = "Active";
// Serves both as the camera's blend time and as the wait before items can be tapped, so the two
// stay in step when it changes.
constexpr float kInspectionBlendSeconds = 0.5f;
constexpr float kTaskListDelaySeconds = 0.6f;
constexpr float kTaskEntrySeconds = 0.4f;
constexpr size_t kSymptomsTutorialPanel = 5;
constexpr size_t kZoneChoiceTutorialPanel = 8;

// These numbers are also indices into CurrentTasks and cases in TaskFlag and DisableScanner.
// CheckforCompletedTasks dereferences TaskFlag for each number below kTaskCount, so a new task
// needs its case there before the count is raised.
constexpr int kSymptomTask = 0;
constexpr int kHeartTask = 1;
constexpr int kTempTask = 2;
constexpr int kTaskCount = 3;

void SetUsable(engine::GameObject* control, bool usable) {
  if (!control) return;
  if (auto* button = control->GetComponent<engine::ui::Button>()) button->SetInteractable(usable);
}

}  // namespace

// --- Task bookkeeping.

void GameManager::ResetTasksAndScanners() {
  // Undoes DisableScanner for the three tools: the button reacts again and the disabled overlay
  // goes.
  for (engine::GameObject* tool : {ScannerButton, HeartScannerButton, TempScannerButton}) SetUsable(tool, true);
  for (engine::GameObject* overlay : {ScannerButtonDisabled, HeartButtonDisabled, TempButtonDisabled}) {
    Show(overlay, false);
  }
  // The reveal has to stop before the entries are hidden, or its remaining steps would show them
  // again.
  StopSequence(taskList_);
  for (engine::GameObject* entry : CurrentTasks) Show(entry, false);
  Show(TaskList, false);
  // The flags and numberOftaskCompleted are cleared together because the count stands for the
  // number of flags set. numberOfSymptoms is kept; the next backpack search overwrites it.
  bodyScan = heartScan = TempScan = false;
  numberOfSymptomsScanned = 0;
  numberOftaskCompleted = 0;
}

// Blocks the button and lays the disabled overlay over it. An unknown number changes nothing.
void GameManager::DisableScanner(int tool) {
  engine::GameObject* control = nullptr;
  engine::GameObject* overlay = nullptr;
  switch (tool) {
    case kSymptomTask:
      control = ScannerButton, overlay = ScannerButtonDisabled;
      break;
    case kHeartTask:
      control = HeartScannerButton, overlay = HeartButtonDisabled;
      break;
    case kTempTask:
      control = TempScannerButton, overlay = TempButtonDisabled;
      break;
    default:
      return;
  }
  SetUsable(control, false);
  Show(overlay, true);
}

// Returns the flag's address so that CompleteTask can test and set it in one place; an unknown
// number gives null.
bool* GameManager::TaskFlag(int task) {
  switch (task) {
    case kSymptomTask:
      return &bodyScan;
    case kHeartTask:
      return &heartScan;
    case kTempTask:
      return &TempScan;
    default:
      return nullptr;
  }
}

void GameManager::FireTaskTrigger(int task) const {
  if (task < 0 || static_cast<size_t>(task) >= CurrentTasks.size() || !CurrentTasks[static_cast<size_t>(task)]) return;
  if (auto* animator = CurrentTasks[static_cast<size_t>(task)]->GetComponent<engine::Animator>()) {
    animator->SetTrigger(kTaskTrigger);
  }
}

// Switching the entry off and on before the trigger also brings it into view when the staggered
// reveal has not reached it yet.
void GameManager::ReplayTaskEntry(int task) const {
  if (task < 0 || static_cast<size_t>(task) >= CurrentTasks.size()) return;
  engine::GameObject* entry = CurrentTasks[static_cast<size_t>(task)];
  Show(entry, false);
  Show(entry, true);
  FireTaskTrigger(task);
}

// A task completes once: a scanner reporting again changes nothing.
void GameManager::CompleteTask(int task) {
  bool* done = TaskFlag(task);
  if (!done || *done) return;
  *done = true;
  ReplayTaskEntry(task);
  DisableScanner(task);
  if (scanToolManager) scanToolManager->DeselectScanner();
  // Raised before the check, which reads both the count and the flags. With two tasks done, the
  // third takes the count to 3 and the check then highlights the zone choice.
  ++numberOftaskCompleted;
  CheckforCompletedTasks();
}

// Finishes the symptom task when the recorded count equals the survivor's total. With three
// symptoms, the first two records leave 3 against 1 and 3 against 2, and the third completes it.
// With none, 0 equals 0 at once.
void GameManager::CheckforCompletedScans() {
  if (numberOfSymptoms != numberOfSymptomsScanned || bodyScan) return;
  CompleteTask(kSymptomTask);
}

// Runs after each completed task and again at the end of the list's reveal, where the entries were
// just shown anew and the finished ones need their trigger again.
void GameManager::CheckforCompletedTasks() {
  if (numberOftaskCompleted == kTaskCount) Show(DisButtonFrame, true);
  for (int task = 0; task < kTaskCount; ++task) {
    if (*TaskFlag(task)) FireTaskTrigger(task);
  }
  // The survivor speaks at exactly one finished task; at none, two or three the method ends here.
  if (numberOftaskCompleted != 1) return;
  if (engine::GameObject* npc = SurvivorAtCheckpoint()) {
    if (auto* voice = npc->GetComponent<VoiceOverManager>()) voice->PlayVoice(VoiceCategory::NPC_Arrival);
  }
}

// Does nothing in the guided run, where the steps reveal their controls one by one.
void GameManager::EnableGameplayUI() {
  if (TutorialActivated) return;
  for (engine::GameObject* control :
       {TopBar, ScannerButton, TempScannerButton, HeartScannerButton, DistributionButton, SymptomsButton}) {
    Show(control, true);
  }
  // A reveal still running is stopped first, so two of them never show the entries side by side.
  StopSequence(taskList_);
  taskList_ = StartSequence(DelayedTaskList());
}

// Shows the list and then its entries one at a time. With three entries they appear 0.6, 1.0 and
// 1.4 seconds after the start, and finished tasks are marked again at 1.8.
engine::Sequence GameManager::DelayedTaskList() {
  co_await engine::WaitForSeconds(kTaskListDelaySeconds);
  Show(TaskList, true);
  for (engine::GameObject* entry : CurrentTasks) {
    Show(entry, true);
    co_await engine::WaitForSeconds(kTaskEntrySeconds);
  }
  CheckforCompletedTasks();
}

// Hides the controls but keeps the scan flags and counts, so EnableGameplayUI can later bring the
// list back with the finished tasks marked.
void GameManager::DisableGameplayUI() {
  if (TutorialActivated) return;
  StopSequence(taskList_);
  for (engine::GameObject* control :
       {TopBar, ScannerButton, TempScannerButton, HeartScannerButton, DistributionButton, SymptomsButton, TaskList}) {
    Show(control, false);
  }
  for (engine::GameObject* entry : CurrentTasks) Show(entry, false);
}

// --- Backpack search.

void GameManager::OnBackpackButton() {
  // Hidden before the survivor is looked up, so the button goes even when nobody is there to
  // search.
  Show(BackpackButton, false);
  engine::GameObject* npc = SurvivorAtCheckpoint();
  if (!npc) {
    engine::Log::Warning("[GameManager] Nobody is at the checkpoint; there is no backpack to search.");
    return;
  }
  if (MainCam) MainCam->defaultBlendTime = kInspectionBlendSeconds;
  Show(InspectionCam, true);
  StartSequence(WaitTillInspectionCam());
  CurrentNPC = npc;
  DisableBackpack(*npc);
  const auto* symptoms = npc->GetComponent<NPCSymptomSystem>();
  if (!symptoms) engine::Log::Warning("[GameManager] '{}' has no NPCSymptomSystem; it shows no symptoms.", npc->name());
  // This is the total that CheckforCompletedScans waits for. A missing component gives 0, so
  // choosing the visual scanner finishes the symptom task right away.
  numberOfSymptoms = symptoms ? symptoms->GetAppliedSymptomCount() : 0;
  restrictedApprovedInSearch_ = 0;
  ResetLook();
  if (TutorialActivated) Show(TutorialTitle, false);
}

// The worn backpack is deactivated, not destroyed. The search covers the survivor's whole
// hierarchy, so it may sit at any depth.
void GameManager::DisableBackpack(engine::GameObject& npc) {
  engine::GameObject* worn = FindChildByName(npc, kWornBackpackName);
  if (!worn) {
    engine::Log::Warning("Backpack_u not found in NPC's children.");
    return;
  }
  worn->SetActive(false);
}

// Depth-first search: a child's own name is tested before its descendants, and the first match
// wins. The parent itself is not tested, and null means no match.
engine::GameObject* GameManager::FindChildByName(engine::GameObject& parent, std::string_view name) {
  for (engine::Transform* child : parent.transform().children()) {
    if (child->gameObject().name() == name) return &child->gameObject();
    if (engine::GameObject* found = FindChildByName(child->gameObject(), name)) return found;
  }
  return nullptr;
}

// Tapping is enabled after the blend time, so items do not react while the camera is still moving
// in.
engine::Sequence GameManager::WaitTillInspectionCam() {
  co_await engine::WaitForSeconds(kInspectionBlendSeconds);
  if (backpackExamineManager) {
    backpackExamineManager->itemTapEnabled = true;
  } else {
    engine::Log::Error("[GameManager] No backpackExamineManager assigned; the items cannot be tapped.");
  }
  Show(BackpackToolTip, true);
  if (TutorialActivated) Show(TapIcon, true);
}

void GameManager::OnExaminBack() {
  // The search closes once; a second press would roll for an attack twice.
  if (backExamine_.IsRunning()) return;
  // Copied now because WaitTillBackExamine resets the search half a second later. JudgeDecision
  // puts this number into the report.
  if (backpackExamineManager) restrictedApprovedInSearch_ = backpackExamineManager->restrictedApprovedCount;
  Show(InspectionCam, false);
  Show(BackpackToolTip, false);
  backExamine_ = StartSequence(WaitTillBackExamine());
  if (AdManager* ads = AdManager::Instance) ads->HideBanner();
  if (TutorialActivated) Show(TutorialTitle, true);
}

// The guided run ends after half a second by offering the symptom chart. A normal run resets the
// search, waits another second, rolls for an attack and then reveals the controls, 1.5 seconds
// after closing.
engine::Sequence GameManager::WaitTillBackExamine() {
  co_await engine::WaitForSeconds(0.5f);
  // Changed after the wait so that the way back from the backpack still has its blend. The next
  // search sets the time to half a second again.
  if (MainCam) MainCam->defaultBlendTime = 0.0f;
  ResetLook();
  if (TutorialActivated) {
    Show(SymptomsButtonFrame, true);
    Show(SymptomsButton, true);
    co_return;
  }
  if (backpackExamineManager) backpackExamineManager->ResetExamine();
  co_await engine::WaitForSeconds(1.0f);
  TryTriggerZombieAttack();
  RevealGameplayUI();
}

// --- Symptom chart.

void GameManager::OnSymptomsButton() {
  if (scanToolManager) scanToolManager->ForceZoomOut();
  Show(SymptomsMenu, true);
  Show(SymptomsButtonFrame, false);
  if (!TutorialActivated) DisableGameplayUI();
}

// The first time the chart closes in the guided run, OnChartBack introduces the visual scanner.
// Later closings there change no controls, since EnableGameplayUI returns at once.
void GameManager::OnSymptomChartBack() {
  if (!TutorialActivated || symptomTutOnce) {
    EnableGameplayUI();
  } else {
    symptomTutOnce = true;
    StartSequence(OnChartBack());
  }
  ResetLook();
}

engine::Sequence GameManager::OnChartBack() {
  // The chart's button makes way for the scanner's and returns in OnScannerButton once the tool is
  // chosen.
  Show(SymptomsButton, false);
  co_await engine::WaitForSeconds(0.5f);
  Show(ScannerButtonFrame, true);
  Show(ScannerButton, true);
}

// --- Choosing a tool.

void GameManager::OnScannerButton() {
  if (scanToolManager) scanToolManager->SelectMaskScanner();
  Show(ScannerButtonFrame, false);
  if (TutorialActivated) Show(SymptomsButton, true);
  // A survivor without visible symptoms has nothing to record: choosing the scanner finishes the task.
  if (numberOfSymptoms == numberOfSymptomsScanned) CheckforCompletedScans();
}

void GameManager::OnHeartButton() {
  if (scanToolManager) scanToolManager->SelectHeartScanner();
  Show(HeartButtonFrame, false);
  if (TutorialActivated) Show(SymptomsButton, true);
}

void GameManager::OnTempButton() {
  if (scanToolManager) scanToolManager->SelectTempScanner();
  Show(TempButtonFrame, false);
  if (TutorialActivated) {
    Show(TempTip, true);
    Show(SymptomsButton, true);
  }
}

// --- Scan results.

void GameManager::OnSymptomRecorded() {
  // The guided run does not count symptoms: the first one recorded already opens the zone choice.
  if (!TutorialActivated) {
    ++numberOfSymptomsScanned;
    CheckforCompletedScans();
    return;
  }
  PointTutorialToZoneChoice(kSymptomTask);
}

void GameManager::OnBPMRecorded() {
  // In a normal run the reading completes a task; the guided steps below lead to liquidation
  // instead.
  if (!TutorialActivated) return CompleteTask(kHeartTask);
  Show(HeartScannerButton, false);
  Show(LiquidationButtonTutFrame, true);
  PointTutorialToZoneChoice(kHeartTask);
}

void GameManager::OnTempRecorded() {
  if (!TutorialActivated) return CompleteTask(kTempTask);
  // The visual scanner's control goes; the temperature control stays, shown disabled.
  Show(ScannerButton, false);
  Show(SurvivorButtonTutFrame, true);
  Show(TempTip, false);
  PointTutorialToZoneChoice(kTempTask);
}

// In the guided run each scan leads straight to the zone choice, its tool put away for good.
void GameManager::PointTutorialToZoneChoice(int tool) {
  Show(DistributionButton, true);
  Show(DisButtonFrame, true);
  DisableScanner(tool);
  if (scanToolManager) scanToolManager->DeselectScanner();
}

// --- Tutorial explanation panels.

void GameManager::ShowTutorialPanel(size_t index) const {
  // The range is tested before the element is read, so a short list gives a warning. The closing
  // panel, index 11, needs at least twelve entries.
  if (index >= TutorialPopup.size() || !TutorialPopup[index]) {
    engine::Log::Warning("[GameManager] Tutorial panel {} is not assigned.", index);
    return;
  }
  TutorialPopup[index]->SetActive(true);
}

void GameManager::OnScannerPopupBack() {
  if (!TutorialActivated) return;
  Show(ScannerButtonFrame, true);
  Show(ScannerButton, true);
}

void GameManager::OnHeartPopupBack() {
  if (TutorialActivated) StartSequence(WaitForNPC(0));
}

void GameManager::OnTempPopupBack() {
  if (TutorialActivated) StartSequence(WaitForTempNPC());
}

// Waits until a survivor stands at the checkpoint, then offers the heart tool for 0 or the
// temperature tool for 1. Any other value waits as well but reveals nothing.
engine::Sequence GameManager::WaitForNPC(int nextType) {
  if (!npcQueueManager) {
    engine::Log::Error("[GameManager] No npcQueueManager assigned; the next tool is never offered.");
    co_return;
  }
  // The condition is tested repeatedly and reads the queue manager each time, hence the null check
  // before the wait. It captures this, so the object has to outlive the wait.
  co_await engine::WaitUntil([this] { return npcQueueManager->IsNPCAtCheckpoint(); });
  if (nextType == 0) {
    Show(HeartButtonFrame, true);
    Show(HeartScannerButton, true);
  } else if (nextType == 1) {
    Show(TempButtonFrame, true);
    Show(TempScannerButton, true);
  }
}

// Goes by a fixed 2.5 seconds and, unlike WaitForNPC, does not ask whether a survivor has arrived.
engine::Sequence GameManager::WaitForTempNPC() {
  co_await engine::WaitForSeconds(2.5f);
  Show(TempButtonFrame, true);
  Show(TempScannerButton, true);
}

void GameManager::OnSymptomsShow() { StartSequence(OnSymptomsShowRoutine()); }

engine::Sequence GameManager::OnSymptomsShowRoutine() {
  co_await engine::WaitForSeconds(0.5f);
  ShowTutorialPanel(kSymptomsTutorialPanel);
}

// Returns at once; the routine shows the panel and the quarantine frame half a second later.
void GameManager::DistributionPopup() { StartSequence(DistributionPopupRoutine()); }

engine::Sequence GameManager::DistributionPopupRoutine() {
  co_await engine::WaitForSeconds(0.5f);
  ShowTutorialPanel(kZoneChoiceTutorialPanel);
  Show(QuarantineButtonTutFrame, true);
}

// --- Zone choice.

void GameManager::OnDistributionButton() {
  Show(DistributionMenu, true);
  Show(DisButtonFrame, false);
  if (distributionManager) {
    distributionManager->ShowRecordedSymptomsUI();
    distributionManager->DeselectAllButtons();
  } else {
    engine::Log::Error("[GameManager] No distributionManager assigned; the record cannot be shown.");
  }
  if (scanToolManager) scanToolManager->ForceZoomOut();
  if (!TutorialActivated) {
    // Opens all the zones again for a normal run, where the player has a free choice.
    if (distributionManager) distributionManager->EnableAllButtons();
    DisableGameplayUI();
    return;
  }
  if (!distributionTutOnce) {
    distributionTutOnce = true;
    Show(QuarantineButtonTutFrame, true);
  }
  // The guided run leaves one zone open per survivor: quarantine, then liquidation, then the safe zone.
  int zone = -1;
  // CarryOutDecision sets these flags when a survivor is sent away. After the quarantine decision
  // BodyScanned is true and BPMScanned still false, so liquidation is the open zone.
  if (!BodyScanned) {
    zone = static_cast<int>(DestinationZone::Quarantine);
  } else if (!BPMScanned) {
    zone = static_cast<int>(DestinationZone::Liquidation);
  } else if (!TempScanned) {
    zone = static_cast<int>(DestinationZone::Safe);
  }
  // After the three guided decisions zone stays -1 and no button is restricted.
  if (zone >= 0 && distributionManager) distributionManager->DisableOtherButtons(zone);
}

void GameManager::OnDecisionPopupBack() {
  // Shown here directly because EnableGameplayUI does nothing in the guided run. The frame appears
  // however many tasks are finished.
  Show(DistributionButton, true);
  Show(DisButtonFrame, true);
  // Back to the inspection: the scans still to do need their controls.
  EnableGameplayUI();
}

void GameManager::DistributionBack() {}

}  // namespace game
