/*
 * Turns an hour into a full set of light, sky, fog, lamp and grading values and pushes them into
 * the scene. DayLookAt finds the two keyed looks around the hour and blends them; Apply copies the
 * result to the render system and to whichever of the sun, lamps, lamp material and post effect
 * are set. Start must run first, because it records the lamps' full brightness and the render
 * system's earlier state before Apply overwrites both. After that Update reapplies only when the
 * hour has changed, and OnDestroy puts the render system's state back.
 */
#include "content/world/TimeOfDay.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Light.h"
#include "engine/render/PostEffect.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShaderProperty.h"
#include "engine/settings/SettingsStore.h"

namespace content {
namespace {

using engine::Color;

// A look that holds exactly at its hour. The first key has to stay at hour 0: the search in
// DayLookAt has no span for hours before the first key.
struct Key {
  float hour;
  DayLook look;
};

// The keyed looks, in hour order; the day wraps from the last to the first. Night's "sun" is the
// moon: high, pale blue and faint, with a small disc.
const Key kKeys[] = {
    {0.0f,
     {.sunElevation = 50.0f,
      .sunAzimuth = -30.0f,
      .sunColor = {0.55f, 0.65f, 1.0f, 1.0f},
      .sunIntensity = 0.16f,
      .ambient = {0.07f, 0.08f, 0.13f, 1.0f},
      .skyZenith = {0.01f, 0.015f, 0.04f, 1.0f},
      .skyHorizon = {0.06f, 0.07f, 0.11f, 1.0f},
      .skyGround = {0.03f, 0.03f, 0.04f, 1.0f},
      .sunDisc = 3.0f,
      .fogDensity = 0.014f,
      .lampLevel = 1.0f,
      .exposure = 1.0f,
      .saturation = 0.8f,
      .tint = {0.92f, 0.96f, 1.08f, 1.0f}}},
    {5.0f,
     {.sunElevation = 30.0f,
      .sunAzimuth = -40.0f,
      .sunColor = {0.55f, 0.65f, 1.0f, 1.0f},
      .sunIntensity = 0.12f,
      .ambient = {0.08f, 0.09f, 0.14f, 1.0f},
      .skyZenith = {0.02f, 0.03f, 0.07f, 1.0f},
      .skyHorizon = {0.10f, 0.10f, 0.16f, 1.0f},
      .skyGround = {0.04f, 0.04f, 0.05f, 1.0f},
      .sunDisc = 2.0f,
      .fogDensity = 0.016f,
      .lampLevel = 1.0f,
      .exposure = 1.0f,
      .saturation = 0.8f,
      .tint = {0.92f, 0.96f, 1.08f, 1.0f}}},
    {6.5f,
     {.sunElevation = 6.0f,
      .sunAzimuth = -75.0f,
      .sunColor = {1.0f, 0.62f, 0.42f, 1.0f},
      .sunIntensity = 0.65f,
      .ambient = {0.22f, 0.21f, 0.27f, 1.0f},
      .skyZenith = {0.20f, 0.28f, 0.48f, 1.0f},
      .skyHorizon = {0.92f, 0.66f, 0.52f, 1.0f},
      .skyGround = {0.30f, 0.27f, 0.27f, 1.0f},
      .sunDisc = 1.2f,
      .fogDensity = 0.014f,
      .lampLevel = 0.3f,
      .exposure = 1.0f,
      .saturation = 0.95f,
      .tint = {1.04f, 0.98f, 0.94f, 1.0f}}},
    {9.0f,
     {.sunElevation = 38.0f,
      .sunAzimuth = -20.0f,
      .sunColor = {1.0f, 0.95f, 0.86f, 1.0f},
      .sunIntensity = 1.05f,
      .ambient = {0.30f, 0.33f, 0.40f, 1.0f},
      .skyZenith = {0.20f, 0.40f, 0.74f, 1.0f},
      .skyHorizon = {0.66f, 0.75f, 0.86f, 1.0f},
      .skyGround = {0.42f, 0.42f, 0.40f, 1.0f},
      .sunDisc = 1.0f,
      .fogDensity = 0.006f,
      .lampLevel = 0.0f,
      .exposure = 0.92f,
      .saturation = 1.1f,
      .tint = {1.0f, 0.99f, 0.97f, 1.0f}}},
    {15.0f,
     {.sunElevation = 40.0f,
      .sunAzimuth = 28.0f,
      .sunColor = {1.0f, 0.93f, 0.82f, 1.0f},
      .sunIntensity = 1.1f,
      .ambient = {0.30f, 0.32f, 0.39f, 1.0f},
      .skyZenith = {0.20f, 0.38f, 0.72f, 1.0f},
      .skyHorizon = {0.70f, 0.76f, 0.84f, 1.0f},
      .skyGround = {0.42f, 0.41f, 0.38f, 1.0f},
      .sunDisc = 1.0f,
      .fogDensity = 0.006f,
      .lampLevel = 0.0f,
      .exposure = 0.92f,
      .saturation = 1.12f,
      .tint = {1.02f, 0.99f, 0.95f, 1.0f}}},
    {18.5f,
     {.sunElevation = 7.0f,
      .sunAzimuth = 62.0f,
      .sunColor = {1.0f, 0.52f, 0.28f, 1.0f},
      .sunIntensity = 0.8f,
      .ambient = {0.20f, 0.18f, 0.24f, 1.0f},
      .skyZenith = {0.14f, 0.18f, 0.38f, 1.0f},
      .skyHorizon = {0.96f, 0.56f, 0.36f, 1.0f},
      .skyGround = {0.28f, 0.22f, 0.22f, 1.0f},
      .sunDisc = 1.3f,
      .fogDensity = 0.011f,
      .lampLevel = 0.7f,
      .exposure = 0.95f,
      .saturation = 1.1f,
      .tint = {1.06f, 0.96f, 0.90f, 1.0f}}},
    {19.75f,
     {.sunElevation = 1.0f,
      .sunAzimuth = 75.0f,
      .sunColor = {0.85f, 0.40f, 0.32f, 1.0f},
      .sunIntensity = 0.25f,
      .ambient = {0.11f, 0.11f, 0.18f, 1.0f},
      .skyZenith = {0.05f, 0.07f, 0.18f, 1.0f},
      .skyHorizon = {0.40f, 0.26f, 0.32f, 1.0f},
      .skyGround = {0.10f, 0.09f, 0.11f, 1.0f},
      .sunDisc = 0.6f,
      .fogDensity = 0.013f,
      .lampLevel = 1.0f,
      .exposure = 1.0f,
      .saturation = 0.9f,
      .tint = {0.98f, 0.96f, 1.04f, 1.0f}}},
    {21.0f,
     {.sunElevation = 45.0f,
      .sunAzimuth = -30.0f,
      .sunColor = {0.55f, 0.65f, 1.0f, 1.0f},
      .sunIntensity = 0.14f,
      .ambient = {0.07f, 0.08f, 0.13f, 1.0f},
      .skyZenith = {0.01f, 0.015f, 0.04f, 1.0f},
      .skyHorizon = {0.07f, 0.07f, 0.12f, 1.0f},
      .skyGround = {0.03f, 0.03f, 0.04f, 1.0f},
      .sunDisc = 3.0f,
      .fogDensity = 0.014f,
      .lampLevel = 1.0f,
      .exposure = 1.0f,
      .saturation = 0.8f,
      .tint = {0.92f, 0.96f, 1.08f, 1.0f}}},
};

// Linear blend: t = 0 gives a, t = 1 gives b. Nothing is clamped, so tints above 1, such as
// night's 1.08 blue, pass through intact.
float Mix(float a, float b, float t) { return a + (b - a) * t; }
Color Mix(const Color& a, const Color& b, float t) {
  return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), Mix(a.a, b.a, t)};
}

