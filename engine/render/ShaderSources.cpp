/*
 * Assembles complete GLSL stages from text pieces: a version line, a prelude of declarations and
 * helpers, then the program's own body or a standard one. The built-in programs leave their vertex
 * source empty, so VertexSource picks the standard main for their kind. Surface data runs from
 * StandardVertex through the varyings to SurfaceShade, which takes the base colour, lights it,
 * adds emission and blends in fog. Names are the only link between the pieces, so renaming a
 * varying or uniform means changing each string that uses it.
 */
#include "engine/render/ShaderSources.h"

namespace engine::ShaderSources {
namespace {

// GLSL allows only comments and white space before #version, so this is joined first and the
// preludes carry no version line.
constexpr const char* kVersion = "#version 330 core\n";

const char* const kSurfaceVertexMain = R"(
void main() { StandardVertex(); }
)";

// Needs no vertex attributes: gl_VertexID 0, 1, 2 gives p = (0,0), (2,0), (0,2), so the clip
// corners are (-1,-1), (3,-1), (-1,3). The parts outside the screen are clipped, which leaves
// v_ScreenUV at 0..1 across it.
const char* const kScreenVertex = R"(
out vec2 v_ScreenUV;
void main() {
  // One triangle that covers the screen.
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  v_ScreenUV = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kSurfaceFragmentMain = R"(
void main() { o_Color = SurfaceShade(); }
)";

// Exposure, a filmic tone curve that rolls lit colours above white off smoothly, a colour grade
// (contrast, saturation, tint) and a vignette that darkens the corners.
const char* const kPostEffectFragment = R"(
uniform float _Exposure;
uniform float _ToneMapping;
uniform float _Contrast;
uniform float _Saturation;
uniform vec4 _Tint;
uniform float _VignetteIntensity;
uniform float _VignetteRadius;
uniform float _VignetteSoftness;
void main() {
  vec3 c = texture(u_Scene, v_ScreenUV).rgb * _Exposure;
  vec3 filmic = clamp((c * (2.51 * c + 0.03)) / (c * (2.43 * c + 0.59) + 0.14), 0.0, 1.0);
  c = mix(c, filmic, _ToneMapping);
  c = (c - 0.5) * _Contrast + 0.5;
  float grey = dot(c, vec3(0.2126, 0.7152, 0.0722));
  c = mix(vec3(grey), c, _Saturation) * _Tint.rgb;
  vec2 fromCentre = v_ScreenUV - 0.5;
  fromCentre.x *= u_ScreenSize.x / u_ScreenSize.y;
  float edge = smoothstep(_VignetteRadius, _VignetteRadius + max(_VignetteSoftness, 1e-4), length(fromCentre));
  o_Color = vec4(clamp(c, 0.0, 1.0) * (1.0 - _VignetteIntensity * edge), 1.0);
}
)";

// Takes only the rgb of the material colour; texture, lighting, fog and the colour's alpha play no
// part.
const char* const kOutlineFragment = R"(
void main() { o_Color = vec4(u_Color.rgb, 1.0); }
)";

// Depth only: the sun's shadow map keeps what the colour would have been.
const char* const kShadowCasterFragment = R"(
void main() { o_Color = vec4(1.0); }
)";

}  // namespace

// Bone weights are not normalised here: a sum other than 1 scales v_WorldPos, which lighting,
// shadows and fog read. The 128 matrices match SkinnedMeshRenderer::kMaxBones, so the two must
// change together. u_ClipOffset is multiplied by gl_Position.w to cancel the perspective divide:
// an offset of 0.01 shifts the mesh by 0.01 in normalised device coordinates at any depth.
const char* const kSurfaceVertexPrelude = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_UV;
layout(location = 3) in vec4 a_Color;
layout(location = 4) in ivec4 a_BoneIndex;
layout(location = 5) in vec4 a_BoneWeight;

layout(std140) uniform Bones { mat4 u_Bones[128]; };

uniform mat4 u_Model;
uniform mat3 u_NormalMatrix;
uniform mat4 u_ViewProjection;
uniform int u_Skinned;
uniform vec4 u_TexTransform;  // scale xy, offset zw
uniform vec2 u_ClipOffset;    // moves the drawn mesh on screen, in clip units (the outline)

out vec3 v_WorldPos;
out vec3 v_Normal;
out vec2 v_UV;
out vec4 v_Color;

