/*
 * Advances a distance along a track and places its object there, registering with the rig while
 * switched on.
 */
#include "engine/camera/TrackCarrier.h"

#include "engine/camera/CameraRigSystem.h"
#include "engine/camera/CameraTrack.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace engine {

void TrackCarrier::StepRig(float deltaTime) {
  if (track == nullptr) return;
  // Storing the clamped value stops an open track's overshoot from piling up; on a loop of 10,
  // 10.5 becomes 0.5.
  position = track->ClampDistance(position + speed * deltaTime);
  const Vector3 at = track->EvaluatePosition(position);
  if (!faceAlongTrack) {
    transform().SetPosition(at);
    return;
  }
  // The tangent points towards growing distance, so running backwards flips it.
  const Vector3 along = track->EvaluateTangent(position) * (speed < 0.0f ? -1.0f : 1.0f);
  transform().SetPositionAndRotation(at, LookRotation(along));
}

void TrackCarrier::OnEnable() { Engine::Current().GetOrAddSystem<CameraRigSystem>().Register(*this); }

void TrackCarrier::OnDisable() {
  if (auto* rig = Engine::Current().GetSystem<CameraRigSystem>()) rig->Unregister(*this);
}

}  // namespace engine
