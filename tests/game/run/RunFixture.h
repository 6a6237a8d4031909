#pragma once
// The checkpoint run as the gameplay scene wires it, without its looks: the survivor yard with the real
// line, pool and escort (Detour paths), the real economy and rank, the record and tool selection, the
// backpack search, an attack director that records its triggers, and a plain object for every control,
// frame and view the run controller switches. Survivors idle without drawing random numbers, so the
// values a test queues go to the attack rolls.
//
// The run controller is switched on (the survivor yard keeps it off) and its start sequence stopped in
// the first frame, so the scene's start stays out of the way: the tests start waves themselves.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Synthesis.h"
#include "engine/core/Engine.h"
#include "engine/settings/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/defence/ZombieAttackManager.h"
#include "game/economy/EconomyManager.h"
#include "game/economy/RankDatabase.h"
#include "game/economy/RankManager.h"
#include "game/frontend/VoiceOverManager.h"
#include "game/inspection/BackpackExamineManager.h"
#include "game/inspection/DistributionManager.h"
#include "game/inspection/ScanToolManager.h"
#include "game/run/GameManager.h"
#include "game/run/RunReport.h"
#include "game/survivors/NPCSymptomSystem.h"
#include "tests/game/economy/EscortFixture.h"
#include "tests/support/Harness.h"

namespace run_testing {

using testing_support::Harness;

// Records each trigger and, as the scene's director does, holds the cycle's reveals until told.
class HoldingAttackManager : public game::ZombieAttackManager {
 public:
  void TriggerZombieAttack() override {
    ++triggers;
    if (gameManager) gameManager->HoldRevealsForAttack();
  }
  void OnGameOver() override {}
  void OnGameSuccess() override {}
  void OnWaveSuccess(int) override {}
  game::GameManager* gameManager = nullptr;
  int triggers = 0;
};

inline testing_support::SurvivorLineOptions WithSymptoms() {
  testing_support::SurvivorLineOptions options;
  options.withSymptoms = true;
  return options;
}

struct RunYard {
  Harness harness;
  testing_support::EscortYard yard{harness.engine(), WithSymptoms()};
  game::RankDatabase ranks{{{"Recruit", 100}, {"Sentry", 250}, {"Warden", 500}}};
  game::GameManager* gm = yard.line.gameManager;
  game::NPCQueueManager* queue = yard.line.queue;
  game::EconomyManager* economy = nullptr;
  game::RankManager* rank = nullptr;
  game::BackpackExamineManager* backpack = nullptr;
  HoldingAttackManager* attack = nullptr;

  RunYard() {
    game::RunReport::Current().Clear();
    engine::World& world = harness.world();
    world.BeginBuild();
    rank = &world.CreateObject("RankManager").AddComponent<game::RankManager>();
    rank->rankDatabase = &ranks;
    economy = &world.CreateObject("EconomyManager").AddComponent<game::EconomyManager>();
    economy->gameManager = gm;
    economy->RankMultiplier = {1.0f, 1.5f, 2.0f};
    economy->RewardScreen = Panel("RewardScreen");
    economy->cashbackOfferPopup = Panel("CashbackOffer");
    attack = &world.CreateObject("AttackDirector").AddComponent<HoldingAttackManager>();
    attack->gameManager = gm;
    backpack = &world.CreateObject("BackpackSearch").AddComponent<game::BackpackExamineManager>();
    auto* distribution = &world.CreateObject("Record").AddComponent<game::DistributionManager>();
    distribution->AcceptButton = Panel("AcceptButton");
    auto* tools = &world.CreateObject("Tools").AddComponent<game::ScanToolManager>();
    WireRunController(distribution, tools);
    world.EndBuild();
    gm->SetEnabled(true);
    harness.Step();
    gm->StopAllSequences();
    for (game::NPCMeta* survivor : yard.line.AllSurvivors()) {
      survivor->gameObject().GetComponent<game::NPCController>()->idleAnimationCount = 0;
    }
    harness.Step();
  }

  // No roll of this run starts an attack.
  void NoAttacks() {
    gm->baseZombieAttackChance = 0.0f;
    gm->chanceIncreaseStep = 0.0f;
    gm->currentAttackChance = 0.0f;
  }

  engine::GameObject* Panel(const std::string& name) {
    engine::GameObject& panel = harness.world().CreateObject(name);
    panel.SetActive(false);
    return &panel;
  }
  engine::GameObject* Control(const std::string& name) {
    engine::GameObject* control = Panel(name);
    control->AddComponent<engine::ui::Button>();
    return control;
  }

