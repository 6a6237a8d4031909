/*
 * Turns a recording into lines of JSON and back. ParseRecording reads the header from the first
 * non-empty line and passes the others to ReadBodyLine, while a LineReader keeps the first fault
 * of each line for one check at the end of the loop. The writer runs the other way: Open writes
 * the header, then come frames and seconds as the run goes, then the end, all through WriteLine.
 * Both directions spell out the same keys, so a key changed on one side must change on the other.
 */
#include "app/ReplayFile.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace app {
namespace {

using nlohmann::json;

// Open writes this number and ReadHeader accepts no other, so raising it shuts out recordings made
// before.
constexpr int kFormatVersion = 1;
// ReadEvents accepts types from 0 to this one, so an enumerator added after KeyUp would be refused
// until this is changed.
constexpr int kLastEventType = static_cast<int>(engine::InputEventType::KeyUp);

json OptionsJson(const RecordedOptions& options) {
  return {{"scene", options.scene},       {"mode", options.mode},
          {"ads", options.ads},           {"ads_close_themselves", options.adsCloseThemselves},
          {"settings", options.settings}, {"autoplay", options.autoplay}};
}

// Reads one line's fields and keeps the first reason the line is not what it should be.
class LineReader {
 public:
  explicit LineReader(const json& line) : line_(line) {}

  // A missing key is no fault and gives the fallback. A wrong type also gives the fallback but is
  // noted, so the caller can read on and check error() once at the end.
  template <class T>
  T Get(const char* key, T fallback = {}) {
    if (!line_.contains(key)) return fallback;
    try {
      return line_.at(key).get<T>();
    } catch (const json::exception&) {
      Fail(fmt::format("\"{}\" has the wrong type", key));
      return fallback;
    }
  }
  // Later faults are often consequences of the first, so they do not replace it.
  void Fail(std::string why) {
    if (error_.empty()) error_ = std::move(why);
  }
  const std::string& error() const { return error_; }

 private:
  // Not owned; the JSON value must outlive the reader.
  const json& line_;
  std::string error_;
};

RecordedOptions ReadHeader(const json& header, LineReader& reader) {
  RecordedOptions options;
  // A header without the key reads as 0 and so fails here too.
  if (reader.Get<int>("replay") != kFormatVersion) reader.Fail("not an Edgewatch recording of a known version");
  options.seed = reader.Get<uint32_t>("seed");
  options.frameTime = reader.Get<double>("frame_time", options.frameTime);
  // The negated form also turns away a NaN, which fails both comparisons.
  if (!(options.frameTime >= 0.001 && options.frameTime <= 0.25)) reader.Fail("the frame time is out of range");
  const auto screen = reader.Get<std::vector<int>>("screen", {options.screenWidth, options.screenHeight});
  if (screen.size() != 2 || screen[0] <= 0 || screen[1] <= 0) reader.Fail("the screen size is not two sizes");
  if (screen.size() == 2) {
    options.screenWidth = screen[0];
    options.screenHeight = screen[1];
  }
  // A header without options is accepted; the fallbacks below then apply.
  const json saved = header.value("options", json::object());
  if (!saved.is_object()) {
    reader.Fail("\"options\" is not an object");
    return options;
  }
  // The nested object gets its own reader, whose first fault is handed up with a prefix, as in:
  // options: "ads" has the wrong type.
  LineReader optionsReader(saved);
  options.scene = optionsReader.Get<std::string>("scene");
  options.mode = optionsReader.Get<std::string>("mode");
  options.ads = optionsReader.Get<std::string>("ads", options.ads);
  options.adsCloseThemselves = optionsReader.Get<bool>("ads_close_themselves", true);
  options.settings = optionsReader.Get<std::vector<std::string>>("settings");
  options.autoplay = optionsReader.Get<std::string>("autoplay");
  if (!optionsReader.error().empty()) reader.Fail("options: " + optionsReader.error());
  return options;
}

std::vector<engine::InputEvent> ReadEvents(const json& events, LineReader& reader) {
  std::vector<engine::InputEvent> read;
  if (!events.is_array()) {
    reader.Fail("\"events\" is not a list");
    return read;
  }
  for (const json& event : events) {
    // The shape is checked in full before any value is taken out, because get() throws on a wrong
    // type and nothing here catches it.
    if (!event.is_array() || event.size() != 4 || !event[0].is_number_integer() || !event[1].is_number_integer() ||
        !event[2].is_number() || !event[3].is_number()) {
      reader.Fail("an event is not [type, code, x, y]");
      return read;
    }
    const int type = event[0].get<int>();
    const auto x = event[2].get<float>();
    const auto y = event[3].get<float>();
    // The type must be in range before it is cast to the enum below.
    if (type < 0 || type > kLastEventType || !std::isfinite(x) || !std::isfinite(y)) {
      reader.Fail("an event has an unknown type or a position that is not a number");
      return read;
    }
    read.push_back({static_cast<engine::InputEventType>(type), event[1].get<int>(), {x, y}});
  }
  return read;
}

// The whole text must be hexadecimal digits that fit 64 bits: "1f" gives 31, while "1fz" and
// "0x1f" stop early and are refused, as are empty text and 17 significant digits.
std::optional<uint64_t> ParseHash(const std::string& text) {
  uint64_t hash = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), hash, 16);
  if (error != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return hash;
}

