#pragma once
// Jitters a camera about its start position for a moment. A shake always ends with the camera back
// where it started, also when the shake is cut short by switching the component off.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Transform;
}

namespace game {

class SimpleCameraShake : public engine::Component {
 public:
  engine::Transform* cameraTransform = nullptr;  // the main camera's unless set
  float shakeDuration = 0.1f;                    // seconds
  float shakeMagnitude = 0.05f;                  // metres
  engine::Vector3 initialLocalPos{0.0f};         // the camera's local position at start

  void Start() override;
  void OnDisable() override;

  // Starts a shake, cancelling one in progress.
  void Shake();

 private:
  engine::Sequence ShakeSequence();

  bool shaking_ = false;
};

}  // namespace game