  void WireRunController(game::DistributionManager* distribution, game::ScanToolManager* tools) {
    gm->npcQueueManager = queue;
    gm->quarantineSystem = yard.system;
    gm->economyManager = economy;
    gm->rankManager = rank;
    gm->zombieAttackManager = attack;
    gm->backpackExamineManager = backpack;
    gm->distributionManager = distribution;
    gm->scanToolManager = tools;
    gm->textObject = Panel("CountdownText");
    gm->textObject->AddComponent<engine::ui::Text>();
    gm->TimerBase = Panel("TimerBase");
    gm->TopBar = Panel("TopBar");
    gm->NextNPCButton = Control("NextNPCButton");
    gm->BackpackButton = Control("BackpackButton");
    gm->SymptomsButton = Control("SymptomsButton");
    gm->DistributionButton = Control("DistributionButton");
    gm->ScannerButton = Control("ScannerButton");
    gm->HeartScannerButton = Control("HeartScannerButton");
    gm->TempScannerButton = Control("TempScannerButton");
    gm->ScannerButtonDisabled = Panel("ScannerButtonDisabled");
    gm->HeartButtonDisabled = Panel("HeartButtonDisabled");
    gm->TempButtonDisabled = Panel("TempButtonDisabled");
    gm->DisButtonFrame = Panel("DisButtonFrame");
    gm->DistributionMenu = Panel("DistributionMenu");
    gm->SymptomsMenu = Panel("SymptomsMenu");
    gm->TaskList = Panel("TaskList");
    for (int task = 0; task < 3; ++task) gm->CurrentTasks.push_back(Panel("Task" + std::to_string(task)));
    gm->DecisionPopup = Panel("DecisionPopup");
    gm->TextPrompt = &Panel("TextPrompt")->AddComponent<engine::ui::Text>();
    gm->LineImage = &Panel("LineImage")->AddComponent<engine::ui::Image>();
    gm->PauseMenu = Panel("PauseMenu");
    gm->CCTVScreen = Panel("CCTVScreen");
    gm->InspectionCam = Panel("InspectionCam");
    gm->QuarantineCam = Panel("QuarantineCam");
    gm->LiquidationCam = Panel("LiquidationCam");
    gm->SafeZoneCam = Panel("SafeZoneCam");
  }

  bool StepUntil(const std::function<bool()>& done, float seconds = 60.0f) {
    return testing_support::StepUntil(harness, done, seconds);
  }
  static bool Shown(const engine::GameObject* object) { return object->activeSelf(); }

  // The countdown, then the line filled and its front survivor in place.
  bool StartWave() {
    gm->StartWaveTimer();
    gm->ActivateNPCs();
    return StepUntil([&] { return Shown(gm->NextNPCButton); });
  }

  // The next-survivor control's two listeners, as the scene binds them; waits for the backpack control.
  bool CallSurvivor() {
    gm->OnNextCalled();
    queue->CallNextNPC();
    return StepUntil([&] { return Shown(gm->BackpackButton); });
  }

  // Gives the survivor at the checkpoint its truth and `symptoms` visible symptoms.
  void GiveCase(game::InfectionState state, int symptoms = 0) {
    std::vector<int> variants(15, -1);
    for (int i = 0; i < symptoms; ++i) variants[static_cast<size_t>(i)] = 0;
    queue->currentAtCheckpoint->GetComponent<game::NPCSymptomSystem>()->SetAsTutorialNPC(state, &variants, 36.6f, 80);
  }

  // A voice player on `npc` that knows one line, of `category`; the source it says it on.
  engine::AudioSource& GiveVoice(engine::GameObject& npc, game::VoiceCategory category) {
    auto& source = harness.world().CreateObject("Voice", &npc.transform()).AddComponent<engine::AudioSource>();
    source.playOnAwake = false;
    auto& voice = npc.AddComponent<game::VoiceOverManager>();
    voice.audioSource = &source;
    voice.voiceGroups.push_back(
        {category, {engine::AudioClip::Create("Line", engine::Synth::Noise(1.0f), engine::Synth::kSampleRate)}});
    return source;
  }

  // Opens and closes the backpack search; waits for the inspection controls.
  bool SearchBackpack(int restrictedApproved = 0) {
    gm->OnBackpackButton();
    harness.StepSeconds(0.6f);
    if (restrictedApproved > 0) {
      // What the search does when its last item is decided.
      backpack->restrictedApprovedCount = restrictedApproved;
      economy->ApplyRestrictedItemPenalty(restrictedApproved);
    }
    gm->OnExaminBack();
    return StepUntil([&] { return Shown(gm->ScannerButton); });
  }

  // Accepts `chosen` and waits for the zone view's end: the feedback popup, or the earnings screen.
  bool Decide(game::DestinationZone chosen) {
    Send(chosen);
    return StepUntil([&] { return Shown(gm->DecisionPopup) || Shown(economy->RewardScreen); });
  }
  void Send(game::DestinationZone chosen) {
    switch (chosen) {
      case game::DestinationZone::Quarantine:
        return gm->SendToQuarantine();
      case game::DestinationZone::Liquidation:
        return gm->SendToLiquidation();
      case game::DestinationZone::Safe:
        return gm->SendToSafeZone();
    }
  }

  // Closes the feedback popup; waits for the next-survivor control.
  bool ClosePopup() {
    gm->OnDecisionPopup();
    return StepUntil([&] { return Shown(gm->NextNPCButton); });
  }

  // One survivor from the call to the end of its zone view.
  bool Process(game::InfectionState truth, game::DestinationZone chosen, int restrictedApproved = 0) {
    if (!CallSurvivor()) return false;
    GiveCase(truth);
    return SearchBackpack(restrictedApproved) && Decide(chosen);
  }

  // Captured lines of that level that contain `part`.
  static size_t LoggedPart(engine::LogLevel level, std::string_view part) {
    size_t count = 0;
    for (const engine::LogLine& line : engine::LogCapture::Lines()) {
      if (line.level == level && line.text.find(part) != std::string::npos) ++count;
    }
    return count;
  }

  const std::vector<game::AttackRollRecord>& Rolls() const { return game::RunReport::Current().attack_rolls; }
};

}  // namespace run_testing
