#include "engine/render/gl/GlShaderSources.h"

namespace engine::gl {

const char* const kSurfaceVertex = R"(#version 330 core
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

out vec3 v_WorldPos;
out vec3 v_Normal;
out vec2 v_UV;
out vec4 v_Color;

void main() {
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
}
)";

const char* const kSurfaceFragment = R"(#version 330 core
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
uniform vec2 u_ScanCenter;      // fraction of the screen, from the bottom-left
uniform float u_ScanRadius;     // fraction of the screen height; 0: no scan window
uniform int u_Masked;           // shows only inside the scan window
uniform int u_SeeThrough;       // cut away around the scanner's world point
uniform vec3 u_ScanWorldPos;
uniform float u_ScanRadiusWorld;

out vec4 o_Color;

void main() {
  if (u_Masked != 0) {
    if (u_ScanRadius <= 0.0) discard;
    vec2 fromCentre = gl_FragCoord.xy / u_ScreenSize - u_ScanCenter;
    fromCentre.x *= u_ScreenSize.x / u_ScreenSize.y;
    if (length(fromCentre) > u_ScanRadius) discard;
  }
  if (u_SeeThrough != 0 && u_ScanRadiusWorld > 0.0 && distance(v_WorldPos, u_ScanWorldPos) < u_ScanRadiusWorld) {
    discard;
  }
  vec4 base = u_Color * v_Color;
  if (u_UseTexture != 0) base *= texture(u_MainTex, v_UV);
  vec3 lit = base.rgb;
  if (u_Unlit == 0) {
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
      light += u_LightColor[i].rgb * max(dot(n, toLight), 0.0) * fade;
    }
    lit = base.rgb * light;
  }
  o_Color = vec4(lit + u_Emission, base.a);
}
)";

const char* const kParticleVertex = R"(#version 330 core
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec4 a_Color;
layout(location = 2) in vec2 a_Corner;
uniform mat4 u_ViewProjection;
out vec4 v_Color;
out vec2 v_Corner;
void main() {
  v_Color = a_Color;
  v_Corner = a_Corner;
  gl_Position = u_ViewProjection * vec4(a_Position, 1.0);
}
)";

const char* const kParticleFragment = R"(#version 330 core
in vec4 v_Color;
in vec2 v_Corner;
out vec4 o_Color;
void main() {
  // A soft round spot inside the square.
  float edge = 1.0 - smoothstep(0.4, 1.0, length(v_Corner));
  o_Color = vec4(v_Color.rgb, v_Color.a * edge);
}
)";

const char* const kRingVertex = R"(#version 330 core
void main() {
  // One triangle that covers the screen.
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kRingFragment = R"(#version 330 core
uniform vec2 u_ScreenSize;
uniform vec2 u_ScanCenter;
uniform float u_ScanRadius;
uniform float u_RingWidth;      // fraction of the screen height, the full width of the band
uniform float u_RingIntensity;
uniform vec4 u_RingColor;
out vec4 o_Color;
void main() {
  vec2 fromCentre = gl_FragCoord.xy / u_ScreenSize - u_ScanCenter;
  fromCentre.x *= u_ScreenSize.x / u_ScreenSize.y;
  float halfWidth = max(u_RingWidth * 0.5, 0.5 / u_ScreenSize.y);
  float glow = clamp(1.0 - abs(length(fromCentre) - u_ScanRadius) / halfWidth, 0.0, 1.0);
  o_Color = vec4(u_RingColor.rgb * glow * glow * u_RingIntensity * u_RingColor.a, 1.0);
}
)";

}  // namespace engine::gl
