/*
 * Finds the renderer once at start, then each frame moves the texture by speed times frame time; a
 * frame without a renderer or material leaves the offset where it was.
 */
#include "game/frontend/TextureScroll.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"

namespace game {

void TextureScroll::Start() {
  rend = gameObject().GetComponent<engine::Renderer>();
  if (!rend) engine::Log::Error("TextureScroll on '{}' has no renderer", gameObject().name());
}

void TextureScroll::Update() {
  if (!rend) return;
  engine::Material* material = rend->material();
  if (!material) return;
  // At 0.1 units per second, a frame of 0.02 s adds 0.002.
  currentOffset += scrollSpeed * engine::Time::deltaTime();
  material->SetMainTextureOffset(currentOffset);
}

}  // namespace game
