#pragma once
// Carries its object (a virtual camera, or the parent of one) along a camera track at a steady speed:
// the moving camera of an intro flight. It ends at an open track's last point and goes round a loop.

#include "engine/core/Component.h"

namespace engine {

class CameraTrack;

class TrackCarrier : public Component {
 public:
  CameraTrack* track = nullptr;  // scene content
  float speed = 0.0f;            // track units (metres) per second of game time; negative runs backwards
  float position = 0.0f;         // distance along the track
  bool faceAlongTrack = true;    // turn the object to look the way it travels

  // Moves one frame on and places the object (the rig calls it in the late phase, before the views
  // are read).
  void StepRig(float deltaTime);

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