// Blends field by field. A field added to DayLook needs its own line here, or every blended look
// would carry that field's default instead of the keyed values.
DayLook Mix(const DayLook& a, const DayLook& b, float t) {
  DayLook m;
  m.sunElevation = Mix(a.sunElevation, b.sunElevation, t);
  // Plain degrees with no wrapping at 180. This takes the short way round because neighbouring
  // keys are less than 180 apart; the widest step is 75 to -30 between 19.75 and 21.
  m.sunAzimuth = Mix(a.sunAzimuth, b.sunAzimuth, t);
  m.sunColor = Mix(a.sunColor, b.sunColor, t);
  m.sunIntensity = Mix(a.sunIntensity, b.sunIntensity, t);
  m.ambient = Mix(a.ambient, b.ambient, t);
  m.skyZenith = Mix(a.skyZenith, b.skyZenith, t);
  m.skyHorizon = Mix(a.skyHorizon, b.skyHorizon, t);
  m.skyGround = Mix(a.skyGround, b.skyGround, t);
  m.sunDisc = Mix(a.sunDisc, b.sunDisc, t);
  m.fogDensity = Mix(a.fogDensity, b.fogDensity, t);
  m.lampLevel = Mix(a.lampLevel, b.lampLevel, t);
  m.exposure = Mix(a.exposure, b.exposure, t);
  m.saturation = Mix(a.saturation, b.saturation, t);
  m.tint = Mix(a.tint, b.tint, t);
  return m;
}

// An hour from the stored setting: a whole number, or a text holding a number.
std::optional<float> StoredHour() {
  if (!engine::Settings::HasKey(TimeOfDay::kSettingKey)) return std::nullopt;
  const std::string text = engine::Settings::GetString(TimeOfDay::kSettingKey);
  // An empty text is taken to mean the setting is held as a whole number, so it is read again as
  // one.
  if (text.empty()) return static_cast<float>(engine::Settings::GetInt(TimeOfDay::kSettingKey));
  float hour = 0.0f;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), hour);
  // The whole text must be consumed, so "18.75" passes and "18.75h" does not. from_chars also
  // accepts "inf" and "nan", which the last test turns away. The range is not checked here, since
  // DayLookAt wraps any finite hour: 25 is shown as 1.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(hour)) {
    engine::Log::Warning("The stored time of day '{}' is not an hour; the scene's own is kept", text);
    return std::nullopt;
  }
  return hour;
}

}  // namespace

