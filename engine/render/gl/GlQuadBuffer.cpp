/*
 * Keeps a vertex array, a stream of quad vertices and a matching index buffer at one common
 * capacity. The indices follow a fixed pattern, so they are rewritten only on growth, while Upload
 * replaces vertices for each batch. EnsureCapacity must run before Upload, because growing
 * discards the buffer's contents.
 */
#include "engine/render/gl/GlQuadBuffer.h"

#include <algorithm>
#include <cstdint>

namespace engine::gl {

GlQuadBuffer::GlQuadBuffer(int floatsPerVertex, void (*describe)(), size_t initialQuads)
    : floatsPerVertex_(floatsPerVertex) {
  glGenVertexArrays(1, &vertexArray_);
  glGenBuffers(1, &vertexBuffer_);
  glGenBuffers(1, &indexBuffer_);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  describe();
  // The index buffer binding is part of the vertex array's state, so it is made while that array
  // is bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glBindVertexArray(0);
  std::vector<float> unused;
  EnsureCapacity(initialQuads, unused);
}

GlQuadBuffer::~GlQuadBuffer() {
  glDeleteVertexArrays(1, &vertexArray_);
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteBuffers(1, &indexBuffer_);
}

void GlQuadBuffer::EnsureCapacity(size_t quads, std::vector<float>& vertices) {
  if (quads > capacityQuads_) {
    // From 1024, a need for 1500 gives 2048, and a need for 5000 gives 5000.
    capacityQuads_ = std::max(quads, capacityQuads_ * 2);
    std::vector<uint32_t> indices;
    indices.reserve(capacityQuads_ * 6);
    for (uint32_t q = 0; q < capacityQuads_; ++q) {
      // Quad 1 starts at vertex 4 and gives 4, 5, 6 and 4, 6, 7: two triangles sharing a diagonal.
      const uint32_t v = q * 4;
      indices.insert(indices.end(), {v, v + 1, v + 2, v, v + 2, v + 3});
    }
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(capacityQuads_ * 4 * static_cast<size_t>(floatsPerVertex_) * sizeof(float)),
                 nullptr, GL_STREAM_DRAW);
    glBindVertexArray(0);
  }
  // Reserved even without growth, since the caller may pass a vector that has no room yet.
  vertices.reserve(capacityQuads_ * 4 * static_cast<size_t>(floatsPerVertex_));
}

// The data must fit the capacity already allocated; glBufferSubData does not enlarge a buffer.
void GlQuadBuffer::Upload(const std::vector<float>& vertices) const {
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data());
}

}  // namespace engine::gl
