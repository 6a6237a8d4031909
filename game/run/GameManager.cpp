/*
 * Moves the gameplay scene through its waves as a chain of coroutines, each step leading to the
 * next. In the scanning run a countdown leads to the offer of a survivor, a press starts the wait
 * for the walk in, and the arrival brings the attack roll and then the backpack control. A
 * completed wave opens the earnings screen; the rank screen's wait or its continue press later
 * starts the next countdown and fills the line. The wave's sequences are kept in handles and
 * stopped before a restart, so two of a kind do not run together.
 */
#include "game/run/GameManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/audio/AudioListener.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/PostEffect.h"
#include "engine/settings/SettingsStore.h"
#include "engine/ui/Text.h"
#include "game/defence/ZombieAttackManager.h"
#include "game/economy/EconomyManager.h"
#include "game/economy/RankManager.h"
#include "game/frontend/AnnouncementSystem.h"
#include "game/frontend/GameModeManager.h"
#include "game/frontend/Loading.h"
#include "game/frontend/ShowObject.h"
#include "game/frontend/UIFader.h"
#include "game/frontend/VoiceOverManager.h"
#include "game/run/RunReport.h"
#include "game/services/AdManager.h"
#include "game/survivors/NPCController.h"
#include "game/survivors/NPCQueueManager.h"
#include "game/weapons/FPSLookTouch.h"

