#pragma once
// What a fuzz target needs around the code it drives: a quiet log, and a check whose failure stops the
// run so that libFuzzer keeps the input.

#include <cstdlib>

#include "engine/core/Log.h"

namespace fuzzing {

inline void QuietLog() { engine::Log::Configure(spdlog::level::off, false); }

inline void Check(bool holds, const char* target, const char* what) {
  if (holds) return;
  engine::Log::Configure(spdlog::level::info, true);
  engine::Log::Error("{} fuzz: {}", target, what);
  std::abort();
}

}  // namespace fuzzing
