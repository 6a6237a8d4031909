/*
 * Gives each test an engine of its own over a fresh temporary folder, with log capture on for the
 * harness's lifetime. The folder and seed belong to the harness rather than to the engine, so a
 * restart builds a new engine on the same files and seed.
 */
#include "tests/support/Harness.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace testing_support {

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "edgewatch-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

namespace {
std::unique_ptr<engine::Engine> MakeEngine(const std::filesystem::path& folder, uint32_t seed) {
  engine::EngineOptions options;
  options.headless = true;
  options.dataDirectory = folder;
  options.seed = seed;
  return std::make_unique<engine::Engine>(options);
}
}  // namespace

Harness::Harness(uint32_t seed) : seed_(seed) {
  engine::Log::Configure(spdlog::level::info, false);
  // Capture is on and emptied before the engine is built, so lines logged while it starts are
  // kept.
  engine::LogCapture::SetEnabled(true);
  engine::LogCapture::Clear();
  engine_ = MakeEngine(folder_.path(), seed_);
}

Harness::~Harness() {
  engine_.reset();
  engine::LogCapture::Clear();
  engine::LogCapture::SetEnabled(false);
}

void Harness::Step(int frames, float frameTime) {
  for (int i = 0; i < frames; ++i) engine_->Frame(frameTime);
}

void Harness::StepSeconds(float seconds, float frameTime) {
  // The small subtraction absorbs rounding: a quotient of 90.00001 gives 90 frames, not 91, while
  // 90.6 still rounds up to 91.
  const int frames = static_cast<int>(std::ceil(seconds / frameTime - 1e-4));
  Step(frames, frameTime);
}

void Harness::QueueRandom(std::initializer_list<double> results) {
  for (double result : results) engine_->random().Queue(result);
}

bool Harness::Logged(engine::LogLevel level, std::string_view text) const {
  return engine::LogCapture::Contains(level, text);
}

size_t Harness::LoggedCount(engine::LogLevel level, std::string_view text) const {
  return engine::LogCapture::Count(level, text);
}

void Harness::RestartAfterCrash() {
  // Destroyed before the replacement is built, so two engines never share the folder; Shutdown()
  // is skipped here, unlike in RestartCleanly().
  engine_.reset();
  engine_ = MakeEngine(folder_.path(), seed_);
}

void Harness::RestartCleanly() {
  engine_->Shutdown();
  engine_.reset();
  engine_ = MakeEngine(folder_.path(), seed_);
}

}  // namespace testing_support
