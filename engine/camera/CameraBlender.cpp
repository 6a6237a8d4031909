/*
 * Keeps the view being followed and the pose the blend left from, and each frame writes either the
 * live view's state or a mix of the two to the camera.
 */
#include "engine/camera/CameraBlender.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine {

void CameraBlender::Drive(Camera& camera, VirtualCamera* live, float deltaTime) {
  if (live == nullptr) {
    live_.Reset();
    hadLive_ = false;
    return;
  }
  if (live != live_.get()) {
    // From wherever the main camera is, so a change in the middle of a blend carries on smoothly.
    from_ = CurrentCameraState(camera);
    // The blend length is fixed here, so later edits to the default leave a running blend alone.
    blendDuration_ = hadLive_ ? defaultBlendTime : 0.0f;
    blendElapsed_ = 0.0f;
    live_ = live;
    hadLive_ = true;
  } else if (isBlending()) {
    blendElapsed_ += deltaTime;
  }
  const CameraState target = live->state();
  // The division is reached only while blending, which requires a duration above zero.
  ApplyCameraState(camera, isBlending() ? BlendCameraStates(from_, target, blendElapsed_ / blendDuration_) : target);
}

void ApplyCameraState(Camera& camera, const CameraState& state) {
  camera.transform().SetPositionAndRotation(state.position, state.rotation);
  camera.fieldOfView = state.fieldOfView;
}

CameraState CurrentCameraState(const Camera& camera) {
  return {camera.transform().position(), camera.transform().rotation(), camera.fieldOfView};
}

}  // namespace engine
