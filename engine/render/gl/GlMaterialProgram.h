#pragma once
// One registered shader program compiled for GL, with its uniform locations looked up once: the
// engine's standard uniforms (a program that does not use one gets location -1, which GL ignores)
// and its shader values, the uniforms named with a leading underscore.

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/render/ShaderProgram.h"

namespace engine {
class GlobalShaderValues;
class Material;
}  // namespace engine

namespace engine::gl {

class GlResources;

// What is the same for every draw seen through one camera (or for one screen pass).
struct GlViewState {
  Matrix4 viewProjection{1.0f};
  Color ambient = Color::Black();
  int lightCount = 0;
  const Vector4* lightPositions = nullptr;
  const Vector4* lightColors = nullptr;
  int width = 1;
  int height = 1;
  float time = 0.0f;
  Vector3 cameraPosition{0.0f};
  Vector4 fog{0.0f};  // rgb colour, a density per metre
  // The sun's shadow: which chosen light casts it (-1: none), its map and how it is filtered.
  int shadowLight = -1;
  Matrix4 shadowMatrix{1.0f};
  int shadowTaps = 1;
  Vector4 shadowParams{0.0f};  // texel in map units, normal offset (m), shadow distance (m)
  uint64_t stamp = 0;          // a new one for every camera and pass
};

class GlMaterialProgram {
 public:
  explicit GlMaterialProgram(const ShaderProgramDesc& desc);
  ~GlMaterialProgram();
  GlMaterialProgram(const GlMaterialProgram&) = delete;
  GlMaterialProgram& operator=(const GlMaterialProgram&) = delete;

  bool ready() const { return program_ != 0; }
  ShaderProgramDesc::Kind kind() const { return kind_; }
  // Samples the frame drawn so far.
  bool readsScene() const { return u_.scene >= 0; }

  // Binds the program, setting the view's values when this view has not set them yet.
  void Use(const GlViewState& view);
  // The material's colour, texture, keywords and shader values (falling back to the global values,
  // then to the declared defaults).
  void SetMaterial(const Material& material, GlResources& resources, const GlobalShaderValues& globals);
  // Only the view's lights in `mask` (bit i: light i) light the next draws; the shadow stays with its
  // light.
  void SetLights(uint32_t mask, const GlViewState& view);
  void SetRigid(const Matrix4& model);
  void SetSkinned();
  void SetClipOffset(const Vector2& offset);
  void SetFlatColor(const Color& color);

  static constexpr GLint kSceneTextureUnit = 1;
  static constexpr GLint kShadowTextureUnit = 2;

 private:
  struct ShaderValue {
    GLint location;
    GLenum type;
    int id;
    Vector4 fallback;
  };
  void FindShaderValues(const ShaderProgramDesc& desc);

  GLuint program_ = 0;
  ShaderProgramDesc::Kind kind_;
  uint64_t viewStamp_ = 0;
  uint32_t lightMask_ = 0;  // the view's lights now set, as a mask
  struct {
    GLint model, normalMatrix, viewProjection, skinned, texTransform, clipOffset;
    GLint color, emission, unlit, useTexture, mainTex;
    GLint ambient, lightCount, lightPosition, lightColor, screenSize, time, scene;
    GLint cameraPosition, fog, shadowMap, shadowMatrix, shadowLight, shadowTaps, shadowParams;
  } u_{};
  std::vector<ShaderValue> values_;
};

}  // namespace engine::gl
