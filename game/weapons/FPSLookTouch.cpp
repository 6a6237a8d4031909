/*
 * Keeps the view as two angles, yaw and pitch, that touch 0 and the right stick both add to, so
 * the two inputs sum within a frame. Each change is clamped on the spot, and Update then rewrites
 * the local rotation whether or not there was input. Start must run before the first Update, as it
 * takes the angles over from the pose set in the scene.
 */
#include "game/weapons/FPSLookTouch.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"

namespace game {

void FPSLookTouch::Start() {
  const engine::Vector3 start = transform().localEulerAngles();
  // A pitch read as 350 becomes -10, which the default limits accept; left at 350, the first drag
  // would clamp it to 60.
  pitch = initialPitch = NormalizeAngle(start.x);
  yaw = initialYaw = NormalizeAngle(start.y);
}

void FPSLookTouch::Update() {
  if (engine::Input::touchCount() > 0) {
    const engine::Touch touch = engine::Input::GetTouch(0);
    switch (touch.phase) {
      case engine::TouchPhase::Began:
        isTouching = true;
        break;
      case engine::TouchPhase::Moved:
        // Only a drag seen from its touch-down turns the view.
        if (isTouching) {
          const float pitchSign = invertY ? -1.0f : 1.0f;
          // Subtracted because a positive yaw turns left: at the default speeds, 50 pixels to the
          // right take 5 degrees off.
          yaw = std::clamp(yaw - touch.deltaPosition.x * lookSpeedX * sensitivity, minYaw, maxYaw);
          pitch = std::clamp(pitch + touch.deltaPosition.y * lookSpeedY * sensitivity * pitchSign, minPitch, maxPitch);
        }
        break;
      case engine::TouchPhase::Ended:
      case engine::TouchPhase::Canceled:
        isTouching = false;
        break;
      case engine::TouchPhase::Stationary:
        break;
    }
  }
  const engine::Vector2 stick = engine::Input::gamepad().right;
  if (stick != engine::Vector2{0.0f}) FollowStick(stick, engine::Time::deltaTime());
  ApplyRotation();
}

void FPSLookTouch::FollowStick(const engine::Vector2& stick, float seconds) {
  // Pushed right looks right, pushed up looks up, as a drag does, at the player's sensitivity.
  const float speed = stickSpeed * sensitivity * seconds;
  const float pitchSign = invertY ? -1.0f : 1.0f;
  yaw = std::clamp(yaw - stick.x * speed, minYaw, maxYaw);
  pitch = std::clamp(pitch + stick.y * speed * pitchSign, minPitch, maxPitch);
}

void FPSLookTouch::ApplyRotation() { transform().SetLocalEulerAngles({pitch, yaw, 0.0f}); }

void FPSLookTouch::ResetLook() {
  yaw = initialYaw;
  pitch = initialPitch;
  ApplyRotation();
}

float FPSLookTouch::NormalizeAngle(float angle) {
  // The fmod of an infinity is NaN, which would pass both loops and reach the rotation.
  if (!std::isfinite(angle)) return 0.0f;
  // For example, 725 leaves 5, and 350 stays 350 until the loop below makes it -10.
  angle = std::fmod(angle, 360.0f);  // a huge angle would take forever to unwind by whole turns
  while (angle > 180.0f) angle -= 360.0f;
  while (angle < -180.0f) angle += 360.0f;
  return angle;
}

}  // namespace game
