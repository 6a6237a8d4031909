/*
 * Looks up the GPU copy of an asset by its address and rebuilds it when the stored owner or
 * version no longer matches. Mesh uploads pack the separate vertex streams into one interleaved
 * array in the shared staging vector, then describe that layout to a vertex array object. Entries
 * hold weak pointers, so the cache never keeps an asset alive. Lookups, Sweep and the destructor
 * all make GL calls and need the context current.
 */
#include "engine/render/gl/GlResources.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/gl/GlProgram.h"

namespace engine::gl {
namespace {

// Interleaved vertex: position 3, normal 3, uv 2, colour 4, bone indices 4 (as ints), bone weights 4.
constexpr int kFloatsPerVertex = 20;

}  // namespace

GlResources::~GlResources() {
  for (auto& [mesh, entry] : meshes_) Free(entry);
  for (auto& [texture, entry] : textures_) glDeleteTextures(1, &entry.texture);
}

// Clearing the handles afterwards leaves zeros, which GL ignores on delete, so freeing an entry
// that never reached the GPU, or freeing one twice, does nothing.
void GlResources::Free(MeshEntry& entry) {
  glDeleteVertexArrays(1, &entry.gpu.vertexArray);
  glDeleteBuffers(1, &entry.gpu.vertexBuffer);
  glDeleteBuffers(1, &entry.gpu.indexBuffer);
  entry.gpu = {};
}

// The returned pointer refers into the map's node, so it survives later insertions but not the
// Sweep that erases the entry.
const GpuMesh* GlResources::Mesh(const MeshPtr& mesh) {
  if (mesh == nullptr) return nullptr;
  MeshEntry& entry = meshes_[mesh.get()];
  // An expired owner at this address means a new mesh took the old one's memory.
  if (entry.owner.expired() || entry.version != mesh->version()) {
    entry.owner = mesh;
    // Recorded before the upload, so a mesh that is turned down is not tried or logged again until
    // its version moves.
    entry.version = mesh->version();
    Upload(*mesh, entry);
  }
  return entry.drawable ? &entry.gpu : nullptr;
}

void GlResources::Upload(const engine::Mesh& mesh, MeshEntry& entry) {
  // Cleared first so that either early return leaves the entry undrawable, even if an older
  // version was uploaded; those old buffers stay allocated for reuse.
  entry.drawable = false;
  if (mesh.triangles().empty()) return;
  if (!mesh.IsValid()) {
    Log::Warning("Mesh '{}' has streams or indices that do not fit its {} vertices; it is not drawn", mesh.name(),
                 mesh.vertexCount());
    return;
  }
  const size_t n = mesh.vertexCount();
  const bool hasNormals = !mesh.normals().empty(), hasUV = !mesh.uv().empty();
  const bool hasColors = !mesh.colors().empty(), hasWeights = !mesh.boneWeights().empty();
  staging_.resize(n * kFloatsPerVertex);
  int boneSlots = 0;
  for (size_t i = 0; i < n; ++i) {
    // Vertex 2 starts at float 40, so its uv sits at 46 and 47.
    float* v = &staging_[i * kFloatsPerVertex];
    const Vector3& p = mesh.vertices()[i];
    const Vector3 normal = hasNormals ? mesh.normals()[i] : kUp;
    const Vector2 uv = hasUV ? mesh.uv()[i] : Vector2(0.0f);
    const Color color = hasColors ? mesh.colors()[i] : Color::White();
    v[0] = p.x, v[1] = p.y, v[2] = p.z;
    v[3] = normal.x, v[4] = normal.y, v[5] = normal.z;
    v[6] = uv.x, v[7] = uv.y;
    v[8] = color.r, v[9] = color.g, v[10] = color.b, v[11] = color.a;
    const BoneWeight weight = hasWeights ? mesh.boneWeights()[i] : BoneWeight{};
    for (int k = 0; k < 4; ++k) {
      const int bone = weight.boneIndex[static_cast<size_t>(k)];
      // Bone indices travel as raw ints in the float stream; an index past the list weighs nothing.
      const bool usable = bone >= 0 && bone < static_cast<int>(SkinnedMeshRenderer::kMaxBones);
      const int32_t index = usable ? bone : 0;
      if (usable) boneSlots = std::max(boneSlots, bone + 1);
      // Copying the bits keeps the integer intact for attribute 4; storing index 1 as a float
      // would put 1065353216 in those four bytes.
      std::memcpy(&v[12 + k], &index, sizeof index);
      v[16 + k] = usable ? weight.weight[static_cast<size_t>(k)] : 0.0f;
    }
  }
  GpuMesh& gpu = entry.gpu;
  // A repeat upload keeps the same GL names and only replaces the buffers' contents.
  if (gpu.vertexArray == 0) {
    glGenVertexArrays(1, &gpu.vertexArray);
    glGenBuffers(1, &gpu.vertexBuffer);
    glGenBuffers(1, &gpu.indexBuffer);
  }
  // The vertex array must be bound before the index buffer, because it records that binding along
  // with the attribute pointers.
  glBindVertexArray(gpu.vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(staging_.size() * sizeof(float)), staging_.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.triangles().size() * sizeof(uint32_t)),
               mesh.triangles().data(), GL_STATIC_DRAW);
  FloatAttribute(0, 3, kFloatsPerVertex, 0);
  FloatAttribute(1, 3, kFloatsPerVertex, 3);
  FloatAttribute(2, 2, kFloatsPerVertex, 6);
  FloatAttribute(3, 4, kFloatsPerVertex, 8);
  IntAttribute(4, 4, kFloatsPerVertex, 12);
  FloatAttribute(5, 4, kFloatsPerVertex, 16);
  // Unbinding keeps later index buffer binds from changing this mesh's vertex array.
  glBindVertexArray(0);
  gpu.indexCount = static_cast<GLsizei>(mesh.triangles().size());
  gpu.skinnable = hasWeights;
  gpu.boneSlots = boneSlots;
  entry.drawable = true;
}

GLuint GlResources::Texture(const TexturePtr& texture) {
  if (texture == nullptr) return 0;
  TextureEntry& entry = textures_[texture.get()];
  if (entry.owner.expired() || entry.version != texture->version()) {
    entry.owner = texture;
    entry.version = texture->version();
    Upload(*texture, entry);
  }
  return entry.texture;
}

// Leaves the texture bound on the active unit, replacing whatever 2D texture was bound there.
void GlResources::Upload(const Texture2D& texture, TextureEntry& entry) {
  if (entry.texture == 0) glGenTextures(1, &entry.texture);
  glBindTexture(GL_TEXTURE_2D, entry.texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
               texture.pixels().data());
  const GLint filter = texture.filter() == Texture2D::Filter::Point ? GL_NEAREST : GL_LINEAR;
  // Only level 0 is uploaded, and GL's default minifying filter expects mipmaps, so without this
  // the texture would be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

void GlResources::Sweep() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.owner.expired()) {
      Free(it->second);
      // Erasing invalidates the iterator, so the loop continues from the one erase returns.
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.owner.expired()) {
      glDeleteTextures(1, &it->second.texture);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine::gl
