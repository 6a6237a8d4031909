#pragma once
// The base of everything that draws a mesh: the material, and the registration with the render system
// while the renderer is enabled on an active object.
//
// `sharedMaterial` is the material as content assigned it, possibly shared by many renderers.
// `material()` is this renderer's own copy, made from the shared one on first use; after that the
// renderer draws with the copy, so changing it changes nothing else.
//
// An outline highlight, switched on and off per renderer, draws a rim of `color`, `width` pixels wide,
// around the renderer's silhouette, over the scene.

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

  struct Outline {
    bool on = false;
    Color color{1.0f, 0.8f, 0.2f, 1.0f};
    float width = 3.0f;  // pixels
  };
  void SetOutline(bool on, const Color& color, float width);
  void SetOutline(bool on) { outline_.on = on; }
  const Outline& outline() const { return outline_; }

  // Opaque renderers drawn with the standard surface program throw the sun's shadow while this is on.
  bool castShadows = true;

 private:
  Kind kind_;
  MaterialPtr material_;
  bool ownsMaterial_ = false;
  Outline outline_;
};

}  // namespace engine
