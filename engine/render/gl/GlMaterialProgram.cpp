/*
 * Compiles one shader program and feeds it uniforms at three rates: per view, per material and per
 * draw. Use must come first, since the other setters write to whichever program GL has current. It
 * skips a view whose stamp the program already holds, because uniform values stay with their
 * program. SetMaterial, SetLights and SetRigid or SetSkinned then narrow that state down to one
 * draw. lightMask_ links Use and SetLights, so lights are uploaded again when the set reaching an
 * object changes.
 */
#include "engine/render/gl/GlMaterialProgram.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/GlobalShaderValues.h"
#include "engine/render/Material.h"
#include "engine/render/ShaderProperty.h"
#include "engine/render/ShaderSources.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlResources.h"
#include "engine/render/gl/GlShaderSources.h"

namespace engine::gl {
namespace {

struct KeywordIds {
  int emissionColor = PropertyToID(ShaderNames::kEmissionColor);
  int emissionKeyword = PropertyToID(ShaderNames::kEmissionKeyword);
  int unlitKeyword = PropertyToID(ShaderNames::kUnlitKeyword);
};

// Built on the first call, so the names are turned into ids once and not during static
// initialisation.
const KeywordIds& Ids() {
  static const KeywordIds ids;
  return ids;
}

// Samplers, integers and matrices are refused, which leaves vec4 as the one type that reaches the
// default case of Upload.
bool IsShaderValueType(GLenum type) {
  return type == GL_FLOAT || type == GL_FLOAT_VEC2 || type == GL_FLOAT_VEC3 || type == GL_FLOAT_VEC4;
}

// Narrower types take the leading components: (1, 2, 3, 4) sent to a vec2 gives 1 and 2.
void Upload(GLint location, GLenum type, const Vector4& v) {
  switch (type) {
    case GL_FLOAT:
      glUniform1f(location, v.x);
      break;
    case GL_FLOAT_VEC2:
      glUniform2f(location, v.x, v.y);
      break;
    case GL_FLOAT_VEC3:
      glUniform3f(location, v.x, v.y, v.z);
      break;
    default:
      glUniform4f(location, v.x, v.y, v.z, v.w);
      break;
  }
}

}  // namespace

// When the build fails program_ stays 0, ready() reports false and no uniform is looked up.
GlMaterialProgram::GlMaterialProgram(const ShaderProgramDesc& desc) : kind_(desc.kind) {
  const std::string vertex = ShaderSources::VertexSource(desc), fragment = ShaderSources::FragmentSource(desc);
  program_ = BuildProgram(desc.name.c_str(), vertex.c_str(), fragment.c_str());
  if (program_ == 0) return;

  auto at = [this](const char* name) { return glGetUniformLocation(program_, name); };
  // The values fill u_ by position, so this list must keep the field order of the struct in the
  // header. Every field is a GLint, so the compiler would accept two swapped entries.
  u_ = {at("u_Model"),      at("u_NormalMatrix"), at("u_ViewProjection"), at("u_Skinned"),        at("u_TexTransform"),
        at("u_ClipOffset"), at("u_Color"),        at("u_Emission"),       at("u_Unlit"),          at("u_UseTexture"),
        at("u_MainTex"),    at("u_Ambient"),      at("u_LightCount"),     at("u_LightPosition"),  at("u_LightColor"),
        at("u_ScreenSize"), at("u_Time"),         at("u_Scene"),          at("u_CameraPosition"), at("u_Fog"),
        at("u_ShadowMap"),  at("u_ShadowMatrix"), at("u_ShadowLight"),    at("u_ShadowTaps"),     at("u_ShadowParams")};
  // A program without an active Bones block gives GL_INVALID_INDEX and needs no binding.
  const GLuint bones = glGetUniformBlockIndex(program_, "Bones");
  if (bones != GL_INVALID_INDEX) glUniformBlockBinding(program_, bones, kBoneBlockBinding);
  // glUniform calls act on the current program, so it is bound just for these lasting values. The
  // identity texture transform serves programs drawn without SetMaterial.
  glUseProgram(program_);
  glUniform1i(u_.mainTex, 0);
  glUniform1i(u_.scene, kSceneTextureUnit);
  glUniform1i(u_.shadowMap, kShadowTextureUnit);
  glUniform4f(u_.texTransform, 1.0f, 1.0f, 0.0f, 0.0f);
  glUseProgram(0);
  FindShaderValues(desc);
}

GlMaterialProgram::~GlMaterialProgram() { glDeleteProgram(program_); }

// Asks the linked program which uniforms are active, so a declared value the shader does not use
// costs nothing per draw.
void GlMaterialProgram::FindShaderValues(const ShaderProgramDesc& desc) {
  GLint count = 0;
  glGetProgramiv(program_, GL_ACTIVE_UNIFORMS, &count);
  char name[128];
  for (GLint i = 0; i < count; ++i) {
    GLint size = 0;
    GLenum type = 0;
    GLsizei length = 0;
    glGetActiveUniform(program_, static_cast<GLuint>(i), sizeof(name), &length, &size, &type, name);
    // A size other than 1 means an array, which a single Vector4 cannot fill.
    if (length <= 1 || name[0] != '_' || size != 1 || !IsShaderValueType(type)) continue;
    const int id = PropertyToID(std::string_view(name, static_cast<size_t>(length)));
    // The index i is not a location, hence the separate look-up by name.
    values_.push_back({glGetUniformLocation(program_, name), type, id, desc.DefaultOf(id)});
  }
}

void GlMaterialProgram::Use(const GlViewState& view) {
  glUseProgram(program_);
  // Stamps are handed out from 1 upwards, so the initial viewStamp_ of 0 matches no view drawn.
  if (viewStamp_ == view.stamp) return;
  viewStamp_ = view.stamp;
  glUniformMatrix4fv(u_.viewProjection, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
  glUniform3f(u_.ambient, view.ambient.r, view.ambient.g, view.ambient.b);
  glUniform1i(u_.lightCount, view.lightCount);
  // The light pointers may be null when the count is zero.
  if (view.lightCount > 0) {
    glUniform4fv(u_.lightPosition, view.lightCount, glm::value_ptr(view.lightPositions[0]));
    glUniform4fv(u_.lightColor, view.lightCount, glm::value_ptr(view.lightColors[0]));
  }
  // Three lights give (1 << 3) - 1 = 7, bits 0 to 2. Shifting a 32-bit value by 32 is undefined,
  // hence the separate case.
  lightMask_ = view.lightCount >= 32 ? ~0u : (1u << view.lightCount) - 1u;
  glUniform2f(u_.screenSize, static_cast<float>(view.width), static_cast<float>(view.height));
  glUniform1f(u_.time, view.time);
  glUniform3f(u_.cameraPosition, view.cameraPosition.x, view.cameraPosition.y, view.cameraPosition.z);
  glUniform4f(u_.fog, view.fog.x, view.fog.y, view.fog.z, view.fog.w);
  glUniform1i(u_.shadowLight, view.shadowLight);
  if (view.shadowLight >= 0) {
    glUniformMatrix4fv(u_.shadowMatrix, 1, GL_FALSE, glm::value_ptr(view.shadowMatrix));
    glUniform1i(u_.shadowTaps, view.shadowTaps);
    glUniform4f(u_.shadowParams, view.shadowParams.x, view.shadowParams.y, view.shadowParams.z, view.shadowParams.w);
  }
}

// Needs this program current. Every value is written again, so nothing of the previous material's
// uniforms carries over.
void GlMaterialProgram::SetMaterial(const Material& material, GlResources& resources,
                                    const GlobalShaderValues& globals) {
  const KeywordIds& id = Ids();
  const Color c = material.color();
  glUniform4f(u_.color, c.r, c.g, c.b, c.a);
  // An emission colour set on the material counts for nothing while its keyword is off.
  const Color e = material.IsKeywordEnabled(id.emissionKeyword) ? material.GetColor(id.emissionColor) : Color::Black();
  glUniform3f(u_.emission, e.r, e.g, e.b);
  glUniform1i(u_.unlit, material.IsKeywordEnabled(id.unlitKeyword) ? 1 : 0);
  const GLuint texture = resources.Texture(material.mainTexture());
  glUniform1i(u_.useTexture, texture != 0 ? 1 : 0);
  if (texture != 0) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
  }
  const Vector2 scale = material.mainTextureScale(), offset = material.mainTextureOffset();
  glUniform4f(u_.texTransform, scale.x, scale.y, offset.x, offset.y);

  // The material wins over the globals, and the globals over the default kept from the program's
  // description.
  for (const ShaderValue& value : values_) {
    const Vector4 v = material.HasProperty(value.id) ? material.GetVector(value.id)
                      : globals.IsSet(value.id)      ? globals.Get(value.id)
                                                     : value.fallback;
    Upload(value.location, value.type, v);
  }
}

// Packs the chosen lights to the front of the arrays. With mask 0b101 and shadowLight 2, lights 0
// and 2 land in slots 0 and 1, and the shadow index becomes 1. If the shadow's light is masked out
// the index stays -1.
void GlMaterialProgram::SetLights(uint32_t mask, const GlViewState& view) {
  if (mask == lightMask_ || view.lightCount <= 0) return;
  lightMask_ = mask;
  Vector4 positions[ShaderSources::kMaxLights];
  Vector4 colors[ShaderSources::kMaxLights];
  int count = 0;
  int shadowLight = -1;
  for (int i = 0; i < view.lightCount && i < ShaderSources::kMaxLights; ++i) {
    if ((mask & (1u << i)) == 0) continue;
    if (i == view.shadowLight) shadowLight = count;
    positions[count] = view.lightPositions[i];
    colors[count] = view.lightColors[i];
    ++count;
  }
  glUniform1i(u_.lightCount, count);
  if (count > 0) {
    glUniform4fv(u_.lightPosition, count, glm::value_ptr(positions[0]));
    glUniform4fv(u_.lightColor, count, glm::value_ptr(colors[0]));
  }
  glUniform1i(u_.shadowLight, shadowLight);
}

// Normals need the inverse transpose to stay perpendicular under uneven scale: stretching x by 2
// scales a normal's x by 0.5.
void GlMaterialProgram::SetRigid(const Matrix4& model) {
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
  glUniform1i(u_.skinned, 0);
  glUniformMatrix4fv(u_.model, 1, GL_FALSE, glm::value_ptr(model));
  glUniformMatrix3fv(u_.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
}

// The model and normal matrices keep their old values here; the bone matrices come from the
// uniform buffer.
void GlMaterialProgram::SetSkinned() { glUniform1i(u_.skinned, 1); }

void GlMaterialProgram::SetClipOffset(const Vector2& offset) { glUniform2f(u_.clipOffset, offset.x, offset.y); }

// Writes the same uniform as the material's colour, so the later call wins.
void GlMaterialProgram::SetFlatColor(const Color& color) { glUniform4f(u_.color, color.r, color.g, color.b, color.a); }

}  // namespace engine::gl
