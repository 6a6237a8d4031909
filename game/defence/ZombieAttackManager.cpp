/*
 * Leads an attack from alarm to battle and keeps its record. TriggerZombieAttack hides the
 * scanning interface and starts AlertSequence, which shows the popup and repeats the voice.
 * Pressing engage stops the alert and starts TransitionSequence, which swaps to the tower under a
 * black screen and starts the pool's wave. Meanwhile Update pulses the red overlay and polls the
 * pool, gun and barrier for the record. attackUnderway_, awaitingEngage_ and recordedThisWave_
 * guard against repeated triggers, presses and records.
 */
#include "game/defence/ZombieAttackManager.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "game/defence/AttackReport.h"
#include "game/defence/SafeZoneManager.h"
#include "game/defence/SceneCleanupManager.h"
#include "game/defence/ZombiePoolManager.h"
#include "game/frontend/AnnouncementSystem.h"
#include "game/frontend/UIFader.h"
#include "game/run/GameManager.h"
#include "game/weapons/CameraLayerToggle.h"
#include "game/weapons/UniversalGun.h"

namespace game {

namespace {

constexpr float kProtectPopupAfterSwap = 1.5f;      // seconds from the swap to the tower
constexpr float kProtectPopupShown = 2.5f;          // then the popup goes and the gun comes up
constexpr float kWaveAfterGun = 0.5f;               // then the wave starts
constexpr float kShootingControlsAfterWave = 0.5f;  // then the shooting controls show

void SetShown(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

// Rises from 0 to length and falls back over a period of twice the length. With length 0.5, t of
// 0.5 gives 0.5, 0.75 gives 0.25 and 1.0 gives 0. It expects t of zero or more, as a negative t
// gives negative results.
float ZombieAttackManager::TriangleWave(float t, float length) {
  // A zero length would make fmod divide by zero and return NaN.
  if (length <= 0.0f) return 0.0f;
  return length - std::fabs(std::fmod(t, 2.0f * length) - length);
}

void ZombieAttackManager::Start() {
  SetShown(attackPopupUI, false);
  SetShown(shootingUI, false);
  SetShown(towerPlayer, false);
  SetShown(WeaponRoot, false);
  SetShown(towerCamera, false);
  ResetRedOverlay();
  if (alarmSoundSource) {
    alarmSoundSource->volume = 0.0f;
    alarmSoundSource->Stop();
  }
  // References set by hand win; the lookups from here on fill in just the empty ones.
  if (!gun && WeaponRoot) gun = WeaponRoot->GetComponentInChildren<UniversalGun>(true);
  if (!safeZoneManager && zombiePoolManager) safeZoneManager = zombiePoolManager->safeZoneManager;
  // The rank screen is the run controller's; a scene may wire it there alone.
  if (!rankManager && gameManager) rankManager = gameManager->rankManager;
  // Comes after the fallback above so the pool receives that rank screen as well.
  if (zombiePoolManager && !zombiePoolManager->rankManager) zombiePoolManager->rankManager = rankManager;
}

void ZombieAttackManager::Update() {
  if (isAlarmActive && redAlertCanvasGroup) {
    const float t = engine::Time::time() * redPulseSpeed;
    // Swings between redPulseMin and redPulseMax; if the maximum is not above the minimum, the
    // alpha rests at the minimum.
    redAlertCanvasGroup->SetAlpha(redPulseMin + TriangleWave(t, redPulseMax - redPulseMin));
  }
  RecordDefence();
}

void ZombieAttackManager::FadeBlack(float targetAlpha) {
  if (blackScreenFader) blackScreenFader->StartFade(targetAlpha);
}

void ZombieAttackManager::ResetRedOverlay() {
  if (!redAlertCanvasGroup) return;
  redAlertCanvasGroup->gameObject().SetActive(false);
  redAlertCanvasGroup->SetAlpha(redPulseMin);
}

// ---- The trigger and the alert.

void ZombieAttackManager::TriggerZombieAttack() {
  // A second trigger of the same attack finds the interface already hidden; what the return brings
  // back is what the player saw before the first.
  if (!attackUnderway_) {
    // Stays set until ReturnSequence has put the scanning interface back, and RecordDefence opens
    // no record without it.
    attackUnderway_ = true;
    if (gameManager) gameManager->HoldRevealsForAttack();
    RememberAndHideScanningInterface();
  } else {
    // Hides elements shown since the first trigger, leaving the remembered list alone.
    for (engine::GameObject* element : uiElementsToDisable) SetShown(element, false);
  }
  if (announcementSystem) {
    announcementSystem->StopAnnouncement();
    announcementSystem->SetHeldByAttack(true);
  }
  for (engine::GameObject* section : barrierObjects) SetShown(section, true);
  if (redAlertCanvasGroup) {
    redAlertCanvasGroup->gameObject().SetActive(true);
    isAlarmActive = true;
  }
  if (alarmSoundSource) FadeAlarm(0.0f, 1.0f, false);
  // Without this a repeated trigger would leave two voice loops talking over each other.
  StopSequence(voiceLoop_);
  voiceLoop_ = StartSequence(AlertSequence());
}

void ZombieAttackManager::RememberAndHideScanningInterface() {
  shownBeforeAttack_.clear();
  for (engine::GameObject* element : uiElementsToDisable) {
    if (!element) continue;
    // Elements already hidden are left out, so the restore does not reveal something the player
    // had not been seeing.
    if (element->activeSelf()) shownBeforeAttack_.push_back(element);
    element->SetActive(false);
  }
}

void ZombieAttackManager::RestoreScanningInterface() {
  for (engine::GameObject* element : shownBeforeAttack_) SetShown(element, true);
  shownBeforeAttack_.clear();
}

engine::Sequence ZombieAttackManager::AlertSequence() {
  co_await engine::WaitForSeconds(popupDelay);
  SetShown(attackPopupUI, true);
  // Raised once the popup is up, so a press during the delay is ignored.
  awaitingEngage_ = true;
  // Fetched on first need and then kept; an empty result is tried again at the next alert.
  if (!attackVoiceClip && fetchAttackVoiceClip) attackVoiceClip = fetchAttackVoiceClip();
  // Has no exit of its own: an engage press or a new trigger stops it through voiceLoop_.
  for (;;) {
    if (voiceOverSource && attackVoiceClip) {
      voiceOverSource->clip = attackVoiceClip;
      voiceOverSource->Play();
    }
    co_await engine::WaitForSeconds(voiceOverRepeatInterval);
  }
}

void ZombieAttackManager::FadeAlarm(float from, float to, bool stopAtEnd) {
  // Two fades at once would both write the volume. Callers check alarmSoundSource first, because
  // it is dereferenced below.
  StopSequence(alarmFade_);
  alarmFade_ = StartSequence(AudioFade(*alarmSoundSource, from, to, alarmFadeDuration, stopAtEnd));
}

engine::Sequence ZombieAttackManager::AudioFade(engine::AudioSource& source, float from, float to, float duration,
                                                bool stopAtEnd) {
  if (!source.isPlaying()) source.Play();
  source.volume = from;
  float elapsed = 0.0f;
  // A duration of zero skips the loop and with it the division. Fading from 0.6 to 0 over 2
  // seconds, the volume is 0.45 after half a second.
  while (elapsed < duration) {
    elapsed += engine::Time::deltaTime();
    source.volume = from + (to - from) * std::clamp(elapsed / duration, 0.0f, 1.0f);
    co_await engine::NextFrame{};
  }
  // Sets the exact end value, which is also what makes a zero-length fade take effect.
  source.volume = to;
  if (stopAtEnd && to == 0.0f) source.Stop();
}

// ---- Engage and the way up the tower.

void ZombieAttackManager::OnEngageButtonClicked() {
  // The popup's button is the only way here; a press that reaches it once the alert is gone (a
  // second click in the same frame) would start a second transition and a second wave.
  if (!awaitingEngage_) {
    engine::Log::Warning("Engage pressed with no attack alert up; ignored.");
    return;
  }
  // Lowered before the rest, so a second press in the same frame is turned away above.
  awaitingEngage_ = false;
  isAlarmActive = false;
  if (cleanupManager) cleanupManager->RestoreCutsceneProps();
  if (announcementSystem) announcementSystem->StopAnnouncement();
  SetShown(attackPopupUI, false);
  // Starts from the current volume because the fade-in may still be under way; starting from 1
  // could make the alarm jump.
  if (alarmSoundSource) FadeAlarm(alarmSoundSource->volume, 0.0f, true);
  StopSequence(voiceLoop_);
  voiceLoop_ = {};
  if (voiceOverSource && voiceOverSource->isPlaying()) voiceOverSource->Stop();
  StopSequence(transition_);
  transition_ = StartSequence(TransitionSequence());
}

// Counted from the swap, the popup shows at 1.5 seconds, the gun at 4.0, the wave at 4.5 and the
// shooting controls at 5.0.
engine::Sequence ZombieAttackManager::TransitionSequence() {
  FadeBlack(1.0f);
  co_await engine::WaitForSeconds(transitionDelay);
  // The swap waits for transitionDelay so the fade to black has time to cover it; a shorter delay
  // than the fade would show the cut.
  SetShown(towerPlayer, true);
  SetShown(towerCamera, true);
  SetShown(groundPlayer, false);
  SetShown(FPSCamera, false);
  if (MainCamera) MainCamera->HideHands();
  ResetRedOverlay();
  FadeBlack(0.0f);
  co_await engine::WaitForSeconds(kProtectPopupAfterSwap);
  ShowProtectPopup(true);
  co_await engine::WaitForSeconds(kProtectPopupShown);
  if (ProtectpopupUI) {
    if (auto* animator = ProtectpopupUI->GetComponent<engine::Animator>()) animator->SetBool("Active", false);
  }
  SetShown(WeaponRoot, true);
  if (AttackWarning) AttackWarning->Play();
  co_await engine::WaitForSeconds(kWaveAfterGun);
  // Cleared just before the wave starts, which lets RecordDefence open one new record for it.
  recordedThisWave_ = false;
  if (zombiePoolManager) {
    zombiePoolManager->StartNextWave();
  } else {
    engine::Log::Error("ZombieAttackManager has no zombiePoolManager; no wave starts.");
  }
  co_await engine::WaitForSeconds(kShootingControlsAfterWave);
  SetShown(shootingUI, true);
  // Switched off a second after "Active" went false, leaving the popup time to animate out.
  SetShown(ProtectpopupUI, false);
}

void ZombieAttackManager::ShowProtectPopup(bool shown) {
  if (!ProtectpopupUI) return;
  ProtectpopupUI->SetActive(shown);
  // The popup animates out when "Active" goes false; every attack brings it in afresh.
  if (auto* animator = ProtectpopupUI->GetComponent<engine::Animator>()) animator->SetBool("Active", shown);
}

// ---- The attack's account.

void ZombieAttackManager::RecordDefence() {
  // Runs each frame: opens a record when a wave begins, refreshes it, and closes it by setting its
  // outcome, after which Open returns null.
  AttackReport& report = AttackReport::Current();
  AttackRecord* record = report.Open();
  if (!zombiePoolManager) return;
  if (!record) {
    // After a breach the pool may still report a wave in progress; recordedThisWave_ keeps that
    // from opening a second record.
    if (!zombiePoolManager->waveInProgress || !attackUnderway_ || recordedThisWave_) return;
    recordedThisWave_ = true;
    report.attacks.push_back({});
    // Taken after push_back, since growing the vector can move its elements.
    record = &report.attacks.back();
    record->scanning_wave = gameManager ? gameManager->totalScans : 1;
    record->barrier_lowest_health = safeZoneManager ? safeZoneManager->currentHealth : 0.0f;
    // The starting count, so rounds already missing from the clip are not taken for shots.
    roundsSeen_ = gun ? gun->bulletsLeft : 0;
  }
  record->zombies_spawned = zombiePoolManager->currentWaveZombies;
  record->zombies_killed = zombiePoolManager->zombiesKilledInWave;
  if (gun) {
    // A shot takes one round off the clip; a reload puts a full clip in, which is no shot.
    if (gun->bulletsLeft < roundsSeen_) record->shots += roundsSeen_ - gun->bulletsLeft;
    // Updated on reloads too: 30 to 27 adds three shots, while 27 to 30 adds none and makes 30 the
    // new starting point.
    roundsSeen_ = gun->bulletsLeft;
  }
  if (safeZoneManager) {
    // Sampled once a frame, so the minimum is the lowest health seen at these checks.
    record->barrier_lowest_health = std::min(record->barrier_lowest_health, safeZoneManager->currentHealth);
    // Tested before the win below, so a wave that ends in the same frame as a breach is recorded
    // as breached.
    if (safeZoneManager->isZoneBreached) {
      record->barrier_lowest_health = 0.0f;
      record->outcome = "breached";
      return;
    }
  }
  if (!zombiePoolManager->waveInProgress) record->outcome = "won";
}

}  // namespace game
