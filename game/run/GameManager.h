#pragma once
// The director of the gameplay scene. When the scene starts it picks the scanning run or the shooting
// run from the menu's mode and plays a start sequence (GameManagerStart.cpp); in the scanning run it
// drives each survivor's cycle: the call, the walk in, the inspection steps (GameManagerInspection.cpp),
// the zone decision with its judgement, zone view and feedback, the rising chance of a zombie attack,
// the end of a wave with the earnings and rank screens, and pause and leaving (GameManager.cpp).
//
// Everything it drives is a scene reference set by the scene's content; a missing one is logged and
// skipped. Controls are bound to the public handlers below; nothing in the game calls them.

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "game/SharedTypes.h"
#include "game/frontend/VoiceCategory.h"

namespace engine {
class Animator;
class AudioSource;
class CameraBlender;
class GameObject;
class Light;
class PostEffect;
class Transform;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class AnnouncementSystem;
class BackpackExamineManager;
class CCTVDateTimeDisplay;
class CutsceneZombieController;
class DistributionManager;
class EconomyManager;
class FPSLookTouch;
class NPCQueueManager;
class QuarantineSystem;
class RankManager;
class ScanToolManager;
class SceneCleanupManager;
class SubtitleManager;
class UIFader;
class VoiceOverManager;
class ZombieAttackManager;
struct SubtitleTrack;

class GameManager : public engine::Component {
 public:
  // --- Views: the camera rig blends to a view object while it is switched on.
  engine::CameraBlender* MainCam = nullptr;  // its default blend: 0.5 s for the close-up, 0 after
  engine::GameObject* FPSCamera = nullptr;
  engine::GameObject* InspectionCam = nullptr;  // close view for the backpack search
  engine::GameObject* QuarantineCam = nullptr;
  engine::GameObject* LiquidationCam = nullptr;
  engine::GameObject* SafeZoneCam = nullptr;
  engine::GameObject* SoldierCam = nullptr;            // the intro's view of the two soldiers
  engine::GameObject* HeliDollyCart = nullptr;         // the intro's moving camera on its track
  std::vector<engine::GameObject*> ZombieCutSceneCam;  // the shooting intro's two views

  // --- Stored-settings keys whose presence says what this player has already seen.
  std::string IntroPrefString = "ScanningIntro";
  std::string ShootingIntroPrefString = "Shooting";
  std::string TutPrefString = "TutorialDone";

  // --- Components driven.
  NPCQueueManager* npcQueueManager = nullptr;
  QuarantineSystem* quarantineSystem = nullptr;
  ScanToolManager* scanToolManager = nullptr;
  DistributionManager* distributionManager = nullptr;
  BackpackExamineManager* backpackExamineManager = nullptr;
  EconomyManager* economyManager = nullptr;
  RankManager* rankManager = nullptr;
  ZombieAttackManager* zombieAttackManager = nullptr;
  SceneCleanupManager* SceneCleaner = nullptr;
  FPSLookTouch* fpsLook = nullptr;
  VoiceOverManager* voiceOvers = nullptr;  // the inspector's own voice
  AnnouncementSystem* announcementSystem = nullptr;
  SubtitleManager* subtitleManager = nullptr;
  CCTVDateTimeDisplay* cctvManager = nullptr;
  UIFader* BlackFade = nullptr;  // FadeIn covers the screen with black, FadeOut uncovers it
  engine::PostEffect* postEffect = nullptr;

  // --- The liquidation's shots: each plays the shot from its start and flashes the muzzle light.
  engine::AudioSource* gunShotAudio = nullptr;
  engine::Light* muzzleFlashLight = nullptr;
  int numberOfShots = 3;

  // --- Inspection bookkeeping of the survivor at the checkpoint.
  int numberOfSymptoms = 0;         // visible symptoms, taken when the backpack is opened
  int numberOfSymptomsScanned = 0;  // symptoms recorded with the visual scanner so far
  int numberOftaskCompleted = 0;    // 0 to 3
  bool bodyScan = false;
  bool heartScan = false;
  bool TempScan = false;

  // --- The shooting run's start.
  std::vector<engine::GameObject*> CutSceneZombies;
  std::vector<engine::AudioClipPtr> ShootingIntroClips;
  std::vector<const SubtitleTrack*> ShootingIntroSubs;
  engine::GameObject* towerPlayer = nullptr;
  engine::GameObject* towerCamera = nullptr;
  engine::Transform* groundPlayerPositon = nullptr;
  std::vector<CutsceneZombieController*> DyingZombie;

