#include "engine/camera/FreeLookCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"

namespace engine {

void AxisState::Update(float deltaTime) {
  if (!inputAxisName.empty()) inputAxisValue = Input::GetAxis(inputAxisName);
  const float input = invertInput ? -inputAxisValue : inputAxisValue;
  value += input * maxSpeed * deltaTime;
  const float span = maxValue - minValue;
  if (wrap && span > 0.0f) {
    value = minValue + std::fmod(std::fmod(value - minValue, span) + span, span);
  } else {
    value = std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
  }
}

FreeLookCamera::FreeLookCamera() {
  xAxis.inputAxisName = "Mouse X";
  yAxis = {20.0f, -10.0f, 70.0f, false, 120.0f, true, "Mouse Y", 0.0f};
}

void FreeLookCamera::OnEnable() {
  VirtualCamera::OnEnable();
  // Made now rather than on the first read, which comes while the engine walks its systems.
  Input::System();
}

void FreeLookCamera::StepRig(float deltaTime) {
  xAxis.Update(deltaTime);
  yAxis.Update(deltaTime);
  Place();
}

void FreeLookCamera::Place() {
  // Raising the camera by the height angle means looking down at the target by as much; a positive yaw
  // of the engine turns to the left, the heading to the right.
  const Quaternion orbit = QuaternionFromEuler({-yAxis.value, -xAxis.value, 0.0f});
  if (follow == nullptr) {
    transform().SetRotation(orbit);
    return;
  }
  const Vector3 forward = orbit * kForward;
  transform().SetPositionAndRotation(follow->position() - forward * radius, orbit);
}

}  // namespace engine
