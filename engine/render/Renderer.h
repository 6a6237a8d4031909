#pragma once
// The base of everything that draws a mesh: the material, and the registration with the render system
// while the renderer is enabled on an active object.
//
// `sharedMaterial` is the material as content assigned it, possibly shared by many renderers.
// `material()` is this renderer's own copy, made from the shared one on first use; after that the
// renderer draws with the copy, so changing it changes nothing else.

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

class Renderer : public Component {
 public:
  enum class Kind { Mesh, SkinnedMesh };

  explicit Renderer(Kind kind) : kind_(kind) {}

  void OnEnable() override;
  void OnDisable() override;

  Kind kind() const { return kind_; }

  const MaterialPtr& sharedMaterial() const { return material_; }
  void SetSharedMaterial(MaterialPtr material);
  // This renderer's own copy, made on first call (nullptr while there is no material at all).
  Material* material();
  // Makes `material` this renderer's own: later material() calls return it without copying.
  void SetMaterial(MaterialPtr material);
  bool hasOwnMaterial() const { return ownsMaterial_; }

 private:
  Kind kind_;
  MaterialPtr material_;
  bool ownsMaterial_ = false;
};

}  // namespace engine
