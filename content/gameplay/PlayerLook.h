#pragma once
// The player's view at the booth: dragging (a finger, or the mouse on the desktop) looks around within
// the booth's limits, and the hands layer can be shown or hidden.

namespace game {
class CameraLayerToggle;
class FPSLookTouch;
}  // namespace game

namespace content {

struct CheckpointWorld;

struct PlayerLook {
  game::FPSLookTouch* look = nullptr;
  game::CameraLayerToggle* hands = nullptr;
};

PlayerLook AddPlayerLook(const CheckpointWorld& places);

}  // namespace content
