#pragma once
// A hidden window without vertical sync for the drawn benchmarks; when none can be opened the
// benchmark is skipped with the reason.

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/window/WindowedRendering.h"

namespace bench {

inline bool OpenBenchWindow(engine::Engine& engine, benchmark::State& state) {
  engine::WindowOptions options;
  options.hidden = true;
  options.vsync = false;
  if (engine::AttachWindow(engine, options)) return true;
  state.SkipWithError("no display can be opened here");
  return false;
}

}  // namespace bench
