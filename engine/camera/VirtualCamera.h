#pragma once
// A view the main camera takes while the view is switched on. Its own object's transform is the pose
// and its lens the field of view; a noise stage on the same object shakes it. Among the views that are
// on, the highest priority wins and, among equals, the one switched on most recently; switching it off
// hands the main camera back to the next most recent one still on (see CameraBlender for the blend).

#include "engine/camera/CameraState.h"
#include "engine/core/Component.h"

namespace engine {

class CameraNoise;

struct Lens {
  float fieldOfView = 60.0f;  // vertical, degrees
};

class VirtualCamera : public Component {
 public:
  Lens lens;
  int priority = 10;  // higher wins; equal priorities go to the most recently switched on

  // The noise stage on this object, or nullptr.
  CameraNoise* noise() const;
  // The pose and lens this view asks for now, shake included.
  CameraState state() const;
  // True while it is the view the main camera blends to or shows.
  bool isLive() const;

  // Called by the rig once a frame, in the late phase, before the views are read. Views that place
  // themselves (an orbit camera) do it here.
  virtual void StepRig(float deltaTime) { (void)deltaTime; }

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
