#pragma once
// The step tutorial: shows authored steps one at a time in a popup, speaks each, then shows either
// its continue button or the one game control the player is meant to press next. The tutorial moves
// on only through the control its current step revealed; after the last step it is stored as done.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "game/frontend/TutorialStep.h"

namespace engine {
class AudioSource;
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

class TutorialManager : public engine::Component {
 public:
  static constexpr const char* kDoneKey = "TutorialDone";

  engine::GameObject* tutorialPopup = nullptr;
  engine::ui::Text* tutorialLabel = nullptr;
  // The step buttons: the tutorial shows and hides them.
  engine::GameObject* continueButton = nullptr;
  engine::GameObject* nextNPCButton = nullptr;
  engine::GameObject* backpackButton = nullptr;
  engine::GameObject* inspectionBackButton = nullptr;
  engine::GameObject* scannerButton = nullptr;
  engine::GameObject* InspectionCam = nullptr;  // the inspection view's camera object
  std::vector<TutorialStep> steps;
  engine::AudioSource* tutAudio = nullptr;
  bool playAudio = true;
  int32_t currentStep = 0;

  void Start() override;

  void StartTutorial();
  // Bound to the continue button; does nothing unless the current step showed it.
  void OnContinueButton();
  // Bound to each game control the tutorial reveals, in addition to the control's own action, with
  // that control's object. Only the control the current step revealed moves the tutorial on.
  void StepAdvanceFromCustomButton(const engine::GameObject& pressed);
  // Moves to the next step whatever is shown: the way on from a step whose action is None.
  void AdvanceStep();
  void HideAllStepButtons();

  bool isFinished() const { return phase_ == Phase::Finished; }

 private:
  enum class Phase { Idle, Presenting, WaitingForCaller, WaitingForContinue, WaitingForButton, Finished };

  void Play(int index);
  engine::Sequence PlayStep(int index);
  void HandleStepAction(TutorialActionType action);
  void RevealGameButton(engine::GameObject* button, const char* which);
  void RevealContinueButton();
  void Finish();

  Phase phase_ = Phase::Idle;
  const engine::GameObject* revealedButton_ = nullptr;
  engine::SequenceHandle stepRoutine_;
  bool warnedNoAudioSource_ = false;
};

}  // namespace game
