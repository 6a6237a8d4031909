#pragma once
// The noise stage of a virtual camera: a smooth procedural shake of its position and rotation, the
// same for the same seed. `amplitudeGain` scales it (0 is still, 2 shakes twice as far: a gun raises
// it for the length of a shot) and `frequencyGain` speeds it up.

#include <cstdint>

#include "engine/camera/CameraState.h"
#include "engine/core/Component.h"

namespace engine {

class CameraNoise : public Component {
 public:
  float amplitudeGain = 1.0f;
  float frequencyGain = 1.0f;
  uint32_t seed = 0;
  // The profile at gain 1: the largest offsets along the camera's own axes.
  Vector3 positionAmplitude{0.02f, 0.02f, 0.0f};  // metres
  Vector3 rotationAmplitude{0.6f, 0.6f, 0.3f};    // degrees about x (pitch), y (yaw), z (roll)
  float frequency = 4.0f;                         // noise cycles per second at frequency gain 1

  // Moves the noise on by one frame of game time (the rig calls it).
  void Advance(float deltaTime);
  // The offsets now, in the camera's own axes (position in metres, rotation in degrees).
  Vector3 positionOffset() const;
  Vector3 rotationOffset() const;
  // Adds the shake to a pose.
  void ApplyTo(CameraState& state) const;

 private:
  float Channel(int channel) const;

  double time_ = 0.0;  // in noise cycles
};

}  // namespace engine
