/*
 * Reports a view's pose, lens and shake to the rig, which holds the view from enable to disable.
 */
#include "engine/camera/VirtualCamera.h"

#include "engine/camera/CameraNoise.h"
#include "engine/camera/CameraRigSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

CameraNoise* VirtualCamera::noise() const { return gameObject().GetComponent<CameraNoise>(); }

CameraState VirtualCamera::state() const {
  CameraState state{transform().position(), transform().rotation(), lens.fieldOfView};
  // The shake goes into the returned copy and not the transform, so offsets do not build up from
  // frame to frame.
  if (const CameraNoise* shake = noise(); shake != nullptr && shake->isActiveAndEnabled()) shake->ApplyTo(state);
  return state;
}

bool VirtualCamera::isLive() const {
  const CameraRigSystem* rig = Engine::Current().GetSystem<CameraRigSystem>();
  return rig != nullptr && rig->liveCamera() == this;
}

// An override has to call this, or the rig neither steps nor picks the view.
void VirtualCamera::OnEnable() { Engine::Current().GetOrAddSystem<CameraRigSystem>().Register(*this); }

void VirtualCamera::OnDisable() {
  if (auto* rig = Engine::Current().GetSystem<CameraRigSystem>()) rig->Unregister(*this);
}

}  // namespace engine
