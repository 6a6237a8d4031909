/*
 * Sends each log line through one shared logger to a capture list, a ring of recent lines, the
 * terminal and, once OpenFile succeeds, a file. The logger drops a line below its own level first,
 * then each sink applies its own level. The logger, the lists and the flags are process-wide
 * state, and none of the sinks locks, so lines must be logged from one thread at a time.
 * WriteRecentLines reads the ring directly, without going through the logger.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <memory>
#include <mutex>

namespace engine {
namespace {

constexpr const char* kPattern = "[%H:%M:%S.%e] [%l] %v";

std::vector<LogLine>& CapturedLines() {
  static std::vector<LogLine> lines;
  return lines;
}
bool& CaptureEnabled() {
  static bool enabled = false;
  return enabled;
}

// Folds the finer levels into three: trace and debug count as Info, critical as Error.
LogLevel ToLogLevel(spdlog::level::level_enum level) {
  if (level >= spdlog::level::err) return LogLevel::Error;
  if (level == spdlog::level::warn) return LogLevel::Warning;
  return LogLevel::Info;
}

class CaptureSink final : public spdlog::sinks::base_sink<spdlog::details::null_mutex> {
 protected:
  void sink_it_(const spdlog::details::log_msg& message) override {
    if (!CaptureEnabled()) return;
    // The payload is the message before the pattern adds time and level, so Count can compare it
    // with the exact text.
    CapturedLines().push_back({ToLogLevel(message.level), std::string(message.payload.data(), message.payload.size())});
  }
  void flush_() override {}
};

// The last lines, formatted as the file has them, in fixed buffers a crash handler can read without
// allocating or locking. A line being written while the crash strikes may come out torn; the others are whole.
struct RecentLines {
  std::array<std::array<char, Log::kRecentLineLength>, Log::kRecentLineCount> text{};
  std::array<size_t, Log::kRecentLineCount> length{};
  std::atomic<size_t> written{0};  // lines ever kept; the newest is at (written - 1) % count
};
// Kept at namespace scope rather than inside a function, so a crash handler reaches it without
// running first-use initialisation.
RecentLines gRecentLines;

class RecentLinesSink final : public spdlog::sinks::base_sink<spdlog::details::null_mutex> {
 protected:
  void sink_it_(const spdlog::details::log_msg& message) override {
    spdlog::memory_buf_t formatted;
    formatter_->format(message, formatted);
    const size_t index = gRecentLines.written.load(std::memory_order_relaxed);
    auto& slot = gRecentLines.text[index % Log::kRecentLineCount];
    // A formatted line of 300 characters keeps its first 240, and the last of those becomes the
    // newline.
    size_t length = std::min(formatted.size(), slot.size());
    std::copy_n(formatted.data(), length, slot.data());
    if (length > 0 && slot[length - 1] != '\n') slot[length - 1] = '\n';  // cut short: still one line
    gRecentLines.length[index % Log::kRecentLineCount] = length;
    // Stored last, with release order, so a reader that sees the new count also sees the text and
    // length written before it.
    gRecentLines.written.store(index + 1, std::memory_order_release);
  }
  void flush_() override {}
};

// Shared by the logger and Configure, so a level set here later applies to the sink already in
// use.
std::shared_ptr<spdlog::sinks::sink>& ConsoleSink() {
  static std::shared_ptr<spdlog::sinks::sink> sink = std::make_shared<spdlog::sinks::stderr_color_sink_st>();
  return sink;
}

std::shared_ptr<spdlog::logger> MakeLogger() {
  auto logger = std::make_shared<spdlog::logger>(
      "edgewatch",
      spdlog::sinks_init_list{std::make_shared<CaptureSink>(), std::make_shared<RecentLinesSink>(), ConsoleSink()});
  // Reaches only the sinks attached at this point; OpenFile sets the same pattern on the file sink
  // itself.
  logger->set_pattern(kPattern);
  logger->set_level(spdlog::level::info);
  return logger;
}

// The lowest level each place asks for; the logger lets through what any of them wants.
spdlog::level::level_enum gConsoleThreshold = spdlog::level::info;
// Off is the highest level, so until a file is open the terminal's threshold alone decides the
// minimum.
spdlog::level::level_enum gFileThreshold = spdlog::level::off;

// With the terminal at warn and the file at debug the logger passes debug, and the terminal's own
// level still holds back what is below warn. The capture and the ring set no level, so they get
// all that passes.
void ApplyThresholds() { Log::Logger().set_level(std::min(gConsoleThreshold, gFileThreshold)); }

// edgewatch.log -> edgewatch.1.log -> edgewatch.2.log; what stood as edgewatch.2.log goes.
void MoveEarlierRunsOn(const std::filesystem::path& folder) {
  std::error_code ignored;
  // The oldest goes first, so each rename finds its target name free. Errors are ignored because a
  // first run has no earlier files to move.
  std::filesystem::remove(folder / Log::kOldestFileName, ignored);
  std::filesystem::rename(folder / Log::kPreviousFileName, folder / Log::kOldestFileName, ignored);
  std::filesystem::rename(folder / Log::kFileName, folder / Log::kPreviousFileName, ignored);
}

}  // namespace

namespace Log {

spdlog::logger& Logger() {
  static std::shared_ptr<spdlog::logger> logger = MakeLogger();
  return *logger;
}

void Configure(spdlog::level::level_enum threshold, bool toConsole) {
  gConsoleThreshold = threshold;
  ApplyThresholds();
  // Only the sink goes silent when the terminal is off. The threshold above still counts, so the
  // ring and the capture keep receiving lines.
  ConsoleSink()->set_level(toConsole ? threshold : spdlog::level::off);
}

std::optional<std::filesystem::path> OpenFile(const std::filesystem::path& folder,
                                              spdlog::level::level_enum threshold) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // Must come before the file is opened, since opening truncates edgewatch.log and would wipe the
  // previous run's lines.
  MoveEarlierRunsOn(folder);
  const std::filesystem::path file = folder / kFileName;
  std::shared_ptr<spdlog::sinks::sink> sink;
  try {
    sink = std::make_shared<spdlog::sinks::basic_file_sink_st>(file.string(), true);
  } catch (const spdlog::spdlog_ex& failure) {
    Warning("The log file {} cannot be opened ({}); this run logs to the terminal only", file.string(), failure.what());
    return std::nullopt;
  }
  sink->set_pattern(kPattern);
  sink->set_level(threshold);
  // Attached only after a successful open, so a failure leaves the sinks and thresholds as they
  // were.
  Logger().sinks().push_back(sink);
  // Every line reaches the disk as it is logged, so a crash loses none of them.
  Logger().flush_on(threshold);
  gFileThreshold = threshold;
  ApplyThresholds();
  return file;
}

void WriteRecentLines(int fd) {
  const size_t written = gRecentLines.written.load(std::memory_order_acquire);
  // After 45 lines this starts at 5 and walks to 44, reading slots 5 to 39 and then 0 to 4, which
  // is oldest first.
  const size_t first = written > kRecentLineCount ? written - kRecentLineCount : 0;
  for (size_t index = first; index < written; ++index) {
    const size_t slot = index % kRecentLineCount;
    const ssize_t ignored = write(fd, gRecentLines.text[slot].data(), gRecentLines.length[slot]);
    (void)ignored;
  }
}

}  // namespace Log

namespace LogCapture {
void SetEnabled(bool enabled) { CaptureEnabled() = enabled; }
void Clear() { CapturedLines().clear(); }
// Refers to the live list, so lines logged while capture is on show up in it and can invalidate
// iterators.
const std::vector<LogLine>& Lines() { return CapturedLines(); }
bool Contains(LogLevel level, std::string_view text) { return Count(level, text) > 0; }
size_t Count(LogLevel level, std::string_view text) {
  const auto& lines = CapturedLines();
  return static_cast<size_t>(std::count_if(
      lines.begin(), lines.end(), [&](const LogLine& line) { return line.level == level && line.text == text; }));
}
}  // namespace LogCapture

}  // namespace engine