  // --- The wave's countdown.
  int startSeconds = 5;
  engine::GameObject* textObject = nullptr;
  engine::ui::Text* timerText = nullptr;  // looked up on textObject when the timer starts
  engine::GameObject* TimerBase = nullptr;

  // --- Controls, their highlight frames, hints and the overlays over a finished tool.
  engine::GameObject* NextNPCButton = nullptr;
  engine::GameObject* BackpackButton = nullptr;
  engine::GameObject* SymptomsButton = nullptr;
  engine::GameObject* SymptomsMenu = nullptr;
  engine::GameObject* DistributionButton = nullptr;
  engine::GameObject* DistributionMenu = nullptr;
  engine::GameObject* ScannerButton = nullptr;
  engine::GameObject* HeartScannerButton = nullptr;
  engine::GameObject* TempScannerButton = nullptr;
  engine::GameObject* SymptomsButtonFrame = nullptr;
  engine::GameObject* DisButtonFrame = nullptr;
  engine::GameObject* ScannerButtonFrame = nullptr;
  engine::GameObject* HeartButtonFrame = nullptr;
  engine::GameObject* TempButtonFrame = nullptr;
  engine::GameObject* QuarantineButtonTutFrame = nullptr;
  engine::GameObject* LiquidationButtonTutFrame = nullptr;
  engine::GameObject* SurvivorButtonTutFrame = nullptr;
  engine::GameObject* TempTip = nullptr;
  engine::GameObject* TapIcon = nullptr;
  engine::GameObject* BackpackToolTip = nullptr;
  engine::GameObject* ScannerButtonDisabled = nullptr;
  engine::GameObject* HeartButtonDisabled = nullptr;
  engine::GameObject* TempButtonDisabled = nullptr;

  // --- The feedback popup after a decision.
  engine::GameObject* DecisionPopup = nullptr;
  engine::ui::Text* TextPrompt = nullptr;
  engine::ui::Image* LineImage = nullptr;
  engine::Color RightDecision{0.2f, 0.8f, 0.3f, 1.0f};
  engine::Color WrongDecision{0.9f, 0.2f, 0.2f, 1.0f};

  // --- Presentation.
  std::vector<engine::GameObject*> BlackBars;  // the letterbox bars
  engine::GameObject* SubtitleBase = nullptr;
  engine::ui::Text* subtitleLable = nullptr;
  std::vector<const SubtitleTrack*> IntroSubs;  // five, one per intro clip
  engine::AudioSource* IntroAudio = nullptr;
  engine::AudioSource* ShootingIntroAudio = nullptr;
  std::vector<engine::AudioClipPtr> IntroClips;  // five
  UIFader* GameLogo = nullptr;
  engine::GameObject* PauseMenu = nullptr;
  engine::GameObject* TopBar = nullptr;
  engine::GameObject* CCTVScreen = nullptr;  // the surveillance frame over the zone views
  engine::GameObject* TaskList = nullptr;
  std::vector<engine::GameObject*> CurrentTasks;  // 0 symptom scan, 1 heart rate, 2 temperature; trigger "Active"
  std::vector<engine::GameObject*> DynamicLight;

  // --- The guided tutorial.
  bool TutorialActivated = false;  // set once per scene, never cleared: the reload ends it
  engine::GameObject* TutorialTitle = nullptr;
  std::vector<engine::GameObject*> TutorialPopup;  // 0 welcome, 5 symptoms, 8 zone choice, 11 closing
  engine::GameObject* ContinueButton = nullptr;
  engine::Animator* Soldier01 = nullptr;  // bool "Talking"
  engine::Animator* Soldier02 = nullptr;  // bool "MoveRight"
  engine::GameObject* SoldierWeapon = nullptr;
  engine::Transform* SoldierPoint01 = nullptr;
  engine::Transform* SoldierPoint02 = nullptr;
  bool symptomTutOnce = false;
  bool distributionTutOnce = false;
  bool BodyScanned = false;
  bool BPMScanned = false;
  bool TempScanned = false;
  bool NoIntro = false;

