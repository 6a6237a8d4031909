#pragma once
// The game's log through spdlog: the terminal, a file per run in the data folder, a ring of the last
// lines for crash reports, and a capture that tests read.

#include <spdlog/spdlog.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

namespace Log {

// The file of this run, and the two runs before it.
inline constexpr const char* kFileName = "edgewatch.log";
inline constexpr const char* kPreviousFileName = "edgewatch.1.log";
inline constexpr const char* kOldestFileName = "edgewatch.2.log";
// How many of the last lines the ring keeps, and how much of each.
inline constexpr size_t kRecentLineCount = 40;
inline constexpr size_t kRecentLineLength = 240;

// Configures the shared logger once per process run: the terminal's threshold and whether lines reach it.
void Configure(spdlog::level::level_enum threshold, bool toConsole);
// Moves the last runs' logs on (edgewatch.log to edgewatch.1.log to edgewatch.2.log, the oldest
// dropped) and writes this run's lines from `threshold` up to a fresh edgewatch.log in `folder`.
// Returns the file's path; empty (with a warning on the terminal) when it cannot be opened.
std::optional<std::filesystem::path> OpenFile(const std::filesystem::path& folder, spdlog::level::level_enum threshold);
// Writes the last lines logged, oldest first, one a line, to the file descriptor `fd`. Safe to call
// from a signal handler: it only reads fixed buffers and calls write(2).
void WriteRecentLines(int fd);
spdlog::logger& Logger();

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
  Logger().info(format, std::forward<Args>(args)...);
}
template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
  Logger().warn(format, std::forward<Args>(args)...);
}
template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
  Logger().error(format, std::forward<Args>(args)...);
}

}  // namespace Log

// Keeps every line logged while it is switched on (tests switch it on; the game leaves it off).
namespace LogCapture {
void SetEnabled(bool enabled);
void Clear();
const std::vector<LogLine>& Lines();
// True when a captured line of that level reads exactly `text`.
bool Contains(LogLevel level, std::string_view text);
size_t Count(LogLevel level, std::string_view text);
}  // namespace LogCapture

}  // namespace engine
