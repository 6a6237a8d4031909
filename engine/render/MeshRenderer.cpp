/*
 * Looks up the object's MeshFilter on every call; the static empty pointer backs the returned
 * reference when there is none.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"

namespace engine {

const MeshPtr& MeshRenderer::sharedMesh() const {
  static const MeshPtr kNone;
  const MeshFilter* filter = gameObject().GetComponent<MeshFilter>();
  return filter ? filter->sharedMesh() : kNone;
}

}  // namespace engine
