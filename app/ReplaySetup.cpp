/*
 * Carries a run's options into a recording and back out of it. StartRecording fills the header
 * from the live engine and the options, opens the file and adds the recorder as an engine system;
 * ApplyRecordedOptions writes a recording's values over the options of the run that replays it.
 * IsolateFromNetwork keeps the state of the network from making two runs differ.
 */
#include "app/ReplaySetup.h"

#include <string>

#include "app/CrashReport.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/http/HttpClient.h"
#include "engine/input/InputSystem.h"

namespace app {
namespace {

// Gives the KEY=VALUE form that ParseSettingOverride is handed on replay; a number 3 under the key
// K becomes "K=3".
std::string SettingText(const SettingOverride& setting) {
  if (const int* number = std::get_if<int>(&setting.value)) return setting.key + "=" + std::to_string(*number);
  return setting.key + "=" + std::get<std::string>(setting.value);
}

// Starts from the input system's size, which stands unless the backend puts in its own.
engine::ScreenSize ScreenOf(engine::InputSystem& input) {
  engine::ScreenSize size{input.screenWidth(), input.screenHeight()};
  input.backend().windowSize(size);
  return size;
}

}  // namespace

// The recorded screen size is not set here; ReplayPlayer gives it to the input system.
void ApplyRecordedOptions(const RecordedOptions& recorded, Options& options) {
  options.seed = recorded.seed;
  options.frameTime = recorded.frameTime;
  options.scene = recorded.scene;
  options.mode = recorded.mode.empty() ? std::nullopt : std::optional<std::string>(recorded.mode);
  options.ads = recorded.ads;
  // Settings already in the options are dropped, so only the recorded ones shape the replay.
  options.settings.clear();
  for (const std::string& text : recorded.settings) {
    if (auto setting = ParseSettingOverride(text)) {
      options.settings.push_back(std::move(*setting));
    } else {
      engine::Log::Warning("Replay: ignored the recorded setting '{}'", text);
    }
  }
  options.autoplay = recorded.autoplay.empty() ? std::nullopt : ParseAutoplayPolicy(recorded.autoplay);
}

ReplayRecorder* StartRecording(const Options& options, bool adsCloseThemselves, engine::Engine& engine) {
  auto& input = engine.GetOrAddSystem<engine::InputSystem>();
  RecordedOptions recorded;
  // Taken from the engine and not from the options, so the header holds the seed the run really
  // uses.
  recorded.seed = engine.seed();
  recorded.frameTime = options.frameTime;
  const engine::ScreenSize screen = ScreenOf(input);
  recorded.screenWidth = screen.width;
  recorded.screenHeight = screen.height;
  recorded.scene = options.scene;
  recorded.mode = options.mode.value_or("");
  recorded.ads = options.ads;
  recorded.adsCloseThemselves = adsCloseThemselves;
  for (const SettingOverride& setting : options.settings) recorded.settings.push_back(SettingText(setting));
  if (options.autoplay) recorded.autoplay = AutoplayPolicyName(*options.autoplay);

  auto writer = std::make_unique<RecordingWriter>();
  // On failure the run goes on unrecorded, and the crash report is not told of a recording.
  // Otherwise the engine keeps the recorder and the caller gets a plain pointer, which it needs
  // for Finish.
  if (!writer->Open(options.record, recorded)) return nullptr;
  SetCrashReportRecording(options.record);
  engine::Log::Info("Recording the run to '{}'", options.record.string());
  return &engine.AddSystem<ReplayRecorder>(engine, std::move(writer), options.frameTime);
}

void IsolateFromNetwork(engine::Engine& engine) {
  engine.GetOrAddSystem<engine::http::HttpClient>().OverrideReachability(false);
  engine::Log::Info("Recorded run: the network counts as unreachable, so the run plays the same again");
}

}  // namespace app
