#pragma once
// Draws the mesh of the MeshFilter on its object with the object's transform.

#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
 public:
  MeshRenderer() : Renderer(Kind::Mesh) {}
  explicit MeshRenderer(MaterialPtr material) : Renderer(Kind::Mesh) { SetSharedMaterial(std::move(material)); }

  // The filter's mesh; empty when the object has no filter or the filter no mesh.
  const MeshPtr& sharedMesh() const;
};

}  // namespace engine
