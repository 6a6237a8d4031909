/*
 * Registers a light with the current engine's render system on enable and unregisters it on
 * disable.
 */
#include "engine/render/Light.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void Light::OnEnable() { Engine::Current().GetOrAddSystem<RenderSystem>().Register(*this); }
void Light::OnDisable() { Engine::Current().GetOrAddSystem<RenderSystem>().Unregister(*this); }

}  // namespace engine
