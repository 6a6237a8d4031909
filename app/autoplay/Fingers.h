#pragma once
// The autoplay player's fingers: touches put down and lifted at screen points (pixels from the
// bottom-left), fed to the input the frame reads, so they reach the interface as a person's do.

#include <memory>

#include "engine/core/Math.h"

namespace app::autoplay {

class Fingers {
 public:
  virtual ~Fingers() = default;
  virtual void Down(int fingerId, const engine::Vector2& position) = 0;
  virtual void Up(int fingerId, const engine::Vector2& position) = 0;
  // A finger that is down slides to `position`.
  virtual void Move(int fingerId, const engine::Vector2& position) = 0;
};

// Through the scripted input backend (headless runs and tests).
std::unique_ptr<Fingers> ScriptedFingers();
// Through the window's event queue, as finger events the window passes to its input (a window run).
std::unique_ptr<Fingers> WindowFingers();

}  // namespace app::autoplay
