#pragma once
// Recording a run and playing one back. The headless loop steps a fixed frame time with a seeded
// generator, so a run is the same again when its input is: the recorder keeps every input event the
// input system receives each frame (from any backend) and the state's hash each second; the player
// feeds those events back in place of the device's and compares the hashes.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/ReplayFile.h"
#include "engine/core/EngineSystem.h"

namespace engine {
class Engine;
}

namespace app {

// Whole seconds of game time passed at `time` (1e-7 s of tolerance, as the run's time limit).
int64_t WholeSeconds(double time);

class ReplayRecorder : public engine::EngineSystem {
 public:
  // Starts recording into `writer`'s file; the engine must have its input system.
  ReplayRecorder(engine::Engine& engine, std::unique_ptr<RecordingWriter> writer, double frameTime);
  void OnFrameEnd() override;
  // Writes the frame the run ended on; later frames are not recorded.
  void Finish();

 private:
  engine::Engine& engine_;
  std::unique_ptr<RecordingWriter> writer_;
  float frameTime_;
  RecordedFrame frame_;
  int64_t secondsWritten_ = 0;
  bool finished_ = false;
};

class ReplayPlayer : public engine::EngineSystem {
 public:
  // With `verify`, the first second whose state differs from the recording prints both states and
  // stops the run (status 1); without, the replay logs the first difference and goes on.
  ReplayPlayer(engine::Engine& engine, Recording recording, bool verify);
  void OnFrameEnd() override;

  // The frame time the recording gives the next frame.
  float NextFrameTime() const;
  bool finished() const;
  // 0 while every second compared so far was the same, 1 after a difference under `verify`.
  int status() const { return status_; }
  bool differed() const { return differed_; }
  int64_t secondsCompared() const { return secondsCompared_; }
  size_t secondsRecorded() const { return recording_.seconds.size(); }

 private:
  void FeedFrame(uint64_t frame, std::vector<engine::InputEvent>& pending, size_t firstNew);
  void CompareSecond(int64_t second);

  engine::Engine& engine_;
  Recording recording_;
  bool verify_;
  size_t nextFrame_ = 0;   // into recording_.frames
  size_t nextSecond_ = 0;  // into recording_.seconds
  int64_t secondsSeen_ = 0;
  int64_t secondsCompared_ = 0;
  bool differed_ = false;
  int status_ = 0;
};

// Steps the engine through the recording (headless, or in the window paced by its display) until
// it ends, the game quits or `stopRequested` turns true. Returns the process exit status.
int RunReplay(ReplayPlayer& player, engine::Engine& engine, bool (*stopRequested)());

}  // namespace app
