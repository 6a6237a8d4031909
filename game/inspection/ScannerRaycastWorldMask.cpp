/*
 * Casts the aim against the clothing each frame and publishes the hit point with scanRadius, or a
 * radius of 0 when nothing is hit.
 */
#include "game/inspection/ScannerRaycastWorldMask.h"

#include "engine/render/Shader.h"
#include "engine/render/ShaderProperty.h"
#include "game/inspection/AimRay.h"

namespace game {

namespace {

int RadiusId() {
  static const int id = engine::PropertyToID("_ScanRadiusWorld");
  return id;
}

}  // namespace

void ScannerRaycastWorldMask::Update() {
  static const int worldPos = engine::PropertyToID("_ScanWorldPos");
  engine::RaycastHit hit;
  if (CastAim(rayOrigin, maxDistance, clothesLayer, hit)) {
    engine::Shader::SetGlobalVector(worldPos, {hit.point.x, hit.point.y, hit.point.z, 0.0f});
    engine::Shader::SetGlobalFloat(RadiusId(), scanRadius);
  } else {
    engine::Shader::SetGlobalFloat(RadiusId(), 0.0f);
  }
}

// The radius is a global value and would keep the hole open after Update stops running.
void ScannerRaycastWorldMask::OnDisable() { engine::Shader::SetGlobalFloat(RadiusId(), 0.0f); }

}  // namespace game
