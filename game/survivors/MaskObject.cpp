/*
 * Prepares the masked materials once in Start, then moves its own object each frame to where a ray
 * from the main camera through the pointer hits a collider.
 */
#include "game/survivors/MaskObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace game {

void MaskObject::Start() {
  // An entry without a usable material is skipped with a warning; the rest are still set up.
  for (engine::GameObject* masked : ObjMasked) {
    auto* renderer = masked ? masked->GetComponent<engine::SkinnedMeshRenderer>() : nullptr;
    engine::Material* material = renderer ? renderer->material() : nullptr;
    if (!material) {
      engine::Log::Warning("MaskObject on '{}': a masked object has no skinned mesh with a material",
                           gameObject().name());
      continue;
    }
    material->SetShader(ScannerShaders::MaskedDecalProgram());
    material->SetRenderQueue(kMaskedQueue);
  }
}

void MaskObject::Update() {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  const engine::CameraRay ray = camera->ScreenPointToRay(engine::Input::mousePosition());
  engine::RaycastHit hit;
  // When the ray hits nothing, the object stays at its last position.
  if (engine::Physics::Raycast(ray.origin, ray.direction, hit, engine::Physics::kInfinity, engine::kAllLayers)) {
    transform().SetPosition(hit.point);
  }
}

}  // namespace game
