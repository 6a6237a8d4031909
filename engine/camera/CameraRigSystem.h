#pragma once
// The camera rig in the frame: after late update it moves the track carriers, lets the virtual
// cameras place themselves and shake, picks the live view and drives the main camera to it (through
// the main camera's CameraBlender when it has one, cutting otherwise). Works headless: only the main
// camera's transform and field of view are written.

#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {

class TrackCarrier;
class VirtualCamera;

class CameraRigSystem final : public EngineSystem {
 public:
  CameraRigSystem();

  void OnAnimate(float deltaTime) override;

  // The view the main camera shows or blends to: the highest priority among those switched on, the
  // most recently switched on among equals; nullptr when none is on.
  VirtualCamera* liveCamera() const;

  // Switching on puts a view last in the order of switching on.
  void Register(VirtualCamera& camera);
  void Unregister(VirtualCamera& camera);
  void Register(TrackCarrier& carrier);
  void Unregister(TrackCarrier& carrier);

 private:
  std::vector<VirtualCamera*> cameras_;  // in the order switched on
  std::vector<TrackCarrier*> carriers_;
};

}  // namespace engine
