#pragma once
// One authored step of the step tutorial: what the popup says, its spoken version, and what happens
// once it has been presented.

#include <cstdint>
#include <string>

#include "engine/audio/AudioClip.h"

namespace game {

enum class TutorialActionType : int32_t {
  None = 0,                  // the popup stays up; only a caller of AdvanceStep moves on
  ShowContinueButton = 1,    // the popup stays up with its continue button
  ShowNextNPCButton = 2,     // the popup closes and the next-survivor control is shown
  ShowBackpackButton = 3,    // the popup closes and the backpack control is shown
  ShowInspectionButton = 4,  // the inspection camera comes on, the popup closes, its back control is shown
  ShowScannerButton = 5,     // the inspection camera goes off, the popup closes, the scanner control is shown
};

struct TutorialStep {
  std::string text;
  engine::AudioClipPtr audioClip;  // may be absent
  TutorialActionType actionAfterStep = TutorialActionType::ShowContinueButton;
};

}  // namespace game
