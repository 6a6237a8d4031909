#pragma once
// A recorded run, one JSON object a line: first the run's seed, frame time, screen size and the
// options that shape it; then, for each frame that had input, its events (and its frame time when
// that differs from the run's); every second of game time the state's hash and text; last the frame
// the run ended on.
//
//   {"replay":1,"seed":7,"frame_time":0.016666,"screen":[1280,720],"options":{...}}
//   {"frame":12,"events":[[0,9,640.0,360.0]]}          type, code, x, y (engine::InputEvent)
//   {"frame":13,"dt":0.02}
//   {"second":1,"frame":60,"hash":"9f0c...","state":"frame 60 time 1.0000\n..."}
//   {"end":36000}

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/InputEvent.h"

namespace app {

// What of the command line a replay takes from its recording.
struct RecordedOptions {
  uint32_t seed = 0;
  double frameTime = 1.0 / 60.0;
  int screenWidth = 1280;
  int screenHeight = 720;
  std::string scene;
  std::string mode;  // empty: none
  std::string ads = "fill";
  bool adsCloseThemselves = true;
  std::vector<std::string> settings;  // "KEY=VALUE", in the order given
  std::string autoplay;               // the policy that played, empty when a person did
};

struct RecordedFrame {
  uint64_t frame = 0;
  std::optional<float> frameTime;  // when not the run's
  std::vector<engine::InputEvent> events;
};

struct RecordedSecond {
  int64_t second = 0;
  uint64_t frame = 0;
  uint64_t hash = 0;
  std::string state;
};

struct Recording {
  RecordedOptions options;
  std::vector<RecordedFrame> frames;  // in frame order
  std::vector<RecordedSecond> seconds;
  std::optional<uint64_t> endFrame;  // empty when the run stopped without ending the file (a crash)
};

// Reads a recording; on a bad file logs "Replay file '...': <why> (line N)" and returns empty.
std::optional<Recording> ReadRecording(const std::filesystem::path& file);
// The same from text, for the file's tests.
std::optional<Recording> ParseRecording(std::istream& in, const std::string& name);

// Writes a recording line by line as the run goes.
class RecordingWriter {
 public:
  // False, logged, when the file cannot be created.
  bool Open(const std::filesystem::path& file, const RecordedOptions& options);
  void WriteFrame(const RecordedFrame& frame);
  // Also flushes, so a crash loses at most the last second.
  void WriteSecond(const RecordedSecond& second);
  void WriteEnd(uint64_t frame);

 private:
  void WriteLine(const std::string& line);

  std::ofstream out_;
  std::filesystem::path file_;
  bool failed_ = false;
};

}  // namespace app
