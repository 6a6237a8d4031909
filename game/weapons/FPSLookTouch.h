#pragma once
// Turns the first-person camera root by dragging a finger (or the mouse, which is touch 0 on the
// desktop) or pushing a gamepad's right stick, within fixed yaw and pitch limits, and snaps back to the pose it started
// with. The rotation is rewritten from `yaw` and `pitch` every frame: code that turns the root sets the angles.
//
// Angles are the engine's: a positive pitch looks up and a positive yaw turns left, so a drag up
// looks up and a drag to the right looks right.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class FPSLookTouch : public engine::Component {
 public:
  float lookSpeedX = 0.1f;   // degrees of yaw per pixel of horizontal drag
  float lookSpeedY = 0.1f;   // degrees of pitch per pixel of vertical drag
  float stickSpeed = 90.0f;  // degrees per second with the right stick pushed all the way
  float sensitivity = 1.0f;  // the player's look sensitivity, multiplying both speeds
  bool invertY = false;      // the player's choice: a drag up looks down
  float minPitch = -60.0f;
  float maxPitch = 60.0f;
  float minYaw = -90.0f;
  float maxYaw = 90.0f;
  float yaw = 0.0f;  // degrees, current local rotation
  float pitch = 0.0f;
  float initialYaw = 0.0f;  // the start pose ResetLook restores (not clamped)
  float initialPitch = 0.0f;
  bool isTouching = false;  // a drag that began with a touch-down is in progress

  void DescribeTuning(engine::TuningFields& fields) override;
  void Start() override;
  void Update() override;

  // Local rotation = Euler angles (pitch, yaw, 0).
  void ApplyRotation();
  // Turns by the right stick for `seconds` of game time (the look holds still while the game is paused).
  void FollowStick(const engine::Vector2& stick, float seconds);
  void ResetLook();
  // Into [-180, 180]; an angle that is not finite reads as 0.
  static float NormalizeAngle(float angle);
};

}  // namespace game
