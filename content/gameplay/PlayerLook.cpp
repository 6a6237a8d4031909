/*
 * Adds touch look to the camera root and the hands-layer toggle to the main camera. Each is
 * independent: if its place is missing, its pointer stays null, which callers must allow for.
 */
#include "content/gameplay/PlayerLook.h"

#include "content/world/CheckpointWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/weapons/CameraLayerToggle.h"
#include "game/weapons/FPSLookTouch.h"

namespace content {

PlayerLook AddPlayerLook(const CheckpointWorld& places) {
  PlayerLook look;
  if (places.cameraRoot) look.look = &places.cameraRoot->gameObject().AddComponent<game::FPSLookTouch>();
  if (places.mainCamera) {
    look.hands = &places.mainCamera->gameObject().AddComponent<game::CameraLayerToggle>();
    look.hands->mainCamera = places.mainCamera;
  }
  return look;
}

}  // namespace content
