#pragma once
// The registered shader programs compiled on first use, by the property id of their name. A name the
// registry does not know, a program that does not build, or one of the wrong kind falls back: a mesh
// draws with the surface program, a screen pass is skipped (each logged once). Every registration
// drops what was compiled, so a replaced program is built again from its new sources.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/render/gl/GlMaterialProgram.h"

namespace engine {
class Material;
}

namespace engine::gl {

class GlProgramCache {
 public:
  // The program a mesh with `material` draws with; nullptr only when not even the surface program builds.
  GlMaterialProgram* ForMesh(const Material& material);
  // The screen program of `material`, or nullptr.
  GlMaterialProgram* ForScreen(const Material& material);
  // One of the engine's own programs (ShaderPrograms::k...).
  GlMaterialProgram* Engine(std::string_view name);

 private:
  GlMaterialProgram* Compiled(int nameId);
  GlMaterialProgram* OfKind(int nameId, ShaderProgramDesc::Kind kind);
  void DropIfStale();

  std::vector<std::unique_ptr<GlMaterialProgram>> compiled_;  // by resolved name id
  std::vector<GlMaterialProgram*> byName_;                    // by asked name id, once resolved
  std::vector<uint8_t> resolved_;
  int surfaceId_ = -1;
  std::vector<uint8_t> kindWarned_;
  uint64_t generation_ = 0;
};

}  // namespace engine::gl
