/*
 * Carries a set of option values into the running engine: audio mixer, look controls, canvases,
 * subtitles, window and render quality. ApplyOptions is the one path for this, used with the
 * stored values when a scene starts and with the new ones after a change. The look and interface
 * parts act on components found in the world at that moment, so objects created later need another
 * call. The window and render quality come last and can be left out.
 */
#include "content/options/OptionsApply.h"

#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/window/WindowSystem.h"
#include "game/frontend/SubtitleManager.h"
#include "game/weapons/FPSLookTouch.h"

namespace content::options {
namespace {

// The audio system is added if it does not exist yet, whereas ApplyOptions skips a missing window
// or render system. The master volume has its own setter beside the four buses.
void ApplyVolumes(engine::Engine& engine, const OptionValues& values) {
  engine::AudioMixer& mixer = engine.GetOrAddSystem<engine::AudioSystem>().mixer();
  mixer.SetMasterVolume(values.Fraction(Option::MasterVolume));
  mixer.SetBusVolume(engine::AudioBus::Music, values.Fraction(Option::MusicVolume));
  mixer.SetBusVolume(engine::AudioBus::Effects, values.Fraction(Option::EffectsVolume));
  mixer.SetBusVolume(engine::AudioBus::Voice, values.Fraction(Option::VoiceVolume));
  mixer.SetBusVolume(engine::AudioBus::Interface, values.Fraction(Option::InterfaceVolume));
}

void ApplyLook(engine::World& world, const OptionValues& values) {
  std::vector<game::FPSLookTouch*> looks;
  world.FindObjectsOfType(looks, true);
  for (game::FPSLookTouch* look : looks) {
    look->sensitivity = values.Fraction(Option::LookSensitivity);
    look->invertY = values.IsOn(Option::InvertY);
  }
}

void ApplyInterface(engine::World& world, const OptionValues& values) {
  std::vector<engine::ui::Canvas*> canvases;
  world.FindObjectsOfType(canvases, true);
  // The scale is a factor, so the "Large" choice of 120 sets 1.2.
  for (engine::ui::Canvas* canvas : canvases) canvas->interfaceScale = values.Fraction(Option::TextSize);

  // The subtitle band and its label fade out together, so the lines keep their timing either way.
  std::vector<game::SubtitleManager*> subtitles;
  world.FindObjectsOfType(subtitles, true);
  for (game::SubtitleManager* manager : subtitles) {
    engine::Transform* band = manager->transform().Find("SubtitleBase");
    // A manager without that child is skipped and the others are still handled.
    if (band == nullptr) continue;
    auto* group = band->gameObject().GetComponent<engine::ui::CanvasGroup>();
    // The group is added the first time and found again on later calls, so repeated changes don't
    // pile up components.
    if (group == nullptr) group = &band->gameObject().AddComponent<engine::ui::CanvasGroup>();
    group->SetAlpha(values.IsOn(Option::Subtitles) ? 1.0f : 0.0f);
  }
}

void ApplyWindow(engine::WindowSystem& windows, const OptionValues& values) {
  engine::Window& window = windows.window();
  // A window that does not follow the options is left alone entirely, pacing included.
  if (!window.followsPlayerOptions()) return;
  const bool fullscreen = values.IsOn(Option::Fullscreen);
  // The mode is set before the size is read, so the comparison below uses the size reported after
  // the switch.
  window.SetFullscreen(fullscreen);
  // A choice of 1600 asks for 1600 x 900. In fullscreen it is not applied, but it stays among the
  // values for the next call in windowed mode.
  const int width = values.value(Option::Resolution);
  const int height = ResolutionHeight(width);
  int shownWidth = 0;
  int shownHeight = 0;
  window.LogicalSize(shownWidth, shownHeight);
  // A window already at its size stays where the player put it.
  if (!fullscreen && (shownWidth != width || shownHeight != height)) window.SetWindowedSize(width, height);
  window.SetVsync(values.IsOn(Option::VerticalSync));
  window.SetFrameCap(values.value(Option::FrameCap));
  // Comes after the mode and size changes so that the sync follows them.
  windows.SyncScreenSize();
}

}  // namespace

void ApplyOptions(engine::Engine& engine, const OptionValues& values, ApplyParts parts) {
  ApplyVolumes(engine, values);
  ApplyLook(engine.world(), values);
  ApplyInterface(engine.world(), values);
  // Sound, look and interface are applied on every call; only what follows depends on the flag.
  if (!parts.windowAndQuality) return;
  if (auto* windows = engine.GetSystem<engine::WindowSystem>()) ApplyWindow(*windows, values);
  if (auto* render = engine.GetSystem<engine::RenderSystem>()) {
    // The option's value is the preset's enum number, so it can be cast back directly and turned
    // into the full quality settings.
    render->quality = engine::QualityOf(static_cast<engine::QualityPreset>(values.value(Option::RenderQuality)));
  }
}

void ApplyStoredOptions(engine::Engine& engine) {
  const engine::SettingsStore& settings = engine.settings();
  const OptionValues values = OptionValues::Load(settings);
  // One key can answer for the whole set because OptionValues::Store writes all options together.
  // Until then the window and quality stay as they are, while the other options get their
  // defaults.
  ApplyOptions(engine, values, {.windowAndQuality = settings.HasKey(DefinitionOf(Option::Fullscreen).key)});
}

void OptionsApplier::Start() { ApplyStoredOptions(engine::Engine::Current()); }

void AddOptionsApplier(engine::World& world) { world.CreateObject("OptionsApplier").AddComponent<OptionsApplier>(); }

}  // namespace content::options
