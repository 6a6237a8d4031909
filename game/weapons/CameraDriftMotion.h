#pragma once
// Slowly turns a virtual camera (or its pivot) after a delay while narrowing its field of view down to
// a floor: the slow push-in of an establishing shot.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class VirtualCamera;
}

namespace game {

class CameraDriftMotion : public engine::Component {
 public:
  engine::VirtualCamera* vcam = nullptr;           // the one on this object unless set
  engine::Vector3 rotationAxis{0.0f, 1.0f, 0.0f};  // world space
  float rotationSpeed = 10.0f;                     // degrees per second
  float fovDecreaseSpeed = 5.0f;                   // degrees per second
  float minFOV = 30.0f;                            // degrees
  float startDelay = 2.0f;                         // seconds
  float delayTimer = 0.0f;                         // seconds left before the motion begins

  void Start() override;
  void Update() override;
};

}  // namespace game
