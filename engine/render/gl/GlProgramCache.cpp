/*
 * Maps shader name ids to compiled programs, building each on first request. A request passes
 * DropIfStale, then Compiled, which answers from the per-name table or resolves and builds; OfKind
 * adds the check that meshes and screen passes get a program made for them. The cache owns the
 * programs, so a returned pointer is good only until a new registration makes a later request
 * clear them.
 */
#include "engine/render/gl/GlProgramCache.h"

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/ShaderProperty.h"

namespace engine::gl {

// kindWarned_ is kept, so a name is not warned about again after a registration.
void GlProgramCache::DropIfStale() {
  if (generation_ == ShaderPrograms::Generation()) return;
  generation_ = ShaderPrograms::Generation();
  compiled_.clear();
  byName_.clear();
  resolved_.clear();
}

// A negative id stands for the surface program.
GlMaterialProgram* GlProgramCache::Compiled(int nameId) {
  if (nameId < 0) {
    if (surfaceId_ < 0) surfaceId_ = PropertyToID(ShaderPrograms::kSurface);
    nameId = surfaceId_;
  }
  const auto asked = static_cast<size_t>(nameId);
  // resolved_ marks a finished look-up, which lets a null in byName_ mean a build that failed and
  // is not tried again.
  if (asked < resolved_.size() && resolved_[asked] != 0) return byName_[asked];

  const ShaderProgramDesc& desc = ShaderPrograms::Resolve(nameId);
  // Stored under the resolved name, so several asked names that resolve to one description share
  // one program.
  const auto index = static_cast<size_t>(PropertyToID(desc.name));
  if (index >= compiled_.size()) compiled_.resize(index + 1);
  if (compiled_[index] == nullptr) compiled_[index] = std::make_unique<GlMaterialProgram>(desc);
  GlMaterialProgram* program = compiled_[index]->ready() ? compiled_[index].get() : nullptr;
  if (asked >= resolved_.size()) {
    resolved_.resize(asked + 1, 0);
    byName_.resize(asked + 1, nullptr);
  }
  resolved_[asked] = 1;
  byName_[asked] = program;
  return program;
}

GlMaterialProgram* GlProgramCache::OfKind(int nameId, ShaderProgramDesc::Kind kind) {
  DropIfStale();
  GlMaterialProgram* program = Compiled(nameId);
  if (program == nullptr || program->kind() == kind) return program;
  const auto index = static_cast<size_t>(nameId);
  if (index >= kindWarned_.size()) kindWarned_.resize(index + 1, 0);
  if (kindWarned_[index] == 0) {
    kindWarned_[index] = 1;
    Log::Warning("The shader program '{}' draws {}, not {}", PropertyName(nameId),
                 program->kind() == ShaderProgramDesc::Kind::Screen ? "screen passes" : "meshes",
                 kind == ShaderProgramDesc::Kind::Screen ? "screen passes" : "meshes");
  }
  return nullptr;
}

GlMaterialProgram* GlProgramCache::ForMesh(const Material& material) {
  if (GlMaterialProgram* program = OfKind(material.shaderId(), ShaderProgramDesc::Kind::Surface)) return program;
  // OfKind has just dropped stale programs, so Compiled can be called directly.
  return Compiled(-1);
}

GlMaterialProgram* GlProgramCache::ForScreen(const Material& material) {
  if (material.shaderId() < 0) return nullptr;
  return OfKind(material.shaderId(), ShaderProgramDesc::Kind::Screen);
}

GlMaterialProgram* GlProgramCache::Engine(std::string_view name) {
  DropIfStale();
  return Compiled(PropertyToID(name));
}

}  // namespace engine::gl
