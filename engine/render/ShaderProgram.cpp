/*
 * Keeps the process-wide registry of shader programs, indexed by the property id of their name.
 * The registry is built on first use with the built-in programs, and Register adds more or
 * replaces them. Resolve always yields a program to draw with, falling back to the surface
 * program.
 */
#include "engine/render/ShaderProgram.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/render/ShaderProperty.h"
#include "engine/render/ShaderSources.h"

namespace engine {

// A property the program does not declare gives a zero vector.
Vector4 ShaderProgramDesc::DefaultOf(int propertyId) const {
  for (const ShaderValueDecl& value : values) {
    if (PropertyToID(value.name) == propertyId) return value.defaultValue;
  }
  return Vector4(0.0f);
}

namespace ShaderPrograms {
namespace {

// Programs by the property id of their name; the process keeps one registry, like the property ids.
struct Registry {
  // Ids without a program hold null. The pointers keep each description at a fixed address while
  // the vector grows.
  std::vector<std::unique_ptr<ShaderProgramDesc>> byId;
  std::vector<bool> warned;
  uint64_t generation = 0;
  int surfaceId = PropertyToID(kSurface);

  Registry() {
    Put(ShaderSources::SurfaceProgram());
    Put(ShaderSources::PostEffectProgram());
    Put(ShaderSources::OutlineProgram());
    Put(ShaderSources::ShadowCasterProgram());
  }

  void Put(ShaderProgramDesc desc) {
    const auto id = static_cast<size_t>(PropertyToID(desc.name));
    if (id >= byId.size()) byId.resize(id + 1);
    // Registering a name again destroys the old description, so a reference from Resolve lasts
    // only until then; the raised generation lets holders notice the change.
    byId[id] = std::make_unique<ShaderProgramDesc>(std::move(desc));
    ++generation;
  }

  const ShaderProgramDesc* Find(int id) const {
    if (id < 0 || static_cast<size_t>(id) >= byId.size()) return nullptr;
    return byId[static_cast<size_t>(id)].get();
  }
};

Registry& Programs() {
  static Registry registry;
  return registry;
}

}  // namespace

void Register(ShaderProgramDesc desc) {
  if (desc.name.empty() || desc.fragment.empty()) {
    Log::Warning("The shader program '{}' has no name or no fragment source; it is not registered", desc.name);
    return;
  }
  Programs().Put(std::move(desc));
}

bool IsRegistered(std::string_view name) { return Programs().Find(PropertyToID(name)) != nullptr; }

const ShaderProgramDesc& Resolve(int nameId) {
  Registry& registry = Programs();
  if (const ShaderProgramDesc* found = registry.Find(nameId)) return *found;
  // Warns once per unknown id, as materials may resolve it every frame; a negative id falls back
  // silently.
  if (nameId >= 0) {
    const auto index = static_cast<size_t>(nameId);
    if (index >= registry.warned.size()) registry.warned.resize(index + 1, false);
    if (!registry.warned[index]) {
      registry.warned[index] = true;
      Log::Warning("No shader program is called '{}'; its materials draw with the surface program",
                   PropertyName(nameId));
    }
  }
  // Relies on the constructor having registered the surface program.
  return *registry.Find(registry.surfaceId);
}

uint64_t Generation() { return Programs().generation; }

}  // namespace ShaderPrograms

}  // namespace engine
