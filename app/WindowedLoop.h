#pragma once
// The frame loop with a window: real frame times, paced by vertical sync or the frame cap; the
// screenshot run; the render benchmark.

#include "app/Options.h"

namespace engine {
class Engine;
}

namespace app {

// Opens the window for `engine` (false, logged, when none can be had: the game then runs headless).
bool OpenWindow(const Options& options, engine::Engine& engine);
// Steps frames until the game quits, `stopRequested` turns true or the asked time is up. Returns the
// process exit status.
int RunWindowedLoop(const Options& options, engine::Engine& engine, bool (*stopRequested)());
// Draws the survivor scene and then the defence scene, each for --seconds of real time (10 by default),
// at the chosen render quality, and prints each one's frame rate and median and 99th-percentile frame
// times. With --screenshot FILE, the frame after each measurement is saved as FILE-survivors.png and
// FILE-defence.png (FILE's extension kept).
int RunRenderBenchmark(const Options& options, engine::Engine& engine, bool (*stopRequested)());

}  // namespace app
