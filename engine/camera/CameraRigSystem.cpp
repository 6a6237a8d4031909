/*
 * Runs the camera rig once a frame over two lists of raw pointers that components join and leave
 * as they are switched on and off. Carriers move first, then views place themselves and their
 * noise clocks advance, and only then is the live view chosen and its state written to the main
 * camera. That order lets a view read the pose its carrier gave it in the same frame.
 */
#include "engine/camera/CameraRigSystem.h"

#include <algorithm>

#include "engine/camera/CameraBlender.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/TrackCarrier.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

namespace engine {

CameraRigSystem::CameraRigSystem() {
  cameras_.reserve(16);
  carriers_.reserve(4);
}

void CameraRigSystem::OnAnimate(float deltaTime) {
  // By index: a step may switch views or carriers on and off.
  for (size_t i = 0; i < carriers_.size(); ++i) carriers_[i]->StepRig(deltaTime);
  for (size_t i = 0; i < cameras_.size(); ++i) {
    VirtualCamera* camera = cameras_[i];
    camera->StepRig(deltaTime);
    if (CameraNoise* noise = camera->noise(); noise != nullptr && noise->isActiveAndEnabled()) {
      noise->Advance(deltaTime);
    }
  }

  // Asked for, not added: adding a system now would change the list the engine is walking.
  const RenderSystem* render = Engine::Current().GetSystem<RenderSystem>();
  Camera* main = render != nullptr ? render->mainCamera() : nullptr;
  if (main == nullptr) return;
  VirtualCamera* live = liveCamera();
  // The blender is driven even with no live view, so that it forgets the old one and cuts to the
  // next.
  if (auto* blender = main->gameObject().GetComponent<CameraBlender>(); blender != nullptr && blender->enabled()) {
    blender->Drive(*main, live, deltaTime);
  } else if (live != nullptr) {
    ApplyCameraState(*main, live->state());
  }
}

VirtualCamera* CameraRigSystem::liveCamera() const {
  VirtualCamera* best = nullptr;
  // Walking from the newest with a strict comparison lets the newest win ties: priorities 10, 20,
  // 20 pick the last.
  for (auto it = cameras_.rbegin(); it != cameras_.rend(); ++it) {
    if (best == nullptr || (*it)->priority > best->priority) best = *it;
  }
  return best;
}

void CameraRigSystem::Register(VirtualCamera& camera) {
  // Erasing first prevents duplicates and moves a view registered again to the newest place.
  Unregister(camera);
  cameras_.push_back(&camera);
}

void CameraRigSystem::Unregister(VirtualCamera& camera) { std::erase(cameras_, &camera); }

void CameraRigSystem::Register(TrackCarrier& carrier) {
  Unregister(carrier);
  carriers_.push_back(&carrier);
}

void CameraRigSystem::Unregister(TrackCarrier& carrier) { std::erase(carriers_, &carrier); }

}  // namespace engine
