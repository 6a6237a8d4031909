#include "engine/render/LightChoice.h"

#include "engine/core/GameObject.h"
#include "engine/render/Light.h"

namespace engine {
namespace {

// Smaller is more relevant: directional lights before any point light, then by squared distance.
float Relevance(const Light& light, const Vector3& eye) {
  if (light.type == Light::Type::Directional) return -1.0f;
  const Vector3 offset = light.transform().position() - eye;
  return glm::dot(offset, offset);
}

}  // namespace

size_t ChooseLights(const std::vector<Light*>& lights, const Vector3& eye, std::span<const Light*> chosen) {
  size_t count = 0;
  for (const Light* light : lights) {
    const float relevance = Relevance(*light, eye);
    // The first place whose light is less relevant: earlier lights keep their place among equals.
    size_t at = count;
    while (at > 0 && Relevance(*chosen[at - 1], eye) > relevance) --at;
    if (at == chosen.size()) continue;
    if (count < chosen.size()) ++count;
    for (size_t i = count - 1; i > at; --i) chosen[i] = chosen[i - 1];
    chosen[at] = light;
  }
  return count;
}

}  // namespace engine
