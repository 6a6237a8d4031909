#pragma once
// The rig's blending unit on the main camera: when the live virtual camera changes, the main camera
// moves from where it is to the new view over `defaultBlendTime` seconds of game time (0 cuts). The
// first view switched on while none was on is cut to, as is any view when the main camera has no
// blender. With no view on, the main camera is left where it is.

#include "engine/camera/CameraState.h"
#include "engine/core/Component.h"
#include "engine/core/Handles.h"

namespace engine {

class Camera;
class VirtualCamera;

class CameraBlender : public Component {
 public:
  float defaultBlendTime = 2.0f;  // seconds; 0 or less cuts

  VirtualCamera* activeVirtualCamera() const { return live_.get(); }
  bool isBlending() const { return blendDuration_ > 0.0f && blendElapsed_ < blendDuration_; }

  // One frame of the main camera: follows `live` (may be nullptr), blending on a change.
  void Drive(Camera& camera, VirtualCamera* live, float deltaTime);

 private:
  Ref<VirtualCamera> live_;
  bool hadLive_ = false;
  CameraState from_;
  float blendElapsed_ = 0.0f;
  float blendDuration_ = 0.0f;
};

// Puts a state on a camera: its object's world pose and its field of view.
void ApplyCameraState(Camera& camera, const CameraState& state);
// What a camera shows now.
CameraState CurrentCameraState(const Camera& camera);

}  // namespace engine