  // --- Run state.
  engine::GameObject* CurrentNPC = nullptr;  // the survivor whose backpack was opened last
  float baseZombieAttackChance = 0.3f;
  float chanceIncreaseStep = 0.1f;
  float currentAttackChance = 0.3f;
  bool alreadyAttacked = false;  // an attack has happened in this wave
  // Set by the survivor line when the last survivor of the wave has been sent away; cleared when a
  // new wave fills the line. The one answer to "was that the wave's last survivor?".
  bool WaveCompleted = false;
  int totalScans = 1;    // the current scanning wave, from 1; the zombie waves grow with it
  bool KillNPC = false;  // the longer liquidation view

  // --- Called by the engine.
  void Start() override;
  // The Escape key (a gamepad's B or Start) opens and closes the pause menu. While a start sequence
  // plays, a quick press pauses when it is let go and holding it for kSkipHoldSeconds skips the
  // sequence to the state its last step leaves.
  void Update() override;
  static constexpr float kSkipHoldSeconds = 1.0f;
  // Losing the window's focus, or being minimised, opens the pause menu; the player resumes from it.
  void OnApplicationFocus(bool focused) override;
  void OnApplicationPause(bool paused) override;

  // --- Called by other components.
  void SendToQuarantine();
  void SendToLiquidation();
  void SendToSafeZone();
  void ResetNPC();
  // Called by the economy once the wave's earnings are settled: the rank screen, then the next wave.
  void ShowRankMenu(int XP);
  void ForcedAttack();
  // The attack director's bracket around an attack, from the trigger to the end of the return: while
  // it holds, the cycle's own reveals (the backpack control, the inspection controls, the next-survivor
  // control) are kept back, and the return shows them.
  void HoldRevealsForAttack();
  void ReleaseHeldReveals();
  void RepositionShootingPlayer();
  // Fires numberOfShots shots; called when a liquidated survivor has reached the end of its path.
  void PlayGunShots();
  void OnSymptomRecorded();
  void OnBPMRecorded();
  void OnTempRecorded();

  // --- Handlers bound to controls.
  void OnNextCalled();
  void OnDecisionPopup();
  void OnRankContinue();
  void RotateNPC();
  void PauseGame();
  void ResumeGame();
  void QuitGame();
  void MainMenu();

  // Inspection step handlers.
  void OnBackpackButton();
  void OnExaminBack();
  void OnSymptomsButton();
  void OnSymptomChartBack();
  void OnScannerButton();
  void OnHeartButton();
  void OnTempButton();
  void OnDistributionButton();
  void OnDecisionPopupBack();
  void OnScannerPopupBack();
  void OnHeartPopupBack();
  void OnTempPopupBack();
  void DistributionBack();
  void OnSymptomsShow();     // starts the wait for the symptom panel
  void DistributionPopup();  // starts the wait for the zone-choice panel

  // Tutorial handlers and steps.
  void OnContinue();
  void OnEndPopupBack();
  void ActivateTutorial();
  void WelcomeTut();
  void SetTutNPCs();

  // --- The wave's steps, public for the scene's tests.
  void StartWaveTimer();
  void ActivateNPCs();
  void ResetTasksAndScanners();
  void DisableScanner(int tool);
  void EnableGameplayUI();
  void DisableGameplayUI();
  void CheckforCompletedScans();
  void CheckforCompletedTasks();
  void TryTriggerZombieAttack();
  void ResetAttackChanceWindow();
  void CheckforReportScreen();

  static engine::GameObject* FindChildByName(engine::GameObject& parent, std::string_view name);

 private:
  bool IsPaused() const;  // the pause menu is up (without one: the game is stopped)
  // Starts the start sequences one by one for their tests, without the scene start that picks one.
  friend struct GameManagerStartSequences;

  // One row of the decision table: what the three sends do differently.
  struct ZoneDecision {
    const char* operation;  // for log lines
    bool GameManager::*tutorialFlag;
    const char* surveillanceLabel;
    DestinationZone chosen;
    VoiceCategory survivorVoice;
    engine::GameObject* GameManager::*zoneView;
    engine::Sequence (GameManager::*cameraSequence)();
  };
  static const ZoneDecision kQuarantine;
  static const ZoneDecision kLiquidation;
  static const ZoneDecision kSafeZone;

