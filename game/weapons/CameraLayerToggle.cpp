/*
 * Start turns the layer name into a one-bit mask that ShowHands sets and HideHands clears in the
 * camera's culling mask; until Start has run the mask is 0 and neither call changes anything.
 */
#include "game/weapons/CameraLayerToggle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"

namespace game {

void CameraLayerToggle::Start() {
  if (mainCamera == nullptr) mainCamera = engine::Camera::main();
  // The layer number is taken modulo 32 as a shift count, so "no layer" (-1) lands on bit 31.
  const int layer = engine::Layers::NameToLayer(handsLayerName);
  // Layer 8, for example, gives 256. The shift is unsigned because bit 31 is the sign bit of the
  // stored int32_t.
  handsLayerMask = static_cast<int32_t>(1u << (static_cast<unsigned>(layer) & 31u));
}

void CameraLayerToggle::ShowHands() {
  if (mainCamera == nullptr) {
    engine::Log::Error("CameraLayerToggle on '{}' has no camera", gameObject().name());
    return;
  }
  mainCamera->cullingMask |= static_cast<engine::LayerMaskBits>(handsLayerMask);
}

void CameraLayerToggle::HideHands() {
  if (mainCamera == nullptr) {
    engine::Log::Error("CameraLayerToggle on '{}' has no camera", gameObject().name());
    return;
  }
  mainCamera->cullingMask &= ~static_cast<engine::LayerMaskBits>(handsLayerMask);
}

}  // namespace game
