#pragma once
// The game's log through spdlog, with a capture that tests read.

#include <spdlog/spdlog.h>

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

// Configures the shared logger once per process run: the threshold and whether lines reach stderr.
void Configure(spdlog::level::level_enum threshold, bool toConsole);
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
