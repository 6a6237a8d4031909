#pragma once
// How --record and --replay shape a run: what of the command line a recording keeps, what a replay
// takes back from it, and the recorder or player put into the engine before the first scene.

#include <memory>
#include <optional>

#include "app/Options.h"
#include "app/ReplayFile.h"
#include "app/ReplayRun.h"

namespace engine {
class Engine;
}

namespace app {

// The recording's seed and options in place of the command line's; the recorded autoplay policy is
// kept for what it changes in the run (advertisements), but no player is started.
void ApplyRecordedOptions(const RecordedOptions& recorded, Options& options);

// Starts recording into `options.record`; empty, logged, when the file cannot be created (the run
// then goes on unrecorded). The crash report names the file.
ReplayRecorder* StartRecording(const Options& options, bool adsCloseThemselves, engine::Engine& engine);

// Both a recording and its replay see no network: the connectivity check's answer would otherwise
// arrive at a frame the clock decides.
void IsolateFromNetwork(engine::Engine& engine);

}  // namespace app
