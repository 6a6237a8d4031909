#pragma once
// Turns the calm checkpoint into a zombie attack and back. A trigger hides the scanning interface,
// raises the barrier, pulses the red overlay, fades the alarm in and, a second later, shows the alert
// popup while the voice-over repeats. Engaging fades to black, swaps the ground player for the tower
// player with the gun and starts the wave. The safe zone's end screens call back here: a won attack in
// a scanning run returns to the checkpoint as it was, the first shooting wave leads to the second, the
// second stores the unlock of the scanning mode and goes to the menu, and a breach reloads the scene.
//
// From the trigger to the end of the return the run controller holds back its own reveals and the
// loudspeaker ignores new cycles, so nothing of the scanning run shows over the alert or the tower.

#include <functional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {
class AudioSource;
class GameObject;
namespace ui {
class CanvasGroup;
}
}  // namespace engine

namespace game {

class AnnouncementSystem;
class CameraLayerToggle;
class FPSLookTouch;
class GameManager;
class RankManager;
class SafeZoneManager;
class SceneCleanupManager;
class UIFader;
class UniversalGun;
class ZombiePoolManager;

class ZombieAttackManager : public engine::Component {
 public:
  static constexpr const char* kScanningUnlockedKey = "Scanning";
  static constexpr const char* kScanningUnlockedValue = "Done";
  static constexpr float kSceneChangeDelay = 2.0f;  // seconds of black before a scene change
  static constexpr float kRepositionPause = 1.0f;   // seconds between the move and the second attack

  std::vector<engine::GameObject*> uiElementsToDisable;  // the scanning interface, hidden during an attack
  engine::GameObject* attackPopupUI = nullptr;           // the alert with the engage button
  engine::GameObject* shootingUI = nullptr;
  engine::GameObject* ProtectpopupUI = nullptr;  // its animator has the bool "Active"
  std::vector<engine::GameObject*> barrierObjects;
  engine::ui::CanvasGroup* redAlertCanvasGroup = nullptr;  // optional
  float redPulseMin = 0.01f;                               // overlay alpha
  float redPulseMax = 0.3f;
  float redPulseSpeed = 2.0f;
  engine::GameObject* towerPlayer = nullptr;
  engine::GameObject* WeaponRoot = nullptr;
  engine::GameObject* towerCamera = nullptr;
  engine::GameObject* groundPlayer = nullptr;
  engine::GameObject* FPSCamera = nullptr;
  FPSLookTouch* CameraRoot = nullptr;
  CameraLayerToggle* MainCamera = nullptr;
  engine::AudioSource* voiceOverSource = nullptr;  // optional
  engine::AudioClipPtr attackVoiceClip;            // optional
  // Optional: makes attackVoiceClip on the first alert when it is unset, so a spoken clip costs the
  // scene's load nothing.
  std::function<engine::AudioClipPtr()> fetchAttackVoiceClip;
  engine::AudioSource* AttackWarning = nullptr;
  engine::AudioSource* alarmSoundSource = nullptr;  // optional
  float alarmFadeDuration = 2.0f;                   // seconds, in and out
  float popupDelay = 1.0f;                          // seconds from the trigger to the alert popup
  float voiceOverRepeatInterval = 8.0f;             // seconds
  UIFader* blackScreenFader = nullptr;              // optional
  float transitionDelay = 1.5f;                     // seconds of fading to black before the tower
  SceneCleanupManager* cleanupManager = nullptr;    // optional
  AnnouncementSystem* announcementSystem = nullptr;
  ZombiePoolManager* zombiePoolManager = nullptr;
  RankManager* rankManager = nullptr;
  GameManager* gameManager = nullptr;
  bool isAlarmActive = false;  // the red overlay pulses

  // Optional: the barrier and the gun the attack's account reads (its lowest health, the rounds fired).
  SafeZoneManager* safeZoneManager = nullptr;
  UniversalGun* gun = nullptr;

  void Start() override;
  void Update() override;

  // The trigger and the end screens' operations are virtual so a test can stand in for the director.

  // The run controller's call after a successful chance roll, and its forced attack.
  virtual void TriggerZombieAttack();
  // The alert popup's engage button.
  void OnEngageButtonClicked();
  // The game-over screen's button.
  virtual void OnGameOver();
  // The zone-secured screen's button (an attack won during a scanning run).
  virtual void OnGameSuccess();
  // The wave-completed and unlock screens' button. `stageWhenShown` is the shooting stage (0 first
  // wave, 1 second) at the moment the screen opened, so a late or repeated press cannot take another
  // branch than the one the player saw.
  virtual void OnWaveSuccess(int stageWhenShown);
  // Swaps the tower player back for the ground player.
  void BackToGameplay();

  // Triangle wave between 0 and `length` with period 2 × `length`.
  static float TriangleWave(float t, float length);

  // From the trigger to the end of the return (a shooting run stays in it to its end).
  bool attackUnderway() const { return attackUnderway_; }
  // The alert popup is up and engage has not been pressed yet.
  bool awaitingEngage() const { return awaitingEngage_; }

 private:
  void RememberAndHideScanningInterface();
  void RestoreScanningInterface();
  void FadeAlarm(float from, float to, bool stopAtEnd);
  void FadeBlack(float targetAlpha);
  void ResetRedOverlay();
  void ShowProtectPopup(bool shown);
  void RecordDefence();

  engine::Sequence AudioFade(engine::AudioSource& source, float from, float to, float duration, bool stopAtEnd);
  engine::Sequence AlertSequence();
  engine::Sequence TransitionSequence();
  engine::Sequence RestartSequence();
  engine::Sequence ReturnSequence();
  engine::Sequence SceneChangeSequence(const char* scene);
  engine::Sequence NextShootingWaveSequence();

  engine::SequenceHandle alarmFade_;
  engine::SequenceHandle voiceLoop_;
  engine::SequenceHandle transition_;
  bool attackUnderway_ = false;
  bool awaitingEngage_ = false;
  bool recordedThisWave_ = false;  // the wave's account has been opened
  int roundsSeen_ = 0;             // the gun's clip when the account last looked
  // Which of uiElementsToDisable were shown when the attack began; the return shows those again.
  std::vector<engine::GameObject*> shownBeforeAttack_;
};

}  // namespace game
