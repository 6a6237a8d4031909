#include "app/WindowedLoop.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "app/RenderQualityChoice.h"
#include "app/RunSetup.h"
#include "bench/scene/GameplayBenchScenes.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/window/WindowSystem.h"
#include "engine/window/WindowedRendering.h"

namespace app {
namespace {

using Clock = std::chrono::steady_clock;

bool TimeIsUp(const Options& options, engine::Engine& engine) {
  if (options.frames && engine.time().frameCount() >= *options.frames) return true;
  if (EnoughWavesSettled(options)) return true;
  if (options.seconds && engine.time().time() + 1e-7 >= *options.seconds) return true;
  return false;
}

// Sleeps out the rest of the frame's share of a second under the cap.
void HoldToCap(int fpsCap, Clock::time_point frameStart) {
  if (fpsCap <= 0) return;
  const auto budget = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fpsCap));
  std::this_thread::sleep_until(frameStart + budget);
}

// One frame of real time since `last`, which moves on to now.
float TakeFrameTime(Clock::time_point& last) {
  const Clock::time_point now = Clock::now();
  const float seconds = std::chrono::duration<float>(now - last).count();
  last = now;
  return seconds;
}

int SaveFrame(engine::Engine& engine, float frameTime, const std::filesystem::path& file) {
  engine::Image image;
  engine.GetOrAddSystem<engine::RenderSystem>().CaptureNextFrame(&image);
  engine.Frame(frameTime);
  if (!engine::SavePng(image, file)) return 1;
  engine::Log::Info("Saved the frame at {:.2f} s of game time to {}", engine.time().time(), file.string());
  return 0;
}

// FILE's name with "-SCENE" before its extension: shots/frame.png, defence -> shots/frame-defence.png.
std::filesystem::path SceneShotPath(const std::filesystem::path& file, const char* scene) {
  return file.parent_path() / (file.stem().string() + "-" + scene + file.extension().string());
}

// --fps-cap when given, else the cap the player chose in the options (kept on the window).
int FrameCap(const Options& options, engine::Engine& engine) {
  if (options.fpsCap > 0) return options.fpsCap;
  auto* windows = engine.GetSystem<engine::WindowSystem>();
  return windows ? windows->window().frameCap() : 0;
}

}  // namespace

bool OpenWindow(const Options& options, engine::Engine& engine) {
  engine::WindowOptions window;
  window.width = options.width;
  window.height = options.height;
  window.fullscreen = options.fullscreen;
  // The benchmark measures drawing, not the display's refresh.
  window.vsync = !options.benchRender;
  // A measurement or a screenshot keeps the window it was asked for, whatever the player stored.
  window.followPlayerOptions = !options.benchRender && options.screenshot.empty();
  return engine::AttachWindow(engine, window);
}

int RunWindowedLoop(const Options& options, engine::Engine& engine, bool (*stopRequested)()) {
  const bool screenshot = !options.screenshot.empty();
  Clock::time_point last = Clock::now();
  while (!stopRequested() && !engine.application().quitRequested()) {
    const Clock::time_point frameStart = Clock::now();
    const float frameTime = TakeFrameTime(last);
    // The screenshot's frame is the first that ends at or after the asked game time (a slow frame adds
    // no more game time than the engine's cap).
    const float gameStep = std::min(frameTime, engine::TimeState::kMaximumDeltaTime) * engine.time().timeScale();
    if (screenshot && engine.time().time() + gameStep + 1e-7 >= options.screenshotAt) {
      return SaveFrame(engine, frameTime, options.screenshot);
    }
    if (!screenshot && TimeIsUp(options, engine)) break;
    engine.Frame(frameTime);
    HoldToCap(FrameCap(options, engine), frameStart);
  }
  return 0;
}

int RunRenderBenchmark(const Options& options, engine::Engine& engine, bool (*stopRequested)()) {
  const engine::QualityPreset preset = ChooseRenderQuality(engine, options.quality, true, stopRequested);
  const double seconds = options.seconds.value_or(10.0);
  const auto& render = engine.GetOrAddSystem<engine::RenderSystem>();
  int status = 0;
  struct Scene {
    const char* name;
    void (*load)(engine::Engine&);
  };
  for (const Scene& scene :
       {Scene{"survivors", bench::LoadSurvivorBenchScene}, Scene{"defence", bench::LoadDefenceBenchScene}}) {
    scene.load(engine);
    // A few frames first, so uploads and shader compiles stay out of the figures.
    for (int i = 0; i < 10; ++i) engine.Frame(1.0f / 60.0f);
    const FrameFigures figures = MeasureFrames(engine, seconds, stopRequested, options.fpsCap);
    std::printf(
        "bench-render %s (quality %s): %zu frames in %.2f s at %d x %d: %.1f frames per second, median %.2f ms, "
        "99th percentile %.2f ms\n",
        scene.name, std::string(engine::NameOf(preset)).c_str(), figures.frames, figures.seconds, render.screenWidth(),
        render.screenHeight(), figures.fps(), figures.medianMs, figures.p99Ms);
    std::fflush(stdout);
    if (!options.screenshot.empty() && SaveFrame(engine, 1.0f / 60.0f, SceneShotPath(options.screenshot, scene.name))) {
      status = 1;
    }
    if (stopRequested() || engine.application().quitRequested()) break;
  }
  return status;
}

}  // namespace app
