#pragma once
// One run of the game from the parsed options: builds the engine and its scenes, steps frames until
// the game quits or the asked time is up, then shuts down cleanly.

#include "app/Options.h"

namespace app {

// Returns the process exit status.
int RunGame(const Options& options);

}  // namespace app