// One line after the header into the recording; the reader keeps why it is not one of the known kinds.
void ReadBodyLine(const json& line, LineReader& reader, Recording& recording) {
  const uint64_t lastFrame = recording.frames.empty() ? 0 : recording.frames.back().frame;
  // The key present decides the kind, and the order of the tests matters: a second's line also has
  // a "frame" key, so it would be taken for a frame if that were tested first.
  if (line.contains("end")) {
    recording.endFrame = reader.Get<uint64_t>("end");
  } else if (line.contains("second")) {
    RecordedSecond second{reader.Get<int64_t>("second"), reader.Get<uint64_t>("frame"), 0,
                          reader.Get<std::string>("state")};
    const auto hash = ParseHash(reader.Get<std::string>("hash"));
    if (!hash) reader.Fail("\"hash\" is not a hexadecimal number");
    second.hash = hash.value_or(0);
    recording.seconds.push_back(std::move(second));
  } else if (line.contains("frame")) {
    RecordedFrame frame;
    frame.frame = reader.Get<uint64_t>("frame");
    // Frame numbers must rise strictly, since the player only walks forward through them. The
    // check for an empty list lets the first recorded frame be number 0.
    if (frame.frame <= lastFrame && !recording.frames.empty()) reader.Fail("the frames are not in order");
    if (line.contains("dt")) {
      frame.frameTime = reader.Get<float>("dt");
      if (!(*frame.frameTime > 0.0f && *frame.frameTime <= 1.0f)) reader.Fail("\"dt\" is out of range");
    }
    if (line.contains("events")) frame.events = ReadEvents(line.at("events"), reader);
    recording.frames.push_back(std::move(frame));
  } else {
    reader.Fail("a line that is none of header, frame, second or end");
  }
}

}  // namespace

std::optional<Recording> ParseRecording(std::istream& in, const std::string& name) {
  Recording recording;
  std::string text;
  int lineNumber = 0;
  bool haveHeader = false;
  while (std::getline(in, text)) {
    ++lineNumber;
    if (text.empty()) continue;
    // With exceptions turned off, malformed text comes back as a discarded value, which the check
    // below reports like any other fault.
    const json line = json::parse(text, nullptr, false);
    LineReader reader(line);
    if (line.is_discarded() || !line.is_object()) {
      reader.Fail("not a JSON object");
    } else if (!haveHeader) {
      recording.options = ReadHeader(line, reader);
      haveHeader = true;
    } else if (recording.endFrame) {
      reader.Fail("a line after the end");
    } else {
      ReadBodyLine(line, reader, recording);
    }
    // One faulty line refuses the whole recording, including the lines already read.
    if (!reader.error().empty()) {
      engine::Log::Error("Replay file '{}': {} (line {})", name, reader.error(), lineNumber);
      return std::nullopt;
    }
  }
  if (!haveHeader) {
    engine::Log::Error("Replay file '{}': empty or unreadable", name);
    return std::nullopt;
  }
  return recording;
}

std::optional<Recording> ReadRecording(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) {
    engine::Log::Error("Replay file '{}': cannot be opened", file.string());
    return std::nullopt;
  }
  return ParseRecording(in, file.string());
}

bool RecordingWriter::Open(const std::filesystem::path& file, const RecordedOptions& options) {
  file_ = file;
  out_.open(file, std::ios::trunc);
  if (!out_) {
    engine::Log::Error("Could not create the recording '{}'; the run is not recorded", file.string());
    // Makes each later write a no-op, so the run can go on without checking.
    failed_ = true;
    return false;
  }
  const json header = {{"replay", kFormatVersion},
                       {"seed", options.seed},
                       {"frame_time", options.frameTime},
                       {"screen", {options.screenWidth, options.screenHeight}},
                       {"options", OptionsJson(options)}};
  WriteLine(header.dump());
  out_.flush();  // a run that crashes at once still leaves a recording that says what it was
  return !failed_;
}

void RecordingWriter::WriteFrame(const RecordedFrame& frame) {
  json line = {{"frame", frame.frame}};
  if (frame.frameTime) line["dt"] = *frame.frameTime;
  // Frames without events leave the key out, and ReadBodyLine then keeps an empty list.
  if (!frame.events.empty()) {
    json events = json::array();
    for (const engine::InputEvent& event : frame.events) {
      events.push_back({static_cast<int>(event.type), event.code, event.position.x, event.position.y});
    }
    line["events"] = std::move(events);
  }
  WriteLine(line.dump());
}

void RecordingWriter::WriteSecond(const RecordedSecond& second) {
  const json line = {{"second", second.second},
                     {"frame", second.frame},
                     {"hash", fmt::format("{:016x}", second.hash)},
                     {"state", second.state}};
  WriteLine(line.dump());
  out_.flush();
}

void RecordingWriter::WriteEnd(uint64_t frame) {
  WriteLine(json{{"end", frame}}.dump());
  out_.flush();
}

// The first failure is logged and sets failed_, so the lines after it are dropped without a
// message for each.
void RecordingWriter::WriteLine(const std::string& line) {
  if (failed_) return;
  out_ << line << '\n';
  if (!out_) {
    engine::Log::Error("Could not write to the recording '{}'; the rest of the run is not recorded", file_.string());
    failed_ = true;
  }
}

}  // namespace app
