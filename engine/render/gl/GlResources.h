#pragma once
// GPU copies of meshes and textures, made the first time one is drawn and made again when the asset
// changes (its version moves). Copies whose asset is gone are freed by Sweep.

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace engine::gl {

struct GpuMesh {
  GLuint vertexArray = 0;
  GLuint vertexBuffer = 0;
  GLuint indexBuffer = 0;
  GLsizei indexCount = 0;
  bool skinnable = false;  // has bone weights
  int boneSlots = 0;       // highest bone index the weights name, plus one
};

class GlResources {
 public:
  GlResources() = default;
  ~GlResources();
  GlResources(const GlResources&) = delete;
  GlResources& operator=(const GlResources&) = delete;

  // nullptr for a mesh that cannot be drawn (no triangles, or invalid streams: logged once).
  const GpuMesh* Mesh(const MeshPtr& mesh);
  GLuint Texture(const TexturePtr& texture);
  // Frees copies of assets that no longer exist; cheap, called every few seconds.
  void Sweep();

 private:
  struct MeshEntry {
    std::weak_ptr<const engine::Mesh> owner;
    uint64_t version = 0;
    GpuMesh gpu;
    bool drawable = false;
  };
  struct TextureEntry {
    std::weak_ptr<const Texture2D> owner;
    uint64_t version = 0;
    GLuint texture = 0;
  };

  void Upload(const engine::Mesh& mesh, MeshEntry& entry);
  void Upload(const Texture2D& texture, TextureEntry& entry);
  static void Free(MeshEntry& entry);

  std::unordered_map<const engine::Mesh*, MeshEntry> meshes_;
  std::unordered_map<const Texture2D*, TextureEntry> textures_;
  std::vector<float> staging_;
};

}  // namespace engine::gl
