/*
 * Holds the fragment code of four shader programs and registers them together the first time one
 * of their names is asked for. The ring and the masked decals share one piece of code that
 * measures a pixel's distance from the scan centre, so the ring's edge and the limit of the
 * visible decals agree. The cloth program cuts by world distance instead, and the heart wave draws
 * a trace computed from its material values. Callers get the names through the public functions,
 * which ensures registration comes first.
 */
#include "game/inspection/ScannerShaders.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/ShaderProgram.h"
#include "game/inspection/ScanRingPass.h"

namespace game::ScannerShaders {
namespace {

constexpr std::string_view kRing = "Scanner/Ring";
constexpr std::string_view kMaskedDecal = "Scanner/MaskedDecal";
constexpr std::string_view kSeeThroughCloth = "Scanner/SeeThroughCloth";
// Beats in this program are spaced in scrolled waves: a speed of 3.16 and an interval of 0.5 s
// give a spacing of 1.58. The spacing is held at 0.05 or more, so a scroll speed of 0 does not
// divide by zero.
constexpr std::string_view kHeartWave = "Scanner/HeartWave";

using Kind = engine::ShaderProgramDesc::Kind;
using Value = engine::ShaderValueKind;

// The scan window: a circle on screen, its radius a fraction of the screen height so that it is round.
const char* const kScanWindow = R"(
uniform vec2 _ScanCenter;   // screen fractions from the bottom-left
uniform float _ScanRadius;  // fraction of the screen height; 0 or less: no window
float ScanWindowDistance() {
  vec2 fromCentre = gl_FragCoord.xy / u_ScreenSize - _ScanCenter;
  fromCentre.x *= u_ScreenSize.x / u_ScreenSize.y;
  return length(fromCentre);
}
)";

// The glow is strongest on the radius and falls to zero half a width to either side; squaring it
// softens the edge. With a width of 0.015 the half width is 0.0075, so a pixel 0.00375 off the
// radius gets 0.5 squared, a quarter of the glow. The half width never drops below half a pixel,
// which keeps a very thin ring visible.
const char* const kRingBody = R"(
uniform float _RingWidth;  // full width of the band, same unit as the radius
uniform float _RingIntensity;
uniform vec4 _RingColor;
void main() {
  if (_ScanRadius <= 0.0) discard;
  float halfWidth = max(_RingWidth * 0.5, 0.5 / u_ScreenSize.y);
  float glow = clamp(1.0 - abs(ScanWindowDistance() - _ScanRadius) / halfWidth, 0.0, 1.0);
  o_Color = vec4(_RingColor.rgb * glow * glow * _RingIntensity * _RingColor.a, 1.0);
}
)";

const char* const kMaskedDecalBody = R"(
void main() {
  if (_ScanRadius <= 0.0 || ScanWindowDistance() > _ScanRadius) discard;
  o_Color = SurfaceShade();
}
)";

// The cut is a sphere around the hit point in world space, so its size on the cloth does not
// change with zoom or screen shape, unlike the scan window.
const char* const kSeeThroughClothBody = R"(
uniform vec3 _ScanWorldPos;     // metres
uniform float _ScanRadiusWorld; // metres; 0: nothing is cut away
void main() {
  if (_ScanRadiusWorld > 0.0 && distance(v_WorldPos, _ScanWorldPos) < _ScanRadiusWorld) discard;
  o_Color = SurfaceShade();
}
)";

// Across the screen (uv x) the trace runs `_Frequency` waves, scrolling `_ScrollSpeed` waves a second;
// a beat spikes once every `_BeatInterval` seconds of that scrolling, and the middle of the screen is
// raised `_CenterBoost` times. Heights are fractions of the screen (uv y), 0.5 the centre line.
const char* const kHeartWaveBody = R"(
uniform float _Amplitude;
uniform float _ScrollSpeed;
uniform float _Frequency;
uniform float _WaveThickness;
uniform float _NoiseStrength;
uniform float _BeatInterval;
uniform float _BeatStrength;
uniform float _CenterBoost;
uniform vec4 _BackgroundColor;

float Hash(float n) { return fract(sin(n) * 43758.5453); }
float Noise(float x) {
  float i = floor(x), f = fract(x);
  return mix(Hash(i), Hash(i + 1.0), f * f * (3.0 - 2.0 * f)) * 2.0 - 1.0;
}

float TraceHeight(float x) {
  float t = x * _Frequency - u_Time * _ScrollSpeed;
  float wave = sin(t * 6.2831853) * _Amplitude;
  float spacing = max(_ScrollSpeed * _BeatInterval, 0.05);
  float p = fract(t / spacing);
  float beat = exp(-pow((p - 0.5) * 18.0, 2.0)) - 0.45 * exp(-pow((p - 0.56) * 14.0, 2.0));
  float noise = Noise(x * 40.0 + u_Time * 7.0) * _NoiseStrength;
  float middle = 1.0 - abs(x - 0.5) * 2.0;
  return 0.5 + (wave + beat * _BeatStrength * 0.3 + noise) * mix(1.0, _CenterBoost, middle);
}