void StandardVertex() {
  vec4 world;
  vec3 normal;
  if (u_Skinned != 0) {
    // Skin matrices already take mesh space to world space.
    mat4 skin = u_Bones[a_BoneIndex.x] * a_BoneWeight.x + u_Bones[a_BoneIndex.y] * a_BoneWeight.y +
                u_Bones[a_BoneIndex.z] * a_BoneWeight.z + u_Bones[a_BoneIndex.w] * a_BoneWeight.w;
    world = skin * vec4(a_Position, 1.0);
    normal = mat3(skin) * a_Normal;
  } else {
    world = u_Model * vec4(a_Position, 1.0);
    normal = u_NormalMatrix * a_Normal;
  }
  v_WorldPos = world.xyz;
  v_Normal = normal;
  v_UV = a_UV * u_TexTransform.xy + u_TexTransform.zw;
  v_Color = a_Color;
  gl_Position = u_ViewProjection * world;
  gl_Position.xy += u_ClipOffset * gl_Position.w;
}
)";

// The light arrays match kMaxLights, so u_LightCount must stay within 8. A directional light's xyz
// must be unit length, as it enters the dot product unchanged. Point lights fade by (1 - x²)²,
// where x is distance over range: 1 at the light, 0.5625 at half range, 0 at the range and beyond.
// Shadow look-ups start a little way along the normal, which keeps a surface from shadowing
// itself. Unlit materials skip lighting but still get emission and fog. With a fog density of
// 0.01, a surface 100 m away keeps exp(-1), about 37%, of its own colour.
const char* const kSurfaceFragmentPrelude = R"(
in vec3 v_WorldPos;
in vec3 v_Normal;
in vec2 v_UV;
in vec4 v_Color;

uniform vec4 u_Color;
uniform vec3 u_Emission;
uniform int u_Unlit;
uniform int u_UseTexture;
uniform sampler2D u_MainTex;

uniform vec3 u_Ambient;
uniform int u_LightCount;
uniform vec4 u_LightPosition[8];  // w 0: xyz is the direction towards the light; w 1: a point light's position
uniform vec4 u_LightColor[8];     // rgb times intensity, a: a point light's range

uniform vec2 u_ScreenSize;
uniform float u_Time;

uniform vec3 u_CameraPosition;
uniform vec4 u_Fog;  // rgb: the haze colour; a: density per metre (0: no fog)

uniform sampler2DShadow u_ShadowMap;
uniform mat4 u_ShadowMatrix;  // world to the shadow map's 0..1 coordinates and depth
uniform int u_ShadowLight;    // which of the lights casts shadows; -1: none
uniform int u_ShadowTaps;     // 1, 4 or 9 filtered look-ups
uniform vec4 u_ShadowParams;  // x: a texel in map units, y: normal offset (m), z: distance (m) shadows reach

out vec4 o_Color;

// How much of the sun reaches this point: 0 in shadow, 1 in full light, soft at the edges. Points
// outside the map, or past the shadow distance, are lit.
float SurfaceShadow(vec3 n) {
  vec4 p = u_ShadowMatrix * vec4(v_WorldPos + n * u_ShadowParams.y, 1.0);
  if (any(greaterThan(abs(p.xyz - 0.5), vec3(0.5)))) return 1.0;
  float texel = u_ShadowParams.x;
  float lit;
  if (u_ShadowTaps >= 9) {
    lit = 0.0;
    for (int y = -1; y <= 1; ++y) {
      for (int x = -1; x <= 1; ++x) lit += texture(u_ShadowMap, p.xyz + vec3(vec2(x, y) * texel, 0.0));
    }
    lit /= 9.0;
  } else if (u_ShadowTaps >= 4) {
    // A rotated square of four, each a filtered look-up of four texels.
    lit = texture(u_ShadowMap, p.xyz + vec3(-0.4, -1.2, 0.0) * texel) +
          texture(u_ShadowMap, p.xyz + vec3(1.2, -0.4, 0.0) * texel) +
          texture(u_ShadowMap, p.xyz + vec3(0.4, 1.2, 0.0) * texel) +
          texture(u_ShadowMap, p.xyz + vec3(-1.2, 0.4, 0.0) * texel);
    lit *= 0.25;
  } else {
    lit = texture(u_ShadowMap, p.xyz);
  }
  // Fade out over the last tenth of the distance, so the edge of the shadowed area never shows.
  float far = distance(v_WorldPos, u_CameraPosition) / max(u_ShadowParams.z, 1e-4);
  return mix(lit, 1.0, smoothstep(0.9, 1.0, far));
}

// Distance haze: further surfaces melt into the fog colour (exponential squared).
vec3 SurfaceFog(vec3 color) {
  if (u_Fog.a <= 0.0) return color;
  float d = distance(v_WorldPos, u_CameraPosition) * u_Fog.a;
  return mix(u_Fog.rgb, color, exp(-d * d));
}

// Main colour times vertex colour times the main texture.
vec4 SurfaceBase() {
  vec4 base = u_Color * v_Color;
  if (u_UseTexture != 0) base *= texture(u_MainTex, v_UV);
  return base;
}

