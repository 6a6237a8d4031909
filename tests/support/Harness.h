#pragma once
// Builds an engine headless for one test: steps frames at a fixed frame time, queues random values
// and reads the captured log. Stored settings live in a fresh folder of their own.

#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace testing_support {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

class Harness {
 public:
  static constexpr float kFrameTime = 1.0f / 60.0f;

  explicit Harness(uint32_t seed = 12345);
  ~Harness();

  engine::Engine& engine() { return *engine_; }
  engine::World& world() { return engine_->world(); }
  const std::filesystem::path& dataDirectory() const { return folder_.path(); }

  void Step(int frames = 1, float frameTime = kFrameTime);
  // Steps whole frames until at least `seconds` of real time have gone by.
  void StepSeconds(float seconds, float frameTime = kFrameTime);
  void QueueRandom(std::initializer_list<double> results);

  bool Logged(engine::LogLevel level, std::string_view text) const;
  size_t LoggedCount(engine::LogLevel level, std::string_view text) const;

  // Ends the engine as a crash would (nothing saved), or cleanly, and starts a fresh one on the same folder.
  void RestartAfterCrash();
  void RestartCleanly();

 private:
  TempFolder folder_;
  uint32_t seed_;
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace testing_support
