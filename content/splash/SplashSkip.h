#pragma once
// Lets the player skip the splash: a click or tap, Enter or Escape cuts its waits short. While a
// full-screen advertisement is up, and in the frame after it closes, those presses are the
// advertisement's (its close control), not a skip.

#include "engine/core/Component.h"

namespace game {
class Splash;
}

namespace content {

class SplashSkip : public engine::Component {
 public:
  game::Splash* splash = nullptr;

  void Update() override;

 private:
  bool adWasUp_ = false;
};

}  // namespace content
