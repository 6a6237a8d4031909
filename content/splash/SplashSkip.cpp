/*
 * Polls input each frame and passes a skip press on to the splash, unless a full-screen
 * advertisement owns that press.
 */
#include "content/splash/SplashSkip.h"

#include "engine/ads/AdService.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "game/frontend/Splash.h"

namespace content {
namespace {

// Without an ad service the answer is no, so skipping still works.
bool FullScreenAdUp() {
  const auto* ads = engine::Engine::Current().GetSystem<engine::ads::AdService>();
  return ads != nullptr && ads->fullScreenShowing().has_value();
}

bool SkipPressed() {
  namespace Input = engine::Input;
  using engine::KeyCode;
  if (Input::GetMouseButtonDown(0) || Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Escape)) {
    return true;
  }
  for (int i = 0; i < Input::touchCount(); ++i) {
    if (Input::GetTouch(i).phase == engine::TouchPhase::Began) return true;
  }
  return false;
}

}  // namespace

void SplashSkip::Update() {
  const bool adUp = FullScreenAdUp();
  // Last frame's state, read before it is overwritten: an ad up in frame 1 and gone in frame 2
  // still blocks frame 2, and frame 3 can skip.
  const bool adJustClosed = adWasUp_;
  adWasUp_ = adUp;
  if (adUp || adJustClosed || splash == nullptr) return;
  if (SkipPressed()) splash->SkipWaits();
}

}  // namespace content
