// The run controller's start sequences: the scanning intro with the soldiers' briefing and the guided
// tutorial that follows it, the short scanning start, the shooting intro with its zombie cutscene and
// the short shooting start; the tutorial's three fixed survivors and its ending; and two small effects
// used later in the run (the shooting player's move to the ground, the liquidation's shots).

#include <array>
#include <span>
#include <utility>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Light.h"
#include "engine/render/PostEffect.h"
#include "engine/settings/SettingsStore.h"
#include "game/defence/CutsceneZombieController.h"
#include "game/defence/SceneCleanupManager.h"
#include "game/economy/RankManager.h"
#include "game/frontend/Loading.h"
#include "game/frontend/SubtitleManager.h"
#include "game/frontend/UIFader.h"
#include "game/run/GameManager.h"
#include "game/services/AdManager.h"
#include "game/survivors/NPCQueueManager.h"
#include "game/survivors/NPCSymptomSystem.h"
#include "game/weapons/FPSLookTouch.h"

namespace game {

namespace {

constexpr float kShotSeconds = 1.5f;      // each logo, black and lighting step of a start
constexpr float kBlackoutSeconds = 2.5f;  // the black between a cutscene and the play that follows
constexpr float kBetweenShootingClips = 1.0f;
constexpr float kBetweenZombieDeaths = 0.5f;
constexpr float kBeforeTutorialEnds = 0.5f;
constexpr float kRankScreenSeconds = 3.5f;
constexpr float kBeforeReload = 2.0f;
constexpr int kTutorialXP = 50;
constexpr int kIntroClipCount = 5;  // the last one is spoken to the soldier view
constexpr const char* kDone = "Done";
constexpr const char* kLoadingScene = "Loading";
constexpr const char* kGameplayScene = "NewGameplay";

constexpr const char* kTalking = "Talking";
constexpr const char* kMoveRight = "MoveRight";

constexpr size_t kWelcomePanel = 0;
constexpr size_t kClosingPanel = 11;

// One of the tutorial's fixed survivors, by queue index.
struct TutorialCase {
  InfectionState state;
  int symptomSlot;  // index into the fifteen variants, or -1 for none
  float temperature;
  int heartRate;
};

// The variant list follows FixedNPCConfiguration: herpes, bruises, red bruises, skin cuts, skin rash,
// necrosis, bite marks, nose bleed, mouth bleed, eye pus, nose pus, freckles, red skin, pale skin,
// green skin.
constexpr int kSymptomVariantCount = 15;
constexpr int kSkinCutsSlot = 3;
constexpr int kBiteMarksSlot = 6;

// The first can only be quarantined, the second only liquidated, the third only let through.
constexpr std::array<TutorialCase, 3> kTutorialCases{{
    {InfectionState::Quarantine, kSkinCutsSlot, 36.2f, 81},
    {InfectionState::Liquidation, kBiteMarksSlot, 36.5f, 190},
    {InfectionState::NotInfected, -1, 36.2f, 81},
}};

void SetActive(engine::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

void SetAllActive(std::span<engine::GameObject* const> objects, bool active) {
  for (engine::GameObject* object : objects) SetActive(object, active);
}

void SetBool(engine::Animator* animator, const char* parameter, bool value) {
  if (animator) animator->SetBool(parameter, value);
}

void HideCharacter(engine::Animator* animator) {
  if (animator) animator->gameObject().SetActive(false);
}

void PlaceAt(engine::Animator* animator, const engine::Transform* point) {
  if (animator && point) animator->transform().SetPositionAndRotation(point->position(), point->rotation());
}

void Fade(UIFader* fader, bool in) {
  if (!fader) return;
  if (in) {
    fader->FadeIn();
  } else {
    fader->FadeOut();
  }
}

template <class T>
T At(const std::vector<T>& list, size_t index) {
  return index < list.size() ? list[index] : T{};
}

void StoreDone(const std::string& key) { engine::Settings::SetString(key, kDone); }

void Silence(engine::AudioSource* source) {
  if (source) source->Stop();
}

}  // namespace

// --- Skipping a start: holding Escape jumps to the state the sequence's last step leaves.

void GameManager::BeginStart(engine::Sequence sequence, StartSkip skip) {
  StopSequence(start_);
  start_ = StartSequence(std::move(sequence));
  startSkip_ = skip;
  skipHeldSeconds_ = -1.0f;
}

bool GameManager::FollowSkipHold() {
  if (!start_.IsRunning() || startSkip_ == nullptr || IsPaused()) {
    skipHeldSeconds_ = -1.0f;
    return false;
  }
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
    skipHeldSeconds_ = 0.0f;
    return true;
  }
  if (skipHeldSeconds_ < 0.0f) return false;
  if (!engine::Input::GetKey(engine::KeyCode::Escape)) {
    // Let go early: the press was for the pause menu.
    skipHeldSeconds_ = -1.0f;
    PauseGame();
    return true;
  }
  skipHeldSeconds_ += engine::Time::unscaledDeltaTime();
  if (skipHeldSeconds_ < kSkipHoldSeconds) return true;
  skipHeldSeconds_ = -1.0f;
  StopSequence(start_);
  const StartSkip skip = std::exchange(startSkip_, nullptr);
  engine::Log::Info("[GameManager] The start was skipped.");
  (this->*skip)();
  return true;
}

void GameManager::SkipIntro() {
  Silence(IntroAudio);
  if (subtitleManager) subtitleManager->StopSubtitles();
  Fade(GameLogo, false);
  ShowCheckpointStart();
  OpenCheckpoint();
  ActivateTutorial();  // the welcome waits for the player: no skip goes past it
}

void GameManager::SkipGameNormally() {
  Fade(GameLogo, false);
  ShowCheckpointStart();
  FinishGameNormally();
}

void GameManager::SkipShootingIntro() {
  Silence(ShootingIntroAudio);
  if (subtitleManager) subtitleManager->StopSubtitles();
  SkipShootingNormally();
  StoreShootingIntroSeen();
}

void GameManager::SkipShootingNormally() {
  HideCharacter(Soldier01);
  HideCharacter(Soldier02);
  Fade(GameLogo, false);
  SetActive(SubtitleBase, false);
  ShowTower();
  ForcedAttack();
}

// --- The scanning run.

engine::Sequence GameManager::PlayIntro() {
  const auto lights = [this](bool on) { SetAllActive(DynamicLight, on); };
  const auto bars = [this](bool on) { SetAllActive(BlackBars, on); };
  // Plays intro clip `index` with its subtitles and answers how long it speaks.
  const auto speak = [this](size_t index) {
    const engine::AudioClipPtr clip = At(IntroClips, index);
    if (!clip || !IntroAudio) {
      engine::Log::Warning("[GameManager] Intro clip {} or IntroAudio is missing; its line is skipped.", index);
      return 0.0f;
    }
    IntroAudio->clip = clip;
    IntroAudio->Play();
    SetActive(SubtitleBase, true);
    if (subtitleManager) subtitleManager->PlaySubtitles(subtitleLable, At(IntroSubs, index), IntroAudio);
    return clip->length();
  };

  if (!NoIntro) {
    lights(false);
    SetBool(Soldier01, kTalking, true);
    SetBool(Soldier02, kMoveRight, true);
    SetActive(SoldierWeapon, false);
    Fade(GameLogo, true);
    SetActive(HeliDollyCart, true);
    co_await engine::WaitForSeconds(kShotSeconds);

    Fade(GameLogo, false);
    co_await engine::WaitForSeconds(kShotSeconds);

    Fade(BlackFade, false);
    bars(true);
    co_await engine::WaitForSeconds(kShotSeconds);

    for (size_t clip = 0; clip + 1 < kIntroClipCount; ++clip) {
      co_await engine::WaitForSeconds(speak(clip));
    }

    SetActive(SoldierCam, true);
    co_await engine::WaitForSeconds(speak(kIntroClipCount - 1));
  }

  Fade(BlackFade, true);
  SetActive(SubtitleBase, false);
  SetBool(Soldier01, kTalking, false);
  SetBool(Soldier02, kMoveRight, false);
  co_await engine::WaitForSeconds(kBlackoutSeconds);

  ShowCheckpointStart();
  OpenCheckpoint();
  co_await engine::WaitForSeconds(kShotSeconds);

  ActivateTutorial();
}

void GameManager::ShowCheckpointStart() {
  SetActive(SubtitleBase, false);
  SetBool(Soldier01, kTalking, false);
  SetBool(Soldier02, kMoveRight, false);
  SetActive(SoldierWeapon, true);
  PlaceAt(Soldier01, SoldierPoint01);
  PlaceAt(Soldier02, SoldierPoint02);
  SetActive(SoldierCam, false);
  SetAllActive(BlackBars, false);
  SetActive(HeliDollyCart, false);
}

void GameManager::OpenCheckpoint() {
  SetActive(FPSCamera, true);
  Fade(BlackFade, false);
  SetAllActive(DynamicLight, true);
}

void GameManager::FinishGameNormally() {
  OpenCheckpoint();
  StartWaveTimer();
  ActivateNPCs();
  if (SceneCleaner) SceneCleaner->CleanupCutsceneProps();
}

engine::Sequence GameManager::PlayGameNormally() {
  SetAllActive(DynamicLight, true);
  co_await engine::WaitForSeconds(kShotSeconds);

  Fade(GameLogo, true);
  ShowCheckpointStart();
  co_await engine::WaitForSeconds(kShotSeconds);

  Fade(GameLogo, false);
  co_await engine::WaitForSeconds(kShotSeconds);

  FinishGameNormally();
}

void GameManager::ActivateTutorial() {
  if (engine::Settings::HasKey(TutPrefString)) {
    // The tutorial was done in an earlier run that stopped short of the intro's own key: store it
    // now, or the briefing would play at the start of every scanning run from here on.
    StoreDone(IntroPrefString);
    engine::Settings::Save();
    BeginStart(PlayGameNormally(), &GameManager::SkipGameNormally);
    return;
  }
  WelcomeTut();
  TutorialActivated = true;
  SetTutNPCs();
  SetActive(TutorialTitle, true);
}

void GameManager::WelcomeTut() {
  SetActive(At(TutorialPopup, kWelcomePanel), true);
  SetActive(ContinueButton, true);
  if (SceneCleaner) SceneCleaner->CleanupCutsceneProps();
  if (postEffect && !postEffect->enabled()) postEffect->SetEnabled(true);
}

void GameManager::SetTutNPCs() {
  if (!npcQueueManager) {
    engine::Log::Error("[GameManager] No npcQueueManager assigned; the tutorial keeps the random survivors.");
    return;
  }
  for (size_t index = 0; index < kTutorialCases.size(); ++index) {
    engine::GameObject* npc = npcQueueManager->GetQueueNPC(static_cast<int>(index));
    NPCSymptomSystem* symptoms = npc ? npc->GetComponent<NPCSymptomSystem>() : nullptr;
    if (!symptoms) {
      engine::Log::Error("{}: no survivor with symptoms waits at queue place {}, skipping tutorial setup.",
                         gameObject().name(), index);
      return;
    }
    if (!symptoms->defaultBody || !symptoms->instanceSkinMaterial) {
      engine::Log::Error("{}: NPC not initialized properly, skipping tutorial setup.", gameObject().name());
      return;
    }
    if (!symptoms->fixedConfig) {
      engine::Log::Error("{}: {} has no fixed configuration, skipping tutorial setup.", gameObject().name(),
                         npc->name());
      return;
    }
    const TutorialCase& tutorialCase = kTutorialCases[index];
    std::vector<int> variants(kSymptomVariantCount, -1);
    if (tutorialCase.symptomSlot >= 0) variants[static_cast<size_t>(tutorialCase.symptomSlot)] = 0;
    symptoms->fixedConfig->useFixedConfiguration = true;
    symptoms->SetAsTutorialNPC(tutorialCase.state, &variants, tutorialCase.temperature, tutorialCase.heartRate);
  }
}

void GameManager::OnContinue() {
  SetActive(At(TutorialPopup, kWelcomePanel), false);
  SetActive(ContinueButton, false);
  StartSequence(WaitTillFillQueue());
}

void GameManager::OnEndPopupBack() {
  if (endTutorial_.IsRunning()) return;
  if (AdManager::Instance) AdManager::Instance->ShowInterstitial();
  endTutorial_ = StartSequence(EndTutorial());
}

engine::Sequence GameManager::EndTutorial() {
  co_await engine::WaitForSeconds(kBeforeTutorialEnds);
  StoreDone(IntroPrefString);
  StoreDone(TutPrefString);
  engine::Settings::Save();  // a process killed on the rank screen keeps the finished tutorial
  if (rankManager) {
    rankManager->ShowRankMenu(kTutorialXP);
  } else {
    engine::Log::Error("[GameManager] No rankManager assigned; the tutorial's {} XP are not awarded", kTutorialXP);
  }
  if (fpsLook) fpsLook->ResetLook();
  // Waited for, so the tutorial's end reads as running until the scene goes.
  co_await StartSequence(WaitTillRankShow());
}

engine::Sequence GameManager::WaitTillRankShow() {
  co_await engine::WaitForSeconds(kRankScreenSeconds);
  if (rankManager) rankManager->HideRankUI();
  Fade(BlackFade, true);
  co_await engine::WaitForSeconds(kBeforeReload);
  Loading::Level = kGameplayScene;
  engine::Scenes::LoadScene(kLoadingScene);
}

// --- The shooting run.

engine::Sequence GameManager::PlayShootingIntro() {
  const auto lights = [this](bool on) { SetAllActive(DynamicLight, on); };
  const auto bars = [this](bool on) { SetAllActive(BlackBars, on); };
  const auto speak = [this](size_t index) {
    const engine::AudioClipPtr clip = At(ShootingIntroClips, index);
    if (!clip || !ShootingIntroAudio) {
      engine::Log::Warning(
          "[GameManager] Shooting intro clip {} or ShootingIntroAudio is missing; its line is skipped.", index);
      return 0.0f;
    }
    ShootingIntroAudio->clip = clip;
    ShootingIntroAudio->Play();
    SetActive(SubtitleBase, true);
    if (subtitleManager) {
      subtitleManager->PlaySubtitles(subtitleLable, At(ShootingIntroSubs, index), ShootingIntroAudio);
    }
    return clip->length();
  };
  const auto die = [this](size_t index) {
    if (CutsceneZombieController* zombie = At(DyingZombie, index)) zombie->Die();
  };

  lights(false);
  HideCharacter(Soldier01);
  HideCharacter(Soldier02);
  SetAllActive(CutSceneZombies, true);
  Fade(GameLogo, true);
  SetActive(At(ZombieCutSceneCam, 0), true);
  co_await engine::WaitForSeconds(kShotSeconds);

  Fade(GameLogo, false);
  co_await engine::WaitForSeconds(kShotSeconds);

  Fade(BlackFade, false);
  bars(true);
  co_await engine::WaitForSeconds(kShotSeconds);

  co_await engine::WaitForSeconds(speak(0));

  SetActive(SubtitleBase, false);
  co_await engine::WaitForSeconds(kBetweenShootingClips);

  SetActive(At(ZombieCutSceneCam, 0), false);
  SetActive(At(ZombieCutSceneCam, 1), true);
  co_await engine::WaitForSeconds(speak(1));

  die(0);
  co_await engine::WaitForSeconds(kBetweenZombieDeaths);

  die(1);
  Fade(BlackFade, true);
  SetActive(SubtitleBase, false);
  co_await engine::WaitForSeconds(kBlackoutSeconds);

  ShowTower();
  co_await engine::WaitForSeconds(kShotSeconds);

  ForcedAttack();
  StoreShootingIntroSeen();
}

void GameManager::ShowTower() {
  SetAllActive(CutSceneZombies, false);
  // The cutscene's views go too: left on, one would take the screen back whenever the tower's view
  // is switched off.
  SetActive(At(ZombieCutSceneCam, 0), false);
  SetActive(At(ZombieCutSceneCam, 1), false);
  SetAllActive(BlackBars, false);
  SetActive(towerPlayer, true);
  SetActive(towerCamera, true);
  Fade(BlackFade, false);
  SetAllActive(DynamicLight, true);
}

void GameManager::StoreShootingIntroSeen() {
  StoreDone(ShootingIntroPrefString);
  engine::Settings::Save();
}

engine::Sequence GameManager::PlayShootingNormally() {
  SetAllActive(DynamicLight, true);
  HideCharacter(Soldier01);
  HideCharacter(Soldier02);
  SetAllActive(CutSceneZombies, false);
  SetAllActive(BlackBars, false);
  Fade(GameLogo, true);
  co_await engine::WaitForSeconds(kShotSeconds);

  Fade(GameLogo, false);
  co_await engine::WaitForSeconds(kShotSeconds);

  SetActive(SubtitleBase, false);
  ShowTower();
  co_await engine::WaitForSeconds(kShotSeconds);

  ForcedAttack();
}

void GameManager::RepositionShootingPlayer() {
  if (!towerPlayer || !groundPlayerPositon) {
    engine::Log::Error("[GameManager] towerPlayer or groundPlayerPositon is not assigned; the player stays put.");
    return;
  }
  towerPlayer->transform().SetPositionAndRotation(groundPlayerPositon->position(), groundPlayerPositon->rotation());
}

// --- The liquidation's shots.

namespace {

constexpr float kMuzzleFlashSeconds = 0.2f;
constexpr float kBetweenShotsSeconds = 0.1f;

}  // namespace

void GameManager::PlayGunShots() {
  if (numberOfShots <= 0) return;
  if (!gunShotAudio) engine::Log::Warning("[GameManager] No gunShotAudio assigned; the shots are silent.");
  if (!muzzleFlashLight) engine::Log::Warning("[GameManager] No muzzleFlashLight assigned; the shots show no flash.");
  StartSequence(PlayShotsCoroutine());
}

engine::Sequence GameManager::PlayShotsCoroutine() {
  for (int shot = 0; shot < numberOfShots; ++shot) {
    if (gunShotAudio) gunShotAudio->Play();
    if (muzzleFlashLight) muzzleFlashLight->SetEnabled(true);
    co_await engine::WaitForSeconds(kMuzzleFlashSeconds);
    if (muzzleFlashLight) muzzleFlashLight->SetEnabled(false);
    co_await engine::WaitForSeconds(kBetweenShotsSeconds);
  }
}

}  // namespace game
