/*
 * Adds the pass to the current engine's render system when enabled and removes it when disabled.
 */
#include "engine/render/ScreenPass.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void ScreenPass::OnEnable() { Engine::Current().GetOrAddSystem<RenderSystem>().Register(*this); }
void ScreenPass::OnDisable() { Engine::Current().GetOrAddSystem<RenderSystem>().Unregister(*this); }

}  // namespace engine
