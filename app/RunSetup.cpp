/*
 * Carries the command line's choices into the engine: stored settings, scene tuning and the
 * autoplay player, and tells when enough waves are settled. Each function stands alone and leaves
 * the run as it was when its option is absent.
 */
#include "app/RunSetup.h"

#include "app/autoplay/AutoplayPlayer.h"
#include "app/autoplay/Fighting.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/settings/SettingsStore.h"
#include "engine/tuning/SceneTuning.h"
#include "game/run/RunReport.h"

namespace app {

void ApplySettingOverrides(const std::vector<SettingOverride>& settings, engine::SettingsStore& store) {
  if (settings.empty()) return;
  for (const SettingOverride& setting : settings) {
    if (const int* number = std::get_if<int>(&setting.value)) {
      store.SetInt(setting.key, *number);
      engine::Log::Info("Setting {} = {}", setting.key, *number);
    } else {
      store.SetString(setting.key, std::get<std::string>(setting.value));
      engine::Log::Info("Setting {} = \"{}\"", setting.key, std::get<std::string>(setting.value));
    }
  }
  store.Save();
}

void InstallTuning(const Options& options, engine::Engine& engine) {
  auto tuning = std::make_shared<engine::SceneTuning>();
  const std::filesystem::path besideSettings = options.dataDirectory / "tuning.toml";
  std::error_code error;
  // An empty folder would make the path a bare tuning.toml, looked up in the working directory.
  // With the error code, a failed lookup counts as no file instead of throwing.
  if (!options.dataDirectory.empty() && std::filesystem::exists(besideSettings, error)) {
    tuning->Add(engine::LoadTuningFile(besideSettings));
  }
  // Added second, so it lies over the data folder's file.
  if (!options.tuning.empty()) tuning->Add(engine::LoadTuningFile(options.tuning));
  if (tuning->empty()) return;
  engine::InstallSceneTuning(engine.scenes(), std::move(tuning));
}

void StartAutoplay(const Options& options, engine::Engine& engine, bool windowed) {
  if (!options.autoplay) return;
  auto policy = autoplay::MakePolicy(*options.autoplay);
  // The name is read here because the policy is moved into the player below.
  engine::Log::Info("Autoplay: the built-in player plays ({})", policy->name());
  auto fingers = [windowed] { return windowed ? autoplay::WindowFingers() : autoplay::ScriptedFingers(); };
  auto& hand = engine.AddSystem<autoplay::AutoplayPlayer>(std::move(policy), fingers());
  // The fight in the tower runs after the hand has looked, with fingers of its own.
  engine.AddSystem<autoplay::Fighter>(hand, fingers());
}

bool EnoughWavesSettled(const Options& options) {
  // Asking for 0 waves is met at once; not asking is never met.
  return options.waves && game::RunReport::Current().waves.size() >= *options.waves;
}

}  // namespace app
