#include "engine/core/Log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <algorithm>
#include <memory>
#include <mutex>

namespace engine {
namespace {

std::vector<LogLine>& CapturedLines() {
  static std::vector<LogLine> lines;
  return lines;
}
bool& CaptureEnabled() {
  static bool enabled = false;
  return enabled;
}

LogLevel ToLogLevel(spdlog::level::level_enum level) {
  if (level >= spdlog::level::err) return LogLevel::Error;
  if (level == spdlog::level::warn) return LogLevel::Warning;
  return LogLevel::Info;
}

class CaptureSink final : public spdlog::sinks::base_sink<spdlog::details::null_mutex> {
 protected:
  void sink_it_(const spdlog::details::log_msg& message) override {
    if (!CaptureEnabled()) return;
    CapturedLines().push_back({ToLogLevel(message.level), std::string(message.payload.data(), message.payload.size())});
  }
  void flush_() override {}
};

std::shared_ptr<spdlog::sinks::sink>& ConsoleSink() {
  static std::shared_ptr<spdlog::sinks::sink> sink = std::make_shared<spdlog::sinks::stderr_color_sink_st>();
  return sink;
}

std::shared_ptr<spdlog::logger> MakeLogger() {
  auto logger = std::make_shared<spdlog::logger>(
      "edgewatch", spdlog::sinks_init_list{std::make_shared<CaptureSink>(), ConsoleSink()});
  logger->set_pattern("[%H:%M:%S.%e] [%l] %v");
  logger->set_level(spdlog::level::info);
  return logger;
}

}  // namespace

namespace Log {

spdlog::logger& Logger() {
  static std::shared_ptr<spdlog::logger> logger = MakeLogger();
  return *logger;
}

void Configure(spdlog::level::level_enum threshold, bool toConsole) {
  Logger().set_level(threshold);
  ConsoleSink()->set_level(toConsole ? spdlog::level::trace : spdlog::level::off);
}

}  // namespace Log

namespace LogCapture {
void SetEnabled(bool enabled) { CaptureEnabled() = enabled; }
void Clear() { CapturedLines().clear(); }
const std::vector<LogLine>& Lines() { return CapturedLines(); }
bool Contains(LogLevel level, std::string_view text) { return Count(level, text) > 0; }
size_t Count(LogLevel level, std::string_view text) {
  const auto& lines = CapturedLines();
  return static_cast<size_t>(std::count_if(
      lines.begin(), lines.end(), [&](const LogLine& line) { return line.level == level && line.text == text; }));
}
}  // namespace LogCapture

}  // namespace engine