DayLook DayLookAt(float hour) {
  // Infinity or NaN would come out of fmod as NaN and match no span, so noon stands in for it.
  if (!std::isfinite(hour)) hour = 12.0f;
  hour = std::fmod(hour, 24.0f);
  // fmod keeps the sign of its input: -3 stays -3 and becomes 21 here.
  if (hour < 0.0f) hour += 24.0f;
  const size_t count = std::size(kKeys);
  for (size_t i = 0; i < count; ++i) {
    const Key& from = kKeys[i];
    const Key& to = kKeys[(i + 1) % count];
    // The last span runs past midnight to the first key, so its end is 0 + 24. At 22.5 that gives
    // t = 1.5 / 3 = 0.5 between the 21 and 0 looks.
    const float end = i + 1 < count ? to.hour : to.hour + 24.0f;
    if (hour >= from.hour && hour < end) {
      // At 15.875, between 15 and 18.5, t is 0.25 and the easing below lowers it to about 0.16, so
      // the afternoon look still dominates.
      const float t = (hour - from.hour) / (end - from.hour);
      // Eased, so each keyed look holds a while instead of sliding straight through.
      return Mix(from.look, to.look, t * t * (3.0f - 2.0f * t));
    }
  }
  // Reached when a tiny negative hour rounds up to exactly 24 after the addition above; the last
  // span excludes its end, and midnight's look is the right one.
  return kKeys[0].look;
}

void TimeOfDay::Start() {
  if (const std::optional<float> stored = StoredHour()) hour = *stored;
  // Keeps one entry per lamp, with 0 for a null one, so that Apply can use the same index in both
  // lists. The lamps must therefore be in place before Start, and the list must not grow or be
  // reordered afterwards.
  for (const engine::Light* lamp : lamps) lampIntensity_.push_back(lamp != nullptr ? lamp->intensity : 0.0f);
  if (lampGlow != nullptr) lampGlowColor_ = lampGlow->GetColor(engine::ShaderNames::kEmissionColor);
  auto& render = engine::Engine::Current().GetOrAddSystem<engine::RenderSystem>();
  // Saved before Apply, which writes into this same environment.
  previousEnvironment_ = render.environment;
  previousAmbient_ = render.ambientLight;
  Apply();
}

void TimeOfDay::Update() {
  // An exact comparison is enough, as appliedHour_ is a plain copy of the hour last used.
  if (hour != appliedHour_) Apply();
}

void TimeOfDay::OnDestroy() {
  auto& render = engine::Engine::Current().GetOrAddSystem<engine::RenderSystem>();
  // Puts back the whole environment, so changes others made to it since Start are undone too,
  // including in fields Apply does not write.
  render.environment = previousEnvironment_;
  render.ambientLight = previousAmbient_;
}

void TimeOfDay::Apply() {
  appliedHour_ = hour;
  look_ = DayLookAt(hour);
  auto& render = engine::Engine::Current().GetOrAddSystem<engine::RenderSystem>();
  render.ambientLight = look_.ambient;
  // Edited in place: environment fields not set below keep the values they had.
  engine::Environment& sky = render.environment;
  sky.skyZenith = look_.skyZenith;
  sky.skyHorizon = look_.skyHorizon;
  sky.skyGround = look_.skyGround;
  sky.sunBrightness = look_.sunDisc;
  sky.fogColor = look_.skyHorizon;  // far things melt into the sky at the horizon
  sky.fogDensity = look_.fogDensity;

  if (sun != nullptr) {
    // The light shines down along its forward: pitch it down by the elevation.
    sun->transform().SetEulerAngles({-look_.sunElevation, look_.sunAzimuth, 0.0f});
    sun->color = look_.sunColor;
    sun->intensity = look_.sunIntensity;
  }
  // Lamps below a glimmer are switched off, leaving their place among the drawn lights to others.
  for (size_t i = 0; i < lamps.size(); ++i) {
    if (lamps[i] == nullptr) continue;
    // Scaled from the recorded intensity, not the current one, so repeated calls do not compound.
    // At 6.5 the level is 0.3, and each lamp burns at 30 percent.
    lamps[i]->intensity = lampIntensity_[i] * look_.lampLevel;
    // Works in both directions as the hour moves. In the afternoon the eased level passes 0.02 at
    // about 15.35, and the lamps come on there.
    lamps[i]->SetEnabled(look_.lampLevel > 0.02f);
  }
  if (lampGlow != nullptr) {
    // The lamp heads keep 15 percent of their glow with the lamps off and reach all of it at level
    // 1; level 0.7 gives 0.745.
    const float glow = 0.15f + 0.85f * look_.lampLevel;
    lampGlow->SetColor(engine::ShaderNames::kEmissionColor,
                       {lampGlowColor_.r * glow, lampGlowColor_.g * glow, lampGlowColor_.b * glow, 1.0f});
  }
  if (postEffect != nullptr) {
    postEffect->exposure = look_.exposure;
    postEffect->saturation = look_.saturation;
    postEffect->tint = look_.tint;
  }
}

}  // namespace content
