/*
 * Paints the sky by turning each pixel back into a view direction and colouring it by that
 * direction. The constructor builds the program and looks up its uniforms; Draw fills them from
 * the environment and the sun, then issues three vertices without a vertex buffer. A failed build
 * leaves the program at 0, and Draw then does nothing.
 */
#include "engine/render/gl/GlSky.h"

#include <cmath>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/gl/GlProgram.h"

namespace engine::gl {
namespace {

// Vertex ids 0, 1 and 2 become (-1,-1), (3,-1) and (-1,3): one triangle that covers the whole
// screen.
const char* const kSkyVertex = R"(#version 330 core
out vec2 v_Ndc;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  v_Ndc = p;
  gl_Position = vec4(p, 1.0, 1.0);  // on the far plane
}
)";

// Far point minus near point gives the view ray without needing the camera's position. The ground
// colour is full from dir.y = -0.125 down, as 0.125 * 8 = 1.
const char* const kSkyFragment = R"(#version 330 core
in vec2 v_Ndc;
uniform mat4 u_InverseViewProjection;
uniform vec3 u_Zenith;
uniform vec3 u_Horizon;
uniform vec3 u_Ground;
uniform vec3 u_SunDirection;  // towards the sun
uniform vec3 u_SunColor;      // zero: no sun
uniform vec2 u_SunShape;      // x: cosine of the disc's radius, y: glow strength
out vec4 o_Color;
void main() {
  vec4 nearPoint = u_InverseViewProjection * vec4(v_Ndc, -1.0, 1.0);
  vec4 farPoint = u_InverseViewProjection * vec4(v_Ndc, 1.0, 1.0);
  vec3 dir = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
  vec3 sky = dir.y >= 0.0 ? mix(u_Horizon, u_Zenith, pow(dir.y, 0.55))
                          : mix(u_Horizon, u_Ground, clamp(-dir.y * 8.0, 0.0, 1.0));
  float toSun = dot(dir, u_SunDirection);
  sky += u_SunColor * u_SunShape.y * pow(max(toSun, 0.0), 16.0);
  sky += u_SunColor * smoothstep(u_SunShape.x - 0.0003, u_SunShape.x, toSun);
  o_Color = vec4(sky, 1.0);
}
)";

void SetColor(GLint location, const Color& c) { glUniform3f(location, c.r, c.g, c.b); }

}  // namespace

GlSky::GlSky() {
  program_ = BuildProgram("Engine/Sky", kSkyVertex, kSkyFragment);
  // A core profile draws nothing without a bound vertex array, even when it holds no attributes.
  glGenVertexArrays(1, &vertexArray_);
  if (program_ == 0) return;
  auto at = [this](const char* name) { return glGetUniformLocation(program_, name); };
  inverseViewProjection_ = at("u_InverseViewProjection");
  zenith_ = at("u_Zenith");
  horizon_ = at("u_Horizon");
  ground_ = at("u_Ground");
  sunDirection_ = at("u_SunDirection");
  sunColor_ = at("u_SunColor");
  sunShape_ = at("u_SunShape");
}

GlSky::~GlSky() {
  glDeleteProgram(program_);
  glDeleteVertexArrays(1, &vertexArray_);
}

void GlSky::Draw(const Environment& environment, const Light* sun, const Matrix4& viewProjection) {
  if (program_ == 0) return;
  glUseProgram(program_);
  const Matrix4 inverse = glm::inverse(viewProjection);
  glUniformMatrix4fv(inverseViewProjection_, 1, GL_FALSE, glm::value_ptr(inverse));
  SetColor(zenith_, environment.skyZenith);
  SetColor(horizon_, environment.skyHorizon);
  SetColor(ground_, environment.skyGround);
  Vector3 towardsSun = kUp;
  Color sunColor = Color::Black();
  if (sun != nullptr) {
    towardsSun = -sun->transform().forward();
    const float brightness = environment.sunBrightness * sun->intensity;
    sunColor = Color(sun->color.r * brightness, sun->color.g * brightness, sun->color.b * brightness, 1.0f);
  }
  glUniform3f(sunDirection_, towardsSun.x, towardsSun.y, towardsSun.z);
  SetColor(sunColor_, sunColor);
  // Compared with a dot product in the shader, so a wider disc means a smaller number.
  glUniform2f(sunShape_, std::cos(glm::radians(environment.sunDiscDegrees)), environment.sunGlow);

  // The triangle sits at depth 1.0, equal to a depth buffer cleared to 1.0; GL_LESS would reject
  // it there.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(vertexArray_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  // Culling ends up on whatever it was before; the depth function and disabled blending stay as
  // set here.
  glEnable(GL_CULL_FACE);
}

}  // namespace engine::gl
