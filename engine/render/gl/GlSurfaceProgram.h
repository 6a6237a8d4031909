#pragma once
// The surface program with its uniform locations (looked up once) and the ids of the material and
// global values it reads.

#include <epoxy/gl.h>

#include <vector>

#include "engine/core/Math.h"

namespace engine {
class GlobalShaderValues;
class Light;
class Material;
class RenderSystem;
}  // namespace engine

namespace engine::gl {

class GlResources;

class GlSurfaceProgram {
 public:
  GlSurfaceProgram();
  ~GlSurfaceProgram();
  GlSurfaceProgram(const GlSurfaceProgram&) = delete;
  GlSurfaceProgram& operator=(const GlSurfaceProgram&) = delete;

  bool ready() const { return program_ != 0; }

  // Binds the program and sets what is the same for every object seen by one camera.
  void BeginCamera(const RenderSystem& render, const Matrix4& viewProjection, int width, int height);
  void SetMaterial(const Material& material, GlResources& resources);
  void SetRigid(const Matrix4& model);
  void SetSkinned();

 private:
  GLuint program_ = 0;
  struct {
    GLint model, normalMatrix, viewProjection, skinned, texTransform;
    GLint color, emission, unlit, useTexture, mainTex;
    GLint ambient, lightCount, lightPosition, lightColor;
    GLint screenSize, scanCenter, scanRadius, masked, seeThrough, scanWorldPos, scanRadiusWorld;
  } u_{};
  struct {
    int emissionColor, emissionKeyword, seeThroughKeyword, unlitKeyword;
    int scanCenter, scanRadius, scanWorldPos, scanRadiusWorld;
  } id_{};
  std::vector<Vector4> lightPositions_;
  std::vector<Vector4> lightColors_;
};

}  // namespace engine::gl