// `base` lit by the ambient light and the chosen lights (unchanged on an unlit material).
vec3 SurfaceLighting(vec3 base) {
  if (u_Unlit != 0) return base;
  vec3 n = normalize(v_Normal);
  if (!gl_FrontFacing) n = -n;
  vec3 light = u_Ambient;
  for (int i = 0; i < u_LightCount; ++i) {
    vec3 toLight;
    float fade = 1.0;
    if (u_LightPosition[i].w == 0.0) {
      toLight = u_LightPosition[i].xyz;
    } else {
      vec3 offset = u_LightPosition[i].xyz - v_WorldPos;
      float d = length(offset);
      toLight = offset / max(d, 1e-4);
      float x = clamp(d / max(u_LightColor[i].a, 1e-4), 0.0, 1.0);
      fade = (1.0 - x * x) * (1.0 - x * x);
    }
    float facing = max(dot(n, toLight), 0.0);
    if (i == u_ShadowLight && facing > 0.0) facing *= SurfaceShadow(n);
    light += u_LightColor[i].rgb * facing * fade;
  }
  return base * light;
}

// The standard surface: lit base plus emission, in the distance haze.
vec4 SurfaceShade() {
  vec4 base = SurfaceBase();
  return vec4(SurfaceFog(SurfaceLighting(base.rgb) + u_Emission), base.a);
}
)";

// A screen program with its own vertex stage must write v_ScreenUV itself if its fragment body
// reads it, or the two stages will not link.
const char* const kScreenFragmentPrelude = R"(
in vec2 v_ScreenUV;
uniform vec2 u_ScreenSize;
uniform float u_Time;
uniform sampler2D u_Scene;
out vec4 o_Color;
)";

// The braces fill the fields in declaration order: the first {} is the empty vertex source, the
// last the empty value list.
ShaderProgramDesc SurfaceProgram() {
  return {std::string(ShaderPrograms::kSurface), ShaderProgramDesc::Kind::Surface, {}, kSurfaceFragmentMain, {}};
}

ShaderProgramDesc PostEffectProgram() {
  using K = ShaderValueKind;
  // These defaults leave colours within 0..1 unchanged: exposure, contrast, saturation and tint
  // are factors of 1, and the tone curve and vignette are mixed in at 0. Once the vignette has an
  // intensity, it ramps from 0.5 to 0.5 + 0.4 = 0.9 screen heights from the centre.
  return {std::string(ShaderPrograms::kPostEffect),
          ShaderProgramDesc::Kind::Screen,
          {},
          kPostEffectFragment,
          {{"_Exposure", K::Float, Vector4(1.0f)},
           {"_ToneMapping", K::Float, Vector4(0.0f)},
           {"_Contrast", K::Float, Vector4(1.0f)},
           {"_Saturation", K::Float, Vector4(1.0f)},
           {"_Tint", K::Color, Vector4(1.0f)},
           {"_VignetteIntensity", K::Float, Vector4(0.0f)},
           {"_VignetteRadius", K::Float, Vector4(0.5f)},
           {"_VignetteSoftness", K::Float, Vector4(0.4f)}}};
}

ShaderProgramDesc OutlineProgram() {
  return {std::string(ShaderPrograms::kOutline), ShaderProgramDesc::Kind::Surface, {}, kOutlineFragment, {}};
}

// Sharing the standard vertex stage lets a skinned mesh cast the shadow of its current pose rather
// than of its bind pose.
ShaderProgramDesc ShadowCasterProgram() {
  return {std::string(ShaderPrograms::kShadowCaster), ShaderProgramDesc::Kind::Surface, {}, kShadowCasterFragment, {}};
}

// A custom surface stage can call StandardVertex() and then adjust its outputs. A custom screen
// stage follows #version directly, with no prelude, so it declares everything it uses.
std::string VertexSource(const ShaderProgramDesc& program) {
  if (program.kind == ShaderProgramDesc::Kind::Screen) {
    return std::string(kVersion) + (program.vertex.empty() ? kScreenVertex : program.vertex);
  }
  return std::string(kVersion) + kSurfaceVertexPrelude + (program.vertex.empty() ? kSurfaceVertexMain : program.vertex);
}

// There is no standard body to fall back on here: an empty fragment source would give a stage
// without main(), which cannot link.
std::string FragmentSource(const ShaderProgramDesc& program) {
  const char* prelude =
      program.kind == ShaderProgramDesc::Kind::Screen ? kScreenFragmentPrelude : kSurfaceFragmentPrelude;
  return std::string(kVersion) + prelude + program.fragment;
}

}  // namespace engine::ShaderSources