namespace game {
namespace {

constexpr int kAnnouncementMinSeconds = 4;  // whole seconds, both ends included
constexpr int kAnnouncementMaxSeconds = 7;
constexpr float kResetRotationSeconds = 0.5f;
constexpr float kRankScreenSeconds = 3.5f;
constexpr float kRankFadeSeconds = 2.0f;

}  // namespace

// --- Start by mode.

void GameManager::Start() {
  // The presence of a stored key picks the short start over the intro; its value is not looked at.
  // Each sequence is paired with the skip that belongs to it.
  switch (GameModeManager::SelectedMode) {
    case GameplayMode::Scanning: {
      engine::Log::Info("Starting Scanning Gameplay...");
      const bool introSeen = engine::Settings::HasKey(IntroPrefString);
      if (postEffect) postEffect->SetEnabled(introSeen);
      if (introSeen) {
        BeginStart(PlayGameNormally(), &GameManager::SkipGameNormally);
      } else {
        BeginStart(PlayIntro(), &GameManager::SkipIntro);
      }
      break;
    }
    case GameplayMode::Shooting:
      engine::Log::Info("Starting Shooting Gameplay...");
      if (engine::Settings::HasKey(ShootingIntroPrefString)) {
        BeginStart(PlayShootingNormally(), &GameManager::SkipShootingNormally);
      } else {
        BeginStart(PlayShootingIntro(), &GameManager::SkipShootingIntro);
      }
      break;
  }
  currentAttackChance = baseZombieAttackChance;
}

bool GameManager::IsPaused() const { return PauseMenu ? PauseMenu->activeSelf() : engine::Time::timeScale() == 0.0f; }

void GameManager::Update() {
  if (FollowSkipHold()) return;
  if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
  // Without a pause menu the key still toggles, so it never freezes the game for good.
  if (IsPaused()) {
    ResumeGame();
  } else {
    PauseGame();
  }
}

void GameManager::OnApplicationFocus(bool focused) {
  if (!focused && !IsPaused()) PauseGame();
}

void GameManager::OnApplicationPause(bool paused) {
  if (paused && !IsPaused()) PauseGame();
}

// --- Starting a wave.

void GameManager::StartWaveTimer() {
  // Without its countdown the wave still offers its first survivor, so the run can go on.
  if (!textObject) {
    engine::Log::Error("Text object not assigned!");
    StopSequence(fillQueue_);
    fillQueue_ = StartSequence(WaitTillFillQueue());
    return;
  }
  timerText = textObject->GetComponent<engine::ui::Text>();
  if (!timerText) {
    engine::Log::Error("Text component not found on the assigned object '{}'!", textObject->name());
    StopSequence(fillQueue_);
    fillQueue_ = StartSequence(WaitTillFillQueue());
    return;
  }
  Show(TimerBase, true);
  StopSequence(countdown_);
  countdown_ = StartSequence(CountdownCoroutine());
  if (AdManager* ads = AdManager::Instance) ads->ShowBanner();
}

void GameManager::ActivateNPCs() {
  // A rank gained on the last rank screen prices this wave.
  if (economyManager) economyManager->RefreshRank();
  if (!npcQueueManager) {
    engine::Log::Error("[GameManager] No npcQueueManager assigned; the wave has no survivors.");
    return;
  }
  npcQueueManager->StartQueueWave();
  ResetTasksAndScanners();
}

engine::Sequence GameManager::CountdownCoroutine() {
  // Zero is counted too: a startSeconds of 5 shows 05 down to 00, six steps of one second and one
  // frame each.
  for (int second = startSeconds; second >= 0; --second) {
    char digits[12];
    std::snprintf(digits, sizeof(digits), "%02d", second);
    timerText->SetText(digits);
    // Switched off for a frame so that its appearance animation plays again.
    textObject->SetActive(false);
    co_await engine::NextFrame{};
    textObject->SetActive(true);
    co_await engine::WaitForSeconds(1.0f);
  }
  textObject->SetActive(false);
  Show(TimerBase, false);
  engine::Log::Info("Countdown finished!");
  StopSequence(announcementDelay_);
  announcementDelay_ = StartSequence(StartAnnouncements());
  StopSequence(fillQueue_);
  fillQueue_ = StartSequence(WaitTillFillQueue());
  Show(TopBar, true);
}

engine::Sequence GameManager::StartAnnouncements() {
  // The integer Range leaves out its upper end, so the added 1 lets the wait be 4, 5, 6 or 7
  // seconds.
  const int seconds = engine::Random::Range(kAnnouncementMinSeconds, kAnnouncementMaxSeconds + 1);
  co_await engine::WaitForSeconds(static_cast<float>(seconds));
  if (!announcementSystem) {
    engine::Log::Warning("[GameManager] No announcementSystem assigned; the wave has no announcements.");
    co_return;
  }
  announcementSystem->StartAnnouncementCycle();
}

engine::Sequence GameManager::WaitTillFillQueue() {
  if (!npcQueueManager) {
    engine::Log::Error("[GameManager] No npcQueueManager assigned; nobody can be called.");
    co_return;
  }
  co_await engine::WaitUntil([this] { return npcQueueManager->IsNPCReadyForCall(); });
  OfferNextCall();
}

// --- The survivor's cycle.

void GameManager::OnNextCalled() {
  if (!npcQueueManager) {
    engine::Log::Error("[GameManager] No npcQueueManager assigned; nobody can be called.");
    return;
  }
  // The control's other listener may have called the survivor already in this same press.
  const bool calledByThisPress = npcQueueManager->currentAtCheckpoint && !npcQueueManager->IsNPCAtCheckpoint();
  // callOffered_ stops a second press: while the survivor walks in calledByThisPress is true, but
  // the offer is already used up. Without calledByThisPress the first press could be refused when
  // the other listener ran before this one, as the survivor is then no longer waiting for a call.
  if (!callOffered_ || !(npcQueueManager->IsNPCReadyForCall() || calledByThisPress)) {
    engine::Log::Info("[GameManager] Next survivor not ready for a call; the press is ignored.");
    return;
  }
  callOffered_ = false;
  Show(NextNPCButton, false);
  StopSequence(walkIn_);
  walkIn_ = StartSequence(WaitTillWalkIn());
  if (voiceOvers) voiceOvers->PlayVoice(VoiceCategory::Player);
}

engine::Sequence GameManager::WaitTillWalkIn() {
  co_await engine::WaitUntil([this] { return npcQueueManager->IsNPCAtCheckpoint(); });
  // The roll comes before the reveal, so an attack that holds reveals makes the backpack control,
  // due a second later, a remembered one. The tutorial has no roll.
  if (!TutorialActivated) TryTriggerZombieAttack();
  co_await engine::WaitForSeconds(1.0f);
  RevealBackpackButton();
}

void GameManager::RotateNPC() {
  engine::GameObject* npc = SurvivorAtCheckpoint();
  if (!npc) return;
  if (auto* controller = npc->GetComponent<NPCController>()) controller->RotateNPC();
}

void GameManager::ResetNPC() {
  engine::GameObject* npc = SurvivorAtCheckpoint();
  if (!npc) return;
  if (auto* controller = npc->GetComponent<NPCController>()) controller->ResetRotationToDefault(kResetRotationSeconds);
}

engine::GameObject* GameManager::SurvivorAtCheckpoint() const {
  // Can be set before the arrival, so a survivor still walking in is returned as well;
  // IsNPCAtCheckpoint is the test for having arrived.
  return npcQueueManager ? npcQueueManager->currentAtCheckpoint : nullptr;
}

void GameManager::ResetLook() const {
  if (fpsLook) fpsLook->ResetLook();
}

// --- Held reveals: an attack keeps the cycle's next control back until its return.

void GameManager::HoldRevealsForAttack() { revealsHeld_ = true; }

void GameManager::ReleaseHeldReveals() {
  // Has to be cleared first: the functions called below would otherwise just remember the request
  // again, and nothing would be shown.
  revealsHeld_ = false;
  const bool backpack = std::exchange(heldBackpackButton_, false);
  const bool gameplayUI = std::exchange(heldGameplayUI_, false);
  const bool nextCall = std::exchange(heldNextCall_, false);
  if (backpack) RevealBackpackButton();
  if (gameplayUI) RevealGameplayUI();
  if (nextCall) OfferNextCall();
}

void GameManager::RevealBackpackButton() {
  if (revealsHeld_) {
    heldBackpackButton_ = true;
    return;
  }
  Show(BackpackButton, true);
}

void GameManager::RevealGameplayUI() {
  if (revealsHeld_) {
    heldGameplayUI_ = true;
    return;
  }
  EnableGameplayUI();
}

void GameManager::OfferNextCall() {
  if (revealsHeld_) {
    heldNextCall_ = true;
    return;
  }
  // Not reached while reveals are held, so an offer postponed by an attack takes no press until
  // the release makes it.
  callOffered_ = true;
  Show(NextNPCButton, true);
}

// --- The zombie-attack chance.

void GameManager::TryTriggerZombieAttack() {
  if (alreadyAttacked) {
    engine::Log::Info("Zombie attack already triggered in this scan cycle.");
    return;
  }
  const float chance = currentAttackChance;
  const float roll = engine::Random::Range(0.0f, 1.0f);
  // At a chance of 1 each roll triggers. At 0.3 a roll of 0.45 stays quiet and raises the next
  // chance to 0.4.
  const bool triggered = roll <= chance;
  RunReport::Current().attack_rolls.push_back({totalScans, chance, roll, triggered});
  if (!triggered) {
    engine::Log::Info("No zombie attack. Roll: {} | Chance was: {}", roll, chance);
    // Stepped in decimal so that seven quiet rolls from 0.3 reach exactly 1.
    const double raised = std::round((static_cast<double>(chance) + chanceIncreaseStep) * 1e6) / 1e6;
    // The clamp catches a step that does not land on 1: with 0.25 the chance goes 0.3, 0.55, 0.8
    // and then 1 instead of 1.05.
    currentAttackChance = static_cast<float>(std::clamp(raised, 0.0, 1.0));
    return;
  }
  engine::Log::Info("Zombie attack triggered! Roll: {}", roll);
  ForcedAttack();
}

// Does not look at alreadyAttacked, so a direct call asks for an attack even after a rolled one.
// It sets the flag, which ends the rolls for this wave, and puts the built-up chance back to the
// base.
void GameManager::ForcedAttack() {
  if (zombieAttackManager) {
    zombieAttackManager->TriggerZombieAttack();
  } else {
    engine::Log::Error("[GameManager] No zombieAttackManager assigned; the attack cannot start.");
  }
  if (AdManager* ads = AdManager::Instance) ads->HideBanner();
  alreadyAttacked = true;
  currentAttackChance = baseZombieAttackChance;
}

// Called by CheckforReportScreen for a completed wave, so the chance raised by its quiet rolls
// does not carry over to the next.
void GameManager::ResetAttackChanceWindow() {
  alreadyAttacked = false;
  currentAttackChance = baseZombieAttackChance;
  engine::Log::Info("Zombie attack window and chance reset after 3 scans.");
}

// --- The end of a wave.

void GameManager::CheckforReportScreen() {
  // WaveCompleted stays set here, so a second call for the same wave would count it again and open
  // its earnings once more; callers have to come here once per wave.
  if (!WaveCompleted) return;
  ResetLook();
  if (economyManager) {
    economyManager->ShowRewardMenu();
  } else {
    engine::Log::Error("[GameManager] No economyManager assigned; the wave has no earnings screen.");
  }
  ++totalScans;
  ResetAttackChanceWindow();
  if (AdManager* ads = AdManager::Instance) ads->ShowMrec();
}

void GameManager::ShowRankMenu(int XP) {
  if (!rankManager) {
    engine::Log::Error("[GameManager] No rankManager assigned; the wave's {} XP are not awarded", XP);
  } else {
    rankManager->ShowRankMenu(XP);
  }
  // Started even without a rank manager, since this wait is what brings the next wave.
  StopSequence(rankShow_);
  rankShowCoveredScreen_ = false;
  rankShow_ = StartSequence(WaitRankShow());
}

engine::Sequence GameManager::WaitRankShow() {
  co_await engine::WaitForSeconds(kRankScreenSeconds);
  if (rankManager) rankManager->HideRankUI();
  if (BlackFade) BlackFade->FadeIn();
  // Set before the second wait, so that a continue press during those 2 seconds knows the screen
  // has to be uncovered. Without a press the next wave starts 5.5 s after the rank screen opens
  // (3.5 + 2).
  rankShowCoveredScreen_ = true;
  co_await engine::WaitForSeconds(kRankFadeSeconds);
  StartWaveTimer();
  ActivateNPCs();
  if (BlackFade) BlackFade->FadeOut();
  rankShowCoveredScreen_ = false;
}

void GameManager::OnRankContinue() {
  // Only the rank screen's own wait may be cut short: a second press, or one after the wave has
  // started by itself, would fill the line again.
  if (!rankShow_.IsRunning()) {
    engine::Log::Info("[GameManager] OnRankContinue ignored: no rank screen is waiting for the next wave.");
    return;
  }
  // Stopped before the wave is started here, or the waiting sequence would later start it a second
  // time.
  StopSequence(rankShow_);
  if (rankManager) rankManager->HideRankUI();
  // A press after 2 s finds the screen still clear and fades nothing; one after 4 s falls into the
  // black and uncovers it.
  if (rankShowCoveredScreen_ && BlackFade) BlackFade->FadeOut();
  rankShowCoveredScreen_ = false;
  StartWaveTimer();
  ActivateNPCs();
}

// --- Pause and leaving.

void GameManager::PauseGame() {
  Show(PauseMenu, true);
  engine::Time::SetTimeScale(0.0f);
  engine::AudioListener::SetPause(true);
  if (AdManager* ads = AdManager::Instance) ads->HideBanner();
}

void GameManager::ResumeGame() {
  Show(PauseMenu, false);
  engine::Time::SetTimeScale(1.0f);
  engine::AudioListener::SetPause(false);
  if (AdManager* ads = AdManager::Instance) {
    ads->ShowInterstitial();
    ads->ShowBanner();
  }
}

void GameManager::QuitGame() { engine::Application::Quit(); }

void GameManager::MainMenu() {
  // The time scale and the audio pause are set on the engine, not on the scene, so leaving from
  // the pause menu without these two calls could carry the pause into the next scene.
  engine::Time::SetTimeScale(1.0f);
  engine::AudioListener::SetPause(false);
  Loading::Level = "Menu";
  engine::Scenes::LoadScene("Loading");
}

}  // namespace game
