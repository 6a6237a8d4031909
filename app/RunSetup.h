#pragma once
// What the command line adds to a run: stored settings and the autoplay player before its first scene,
// and the settled waves it may end at.

#include <vector>

#include "app/Options.h"

namespace engine {
class Engine;
class SettingsStore;
}  // namespace engine

namespace app {

// Writes each setting (later ones of a key win) and saves them at once.
void ApplySettingOverrides(const std::vector<SettingOverride>& settings, engine::SettingsStore& store);
// Lays the data folder's tuning.toml, then the --tuning file, over every scene built from now on.
void InstallTuning(const Options& options, engine::Engine& engine);
// Adds the autoplay player when asked for; in a window its touches go through the window's events.
void StartAutoplay(const Options& options, engine::Engine& engine, bool windowed);

// Whether --waves asked for a number of settled scanning waves and the run has settled that many.
bool EnoughWavesSettled(const Options& options);

}  // namespace app