void main() {
  // Distance across the line, not straight down, so steep beats keep the line's thickness.
  float height = TraceHeight(v_UV.x);
  float slope = (TraceHeight(v_UV.x + 0.002) - height) / 0.002;
  float away = abs(v_UV.y - height) / sqrt(1.0 + slope * slope);
  float halfThickness = max(_WaveThickness * 0.5, 1e-3);
  float line = 1.0 - smoothstep(halfThickness * 0.6, halfThickness, away);
  o_Color = vec4(mix(_BackgroundColor.rgb, SurfaceBase().rgb, line), 1.0);
}
)";

// Each entry gives the name, the kind, the fragment code and the values with their defaults. A
// uniform added to a body needs its entry here as well.
void RegisterAll() {
  // kScanWindow goes in front of the body because the body uses its uniforms and its distance
  // function, which must be declared before use.
  engine::ShaderPrograms::Register({std::string(kRing),
                                    Kind::Screen,
                                    {},
                                    std::string(kScanWindow) + kRingBody,
                                    {{"_ScanCenter", Value::Vector, {0.5f, 0.5f, 0.0f, 0.0f}},
                                     {"_ScanRadius", Value::Float, {}},
                                     {"_RingWidth", Value::Float, engine::Vector4(0.015f)},
                                     {"_RingIntensity", Value::Float, engine::Vector4(1.0f)},
                                     {"_RingColor", Value::Color, {0.0f, 1.0f, 1.0f, 1.0f}}}});
  engine::ShaderPrograms::Register(
      {std::string(kMaskedDecal),
       Kind::Surface,
       {},
       std::string(kScanWindow) + kMaskedDecalBody,
       {{"_ScanCenter", Value::Vector, {0.5f, 0.5f, 0.0f, 0.0f}}, {"_ScanRadius", Value::Float, {}}}});
  // No scan window code is joined on here, since this program works from a world position alone.
  engine::ShaderPrograms::Register({std::string(kSeeThroughCloth),
                                    Kind::Surface,
                                    {},
                                    kSeeThroughClothBody,
                                    {{"_ScanWorldPos", Value::Vector, {}}, {"_ScanRadiusWorld", Value::Float, {}}}});
  // The defaults are the flat line.
  engine::ShaderPrograms::Register({std::string(kHeartWave),
                                    Kind::Surface,
                                    {},
                                    kHeartWaveBody,
                                    {{"_Amplitude", Value::Float, engine::Vector4(0.05f)},
                                     {"_ScrollSpeed", Value::Float, engine::Vector4(1.0f)},
                                     {"_Frequency", Value::Float, engine::Vector4(1.0f)},
                                     {"_WaveThickness", Value::Float, engine::Vector4(0.07f)},
                                     {"_NoiseStrength", Value::Float, engine::Vector4(0.02f)},
                                     {"_BeatInterval", Value::Float, engine::Vector4(1.0f)},
                                     {"_BeatStrength", Value::Float, engine::Vector4(0.0f)},
                                     {"_CenterBoost", Value::Float, engine::Vector4(1.0f)},
                                     {"_BackgroundColor", Value::Color, {0.02f, 0.06f, 0.03f, 1.0f}}}});
}

// The static's initialiser runs RegisterAll once, on the first call for whichever name, and later
// calls only return the name. The comma expression gives the static a value, because RegisterAll
// returns none. The returned view points at a string literal and stays valid for the whole run.
std::string_view Registered(std::string_view name) {
  static const bool registered = (RegisterAll(), true);
  (void)registered;
  return name;
}

}  // namespace

std::string_view RingProgram() { return Registered(kRing); }
std::string_view MaskedDecalProgram() { return Registered(kMaskedDecal); }
std::string_view SeeThroughClothProgram() { return Registered(kSeeThroughCloth); }
std::string_view HeartWaveProgram() { return Registered(kHeartWave); }

ScanRingPass& AddRing(engine::GameObject& host) { return host.AddComponent<ScanRingPass>(); }

// Every call makes a new material, so wave values written for one screen do not reach another.
// Asking for the name through HeartWaveProgram registers the program before the material refers to
// it.
engine::MaterialPtr HeartWaveScreenMaterial(const engine::Color& trace) {
  auto material = std::make_shared<engine::Material>("Heart Wave Screen");
  material->SetShader(HeartWaveProgram());
  material->SetColor(trace);
  material->EnableKeyword("_UNLIT");
  return material;
}

}  // namespace game::ScannerShaders
