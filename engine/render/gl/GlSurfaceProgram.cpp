/*
 * Feeds the surface shader at three rates: BeginCamera once per camera, SetMaterial per material,
 * and SetRigid or SetSkinned per object. BeginCamera must come first, because it makes the program
 * current and the other setters write to whichever program that is. Values stay in the program
 * until overwritten, so each setter also writes the "off" state of its switches. The two light
 * vectors are scratch space reused from camera to camera.
 */
#include "engine/render/gl/GlSurfaceProgram.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShaderProperty.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlResources.h"
#include "engine/render/gl/GlShaderSources.h"

namespace engine::gl {

// The light arrays get their full size and the property ids are resolved even when the build
// fails; only the uniform look-ups need a program.
GlSurfaceProgram::GlSurfaceProgram() {
  program_ = BuildProgram("surface", kSurfaceVertex, kSurfaceFragment);
  lightPositions_.resize(kMaxLights);
  lightColors_.resize(kMaxLights);
  id_.emissionColor = PropertyToID(ShaderNames::kEmissionColor);
  id_.emissionKeyword = PropertyToID(ShaderNames::kEmissionKeyword);
  id_.seeThroughKeyword = PropertyToID(ShaderNames::kScanSeeThroughKeyword);
  id_.unlitKeyword = PropertyToID(ShaderNames::kUnlitKeyword);
  id_.scanCenter = PropertyToID(ShaderNames::kScanCenter);
  id_.scanRadius = PropertyToID(ShaderNames::kScanRadius);
  id_.scanWorldPos = PropertyToID(ShaderNames::kScanWorldPos);
  id_.scanRadiusWorld = PropertyToID(ShaderNames::kScanRadiusWorld);
  if (program_ == 0) return;

  auto at = [this](const char* name) { return glGetUniformLocation(program_, name); };
  // Filled by position, so this list must keep the order of the members of u_ in the header.
  // Swapping two entries still compiles and sends values to the wrong uniforms.
  u_ = {at("u_Model"),          at("u_NormalMatrix"), at("u_ViewProjection"), at("u_Skinned"),    at("u_TexTransform"),
        at("u_Color"),          at("u_Emission"),     at("u_Unlit"),          at("u_UseTexture"), at("u_MainTex"),
        at("u_Ambient"),        at("u_LightCount"),   at("u_LightPosition"),  at("u_LightColor"), at("u_ScreenSize"),
        at("u_ScanCenter"),     at("u_ScanRadius"),   at("u_Masked"),         at("u_SeeThrough"), at("u_ScanWorldPos"),
        at("u_ScanRadiusWorld")};
  const GLuint bones = glGetUniformBlockIndex(program_, "Bones");
  // Ties the shader's bone block to the fixed binding point; the block may be absent, for instance
  // when the linker dropped it as unused.
  if (bones != GL_INVALID_INDEX) glUniformBlockBinding(program_, bones, kBoneBlockBinding);
  glUseProgram(program_);
  // The sampler reads texture unit 0, the unit SetMaterial binds to. It is set once here because a
  // program keeps its uniform values.
  glUniform1i(u_.mainTex, 0);
  glUseProgram(0);
}

GlSurfaceProgram::~GlSurfaceProgram() { glDeleteProgram(program_); }

void GlSurfaceProgram::BeginCamera(const RenderSystem& render, const Matrix4& viewProjection, int width, int height) {
  glUseProgram(program_);
  glUniformMatrix4fv(u_.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniform3f(u_.ambient, render.ambientLight.r, render.ambientLight.g, render.ambientLight.b);

  int count = 0;
  for (const Light* light : render.lights()) {
    // Lights beyond kMaxLights are dropped in list order, not by distance or brightness.
    if (count == kMaxLights) break;
    const Color c = light->color;
    if (light->type == Light::Type::Directional) {
      // The light shines along its forward; the shader wants the way back towards it.
      lightPositions_[static_cast<size_t>(count)] = Vector4(-light->transform().forward(), 0.0f);
    } else {
      // The w component tells the two kinds apart: 1 for a position, 0 for a direction.
      lightPositions_[static_cast<size_t>(count)] = Vector4(light->transform().position(), 1.0f);
    }
    // Intensity is folded into the colour and w carries the range: colour (0.5, 0.25, 1) at
    // intensity 2 and range 10 becomes (1, 0.5, 2, 10).
    lightColors_[static_cast<size_t>(count)] =
        Vector4(c.r * light->intensity, c.g * light->intensity, c.b * light->intensity, light->range);
    ++count;
  }
  glUniform1i(u_.lightCount, count);
  // With no lights the count is 0 and nothing is uploaded; taking element 0 is still valid because
  // the arrays keep their full size.
  glUniform4fv(u_.lightPosition, count, glm::value_ptr(lightPositions_[0]));
  glUniform4fv(u_.lightColor, count, glm::value_ptr(lightColors_[0]));

  const GlobalShaderValues& globals = render.globals();
  const Vector4 centre = globals.Get(id_.scanCenter);
  const Vector4 worldPos = globals.Get(id_.scanWorldPos);
  glUniform2f(u_.screenSize, static_cast<float>(width), static_cast<float>(height));
  glUniform2f(u_.scanCenter, centre.x, centre.y);
  glUniform1f(u_.scanRadius, globals.GetFloat(id_.scanRadius));
  glUniform3f(u_.scanWorldPos, worldPos.x, worldPos.y, worldPos.z);
  glUniform1f(u_.scanRadiusWorld, globals.GetFloat(id_.scanRadiusWorld));
}

void GlSurfaceProgram::SetMaterial(const Material& material, GlResources& resources) {
  const Color c = material.color();
  glUniform4f(u_.color, c.r, c.g, c.b, c.a);
  // An emission colour stored in the material counts only while its keyword is on; otherwise black
  // is sent, which also clears the previous material's glow.
  const Color e =
      material.IsKeywordEnabled(id_.emissionKeyword) ? material.GetColor(id_.emissionColor) : Color::Black();
  glUniform3f(u_.emission, e.r, e.g, e.b);
  glUniform1i(u_.unlit, material.IsKeywordEnabled(id_.unlitKeyword) ? 1 : 0);
  glUniform1i(u_.masked, material.renderQueue() == Material::kScannerMaskedQueue ? 1 : 0);
  glUniform1i(u_.seeThrough, material.IsKeywordEnabled(id_.seeThroughKeyword) ? 1 : 0);
  const GLuint texture = resources.Texture(material.mainTexture());
  // Without a texture the old one stays bound to the unit, and this flag tells the shader not to
  // use it.
  glUniform1i(u_.useTexture, texture != 0 ? 1 : 0);
  if (texture != 0) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
  }
  const Vector2 scale = material.mainTextureScale(), offset = material.mainTextureOffset();
  glUniform4f(u_.texTransform, scale.x, scale.y, offset.x, offset.y);
}

void GlSurfaceProgram::SetRigid(const Matrix4& model) {
  // The inverse transpose keeps normals perpendicular to the surface under uneven scale: a scale
  // of (2, 1, 1) multiplies a normal's x by 0.5.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
  glUniform1i(u_.skinned, 0);
  glUniformMatrix4fv(u_.model, 1, GL_FALSE, glm::value_ptr(model));
  glUniformMatrix3fv(u_.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
}

// Leaves the model and normal matrices of the last rigid object in place; the flag holds until the
// next SetRigid.
void GlSurfaceProgram::SetSkinned() { glUniform1i(u_.skinned, 1); }

}  // namespace engine::gl
