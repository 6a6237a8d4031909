#pragma once
// A virtual camera that orbits a target: the horizontal axis turns it around the target (its heading,
// degrees clockwise seen from above, so a drag to the right turns the view right) and the vertical one
// raises it (degrees above the target's level), at `radius` metres, always looking at the target. Each axis reads the
// engine input axis it names, or, with no name, the value code feeds into `inputAxisValue`. Without a target it turns
// in place.

#include <string>

#include "engine/camera/VirtualCamera.h"

namespace engine {

class Transform;

struct AxisState {
  float value = 0.0f;  // degrees
  float minValue = -180.0f;
  float maxValue = 180.0f;
  bool wrap = true;         // past one end comes back at the other (a full turn); otherwise clamped
  float maxSpeed = 300.0f;  // degrees per second at an input of 1
  bool invertInput = false;
  // The engine input axis read each frame ("Mouse X"); empty: `inputAxisValue` is left to code.
  std::string inputAxisName;
  float inputAxisValue = 0.0f;

  // Reads the named axis (when there is one) and moves the value by one frame.
  void Update(float deltaTime);
};

class FreeLookCamera : public VirtualCamera {
 public:
  FreeLookCamera();

  Transform* follow = nullptr;  // the orbited target (scene content; outlives the camera)
  float radius = 5.0f;          // metres
  AxisState xAxis;              // heading about the target, clockwise from above
  AxisState yAxis;              // height angle above the target's level

  void OnEnable() override;
  void StepRig(float deltaTime) override;
  // Places the camera from the axes' values without reading input.
  void Place();
};

}  // namespace engine
