#pragma once
// Quads streamed each frame and drawn as indexed triangles (two a quad): the vertex array, its vertex
// buffer and the index buffer, grown (doubling) when a frame brings more quads than ever before.

#include <epoxy/gl.h>

#include <cstddef>
#include <vector>

namespace engine::gl {

class GlQuadBuffer {
 public:
  // Vertices of `floatsPerVertex` floats; `describe` enables their attributes (FloatAttribute) while the
  // buffers are bound.
  GlQuadBuffer(int floatsPerVertex, void (*describe)(), size_t initialQuads);
  ~GlQuadBuffer();
  GlQuadBuffer(const GlQuadBuffer&) = delete;
  GlQuadBuffer& operator=(const GlQuadBuffer&) = delete;

  // Room for `quads`; `vertices` gets room for their floats too.
  void EnsureCapacity(size_t quads, std::vector<float>& vertices);
  // Uploads `vertices` (four a quad) and leaves the vertex array bound for drawing.
  void Upload(const std::vector<float>& vertices) const;

 private:
  int floatsPerVertex_;
  GLuint vertexArray_ = 0;
  GLuint vertexBuffer_ = 0;
  GLuint indexBuffer_ = 0;
  size_t capacityQuads_ = 0;
};

}  // namespace engine::gl
