/*
 * Registers renderers while enabled and tracks whose material they draw with: ownsMaterial_ tells
 * a private material from one that may be shared.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void Renderer::OnEnable() { Engine::Current().GetOrAddSystem<RenderSystem>().Register(*this); }
void Renderer::OnDisable() { Engine::Current().GetOrAddSystem<RenderSystem>().Unregister(*this); }

void Renderer::SetSharedMaterial(MaterialPtr material) {
  material_ = std::move(material);
  ownsMaterial_ = false;
}

Material* Renderer::material() {
  if (material_ == nullptr) return nullptr;
  // Copies once per shared material; SetSharedMaterial clears the flag, so the next call copies
  // again.
  if (!ownsMaterial_) {
    auto copy = std::make_shared<Material>(*material_);
    copy->SetName(material_->name() + " (Instance)");
    material_ = std::move(copy);
    ownsMaterial_ = true;
  }
  return material_.get();
}

void Renderer::SetOutline(bool on, const Color& color, float width) { outline_ = {on, color, std::max(width, 0.0f)}; }

void Renderer::SetMaterial(MaterialPtr material) {
  material_ = std::move(material);
  // An empty pointer does not count as owned.
  ownsMaterial_ = material_ != nullptr;
}

}  // namespace engine