  void CarryOutDecision(const ZoneDecision& decision);
  // Prices the decision through the economy, sets the feedback popup and writes the run's account.
  void JudgeDecision(engine::GameObject& npc, DestinationZone chosen);
  void HideZoneMarkers(engine::GameObject& npc) const;
  void SpeakAsSurvivor(engine::GameObject* npc, VoiceCategory category) const;
  void HideInspectionControls();
  // The end of a zone view that every camera sequence shares when the survivor was not the wave's last.
  void OfferNextAfterZoneView();
  float ZoneViewSeconds(float fastPaths, float normalPaths) const;

  void CompleteTask(int task);
  void ReplayTaskEntry(int task) const;
  void FireTaskTrigger(int task) const;
  bool* TaskFlag(int task);
  void PointTutorialToZoneChoice(int tool);

  // The cycle's reveals; while an attack holds them they are remembered and shown on its return.
  void RevealBackpackButton();
  void RevealGameplayUI();
  void OfferNextCall();

  void ResetLook() const;
  void ShowTutorialPanel(size_t index) const;
  engine::GameObject* SurvivorAtCheckpoint() const;

  // The wave and the survivor's cycle.
  engine::Sequence CountdownCoroutine();
  engine::Sequence StartAnnouncements();
  engine::Sequence WaitTillFillQueue();
  engine::Sequence WaitTillWalkIn();
  engine::Sequence DelayedTaskList();
  engine::Sequence WaitTillQuarantineCam();
  engine::Sequence WaitTillLiquidationCam();
  engine::Sequence WaitTillSafezoneCam();
  engine::Sequence TryAttackCheck();
  engine::Sequence WaitRankShow();

  // The inspection steps.
  void DisableBackpack(engine::GameObject& npc);
  engine::Sequence WaitTillInspectionCam();
  engine::Sequence WaitTillBackExamine();
  engine::Sequence OnChartBack();
  engine::Sequence WaitForNPC(int nextType);
  engine::Sequence WaitForTempNPC();
  engine::Sequence OnSymptomsShowRoutine();
  engine::Sequence DistributionPopupRoutine();

  // The start sequences and the tutorial's end. Each start is begun through BeginStart with the step
  // that jumps straight to its end state, for the hold that skips it.
  using StartSkip = void (GameManager::*)();
  void BeginStart(engine::Sequence sequence, StartSkip skip);
  // True while Escape belongs to the skip hold of a running start sequence.
  bool FollowSkipHold();
  void SkipIntro();
  void SkipGameNormally();
  void SkipShootingIntro();
  void SkipShootingNormally();
  // The end states the sequences and their skips share.
  void ShowCheckpointStart();
  void OpenCheckpoint();
  void FinishGameNormally();
  void ShowTower();
  void StoreShootingIntroSeen();
  engine::Sequence PlayIntro();
  engine::Sequence PlayGameNormally();
  engine::Sequence PlayShootingIntro();
  engine::Sequence PlayShootingNormally();
  engine::Sequence EndTutorial();
  engine::Sequence WaitTillRankShow();
  engine::Sequence PlayShotsCoroutine();

  // The tutorial's end runs once: a second press of the closing panel's control would award its XP
  // twice and load the next scene twice.
  engine::SequenceHandle endTutorial_;
  engine::SequenceHandle start_;  // the start sequence that plays
  StartSkip startSkip_ = nullptr;
  float skipHeldSeconds_ = -1.0f;  // real seconds Escape has been held for the skip; -1: not held

  engine::SequenceHandle countdown_;
  engine::SequenceHandle announcementDelay_;
  engine::SequenceHandle fillQueue_;
  engine::SequenceHandle walkIn_;
  engine::SequenceHandle taskList_;
  engine::SequenceHandle backExamine_;
  engine::SequenceHandle decisionCamera_;  // running: a decision is being carried out
  engine::SequenceHandle attackCheck_;
  engine::SequenceHandle rankShow_;  // running: the rank screen waits for the next wave
  bool rankShowCoveredScreen_ = false;

  bool callOffered_ = false;  // the next-survivor control is up and has not been pressed
  bool revealsHeld_ = false;
  bool heldBackpackButton_ = false;
  bool heldGameplayUI_ = false;
  bool heldNextCall_ = false;

  int restrictedApprovedInSearch_ = 0;  // of the survivor at the checkpoint, taken when the search closes
};

}  // namespace game
