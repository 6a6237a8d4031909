/*
 * Runs the steps as a state machine held in phase_. Play starts a step's sequence, which fills the
 * popup, waits out the voice clip and ends in HandleStepAction; that reveals a control or leaves
 * the step to a caller. The button handlers check phase_ before they call AdvanceStep, which plays
 * the next step or finishes. When there are steps, StartTutorial has to come before AdvanceStep.
 */
#include "game/frontend/TutorialManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/settings/SettingsStore.h"
#include "engine/ui/Text.h"
#include "game/frontend/ShowObject.h"

namespace game {

void TutorialManager::Start() {
  // Another component may have started the tutorial first, in the same first frame.
  if (phase_ != Phase::Idle) return;
  Show(tutorialPopup, false);
  HideAllStepButtons();
}

void TutorialManager::StartTutorial() {
  if (steps.empty()) {
    engine::Log::Error("[TutorialManager] '{}' has no steps to start", gameObject().name());
    return;
  }
  // Also restarts a running or finished tutorial, as Play stops the old sequence and resets the
  // phase.
  currentStep = 0;
  Play(currentStep);
}

void TutorialManager::OnContinueButton() {
  if (phase_ != Phase::WaitingForContinue) return;
  // Hidden before advancing: the next step shows the popup again, and hiding it afterwards could
  // close that one.
  Show(tutorialPopup, false);
  Show(continueButton, false);
  AdvanceStep();
}

void TutorialManager::StepAdvanceFromCustomButton(const engine::GameObject& pressed) {
  // The same controls work outside the tutorial and in other steps; only the revealed one leads on.
  if (phase_ != Phase::WaitingForButton || &pressed != revealedButton_) return;
  HideAllStepButtons();
  Show(tutorialPopup, false);
  AdvanceStep();
}

void TutorialManager::AdvanceStep() {
  if (phase_ == Phase::Finished) return;
  // With no steps at all the call goes on to Finish, so an empty tutorial can still be stored as
  // done.
  if (phase_ == Phase::Idle && !steps.empty()) {
    engine::Log::Warning("[TutorialManager] AdvanceStep before StartTutorial is ignored");
    return;
  }
  // Play stops the old sequence too, but Finish does not: a last step left during its clip would
  // otherwise wake later and reveal its control after the end.
  StopSequence(stepRoutine_);
  currentStep += 1;
  // With three steps, leaving step 2 makes currentStep 3, which is not below 3, so the tutorial
  // finishes.
  if (currentStep < static_cast<int32_t>(steps.size())) {
    Play(currentStep);
  } else {
    Finish();
  }
}

void TutorialManager::HideAllStepButtons() {
  Show(continueButton, false);
  Show(nextNPCButton, false);
  Show(backpackButton, false);
  Show(inspectionBackButton, false);
  Show(scannerButton, false);
}

void TutorialManager::Play(int index) {
  StopSequence(stepRoutine_);
  // Reset before the sequence starts, so that the phase the sequence sets comes last.
  phase_ = Phase::Presenting;
  revealedButton_ = nullptr;
  stepRoutine_ = StartSequence(PlayStep(index));
}

engine::Sequence TutorialManager::PlayStep(int index) {
  const TutorialStep& step = steps[static_cast<size_t>(index)];
  if (tutorialLabel) tutorialLabel->SetText(step.text);
  Show(tutorialPopup, true);
  if (playAudio && step.audioClip) {
    if (tutAudio) {
      tutAudio->Stop();
      tutAudio->clip = step.audioClip;
      tutAudio->Play();
      // The step's control waits for the whole clip; a step without voice reveals it straight
      // after its text.
      co_await engine::WaitForSeconds(step.audioClip->length());
    } else if (!warnedNoAudioSource_) {
      warnedNoAudioSource_ = true;
      engine::Log::Warning("[TutorialManager] '{}' has no audio source; steps are shown without their voice",
                           gameObject().name());
    }
  }
  // Looked up again by index, because a reference taken before the wait would dangle if steps had
  // been reallocated meanwhile.
  HandleStepAction(steps[static_cast<size_t>(index)].actionAfterStep);
}

void TutorialManager::HandleStepAction(TutorialActionType action) {
  HideAllStepButtons();
  switch (action) {
    case TutorialActionType::None:
      // Both button handlers refuse this phase, so AdvanceStep is the way on.
      phase_ = Phase::WaitingForCaller;
      return;
    case TutorialActionType::ShowContinueButton:
      RevealContinueButton();
      return;
    case TutorialActionType::ShowNextNPCButton:
      Show(tutorialPopup, false);
      RevealGameButton(nextNPCButton, "nextNPCButton");
      return;
    case TutorialActionType::ShowBackpackButton:
      Show(tutorialPopup, false);
      RevealGameButton(backpackButton, "backpackButton");
      return;
    case TutorialActionType::ShowInspectionButton:
      Show(InspectionCam, true);
      Show(tutorialPopup, false);
      RevealGameButton(inspectionBackButton, "inspectionBackButton");
      return;
    case TutorialActionType::ShowScannerButton:
      Show(InspectionCam, false);
      Show(tutorialPopup, false);
      RevealGameButton(scannerButton, "scannerButton");
      return;
  }
  // Reached only by a number outside the enum, since each named case returns.
  engine::Log::Warning("[TutorialManager] Step {} has unknown action {}; showing the continue button", currentStep,
                       static_cast<int32_t>(action));
  Show(tutorialPopup, true);
  RevealContinueButton();
}

// A step whose control the scene lacks would leave the player stuck: it gets the continue button.
void TutorialManager::RevealGameButton(engine::GameObject* button, const char* which) {
  if (!button) {
    engine::Log::Error("[TutorialManager] Step {} reveals {}, which is not set; showing the continue button",
                       currentStep, which);
    Show(tutorialPopup, true);
    RevealContinueButton();
    return;
  }
  button->SetActive(true);
  revealedButton_ = button;
  phase_ = Phase::WaitingForButton;
}

void TutorialManager::RevealContinueButton() {
  if (!continueButton) engine::Log::Error("[TutorialManager] '{}' has no continue button", gameObject().name());
  Show(continueButton, true);
  phase_ = Phase::WaitingForContinue;
}

// Saved at once, so a process killed after the last step does not play the tutorial again.
void TutorialManager::Finish() {
  phase_ = Phase::Finished;
  engine::Log::Info("Tutorial Finished.");
  engine::Settings::SetInt(kDoneKey, 1);
  engine::Settings::Save();
}

}  // namespace game
