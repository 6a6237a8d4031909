#pragma once
// A platform area (input, physics, navigation, animation, audio, drawing) plugged into the frame.
// Each hook runs at its fixed point of the frame; see docs/ARCHITECTURE.md.

namespace engine {

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  // Start of the frame, before any component runs: input is read here.
  virtual void OnFrameBegin() {}
  // After the components' fixed updates of one 0.02 s step: physics steps and reports triggers.
  virtual void OnFixedStep(float fixedDeltaTime) { (void)fixedDeltaTime; }
  // After the components' updates and before sequences resume: navigation agents move.
  virtual void OnAfterUpdate(float deltaTime) { (void)deltaTime; }
  // After late update: animation poses and clip events, audio timing.
  virtual void OnAnimate(float deltaTime) { (void)deltaTime; }
  // Drawing, last before the frame's destroys.
  virtual void OnDraw() {}
  // After the frame's destroys and any scene load.
  virtual void OnFrameEnd() {}
};

}  // namespace engine
