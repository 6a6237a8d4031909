#pragma once
// Puts the player's options into effect: the mixer's bus volumes, the look of the booth and the
// tower, the interface's size, the subtitles, and (when the game has a window) the window's mode,
// size, pacing and the render quality. Run when each scene has been built and on every change made
// on the options screen.

#include "content/options/OptionValues.h"
#include "engine/core/Component.h"

namespace engine {
class Engine;
class World;
}  // namespace engine

namespace content::options {

struct ApplyParts {
  // The window and the render quality: on a change always; on a scene's load only once the player
  // has chosen them (until then the command line and the first-start benchmark decide).
  bool windowAndQuality = true;
};

void ApplyOptions(engine::Engine& engine, const OptionValues& values, ApplyParts parts = {});
// The stored options, as each scene starts.
void ApplyStoredOptions(engine::Engine& engine);

// Applies the stored options once the scene it is in has been built (its Start comes after every
// object of the scene exists).
class OptionsApplier : public engine::Component {
 public:
  void Start() override;
};

void AddOptionsApplier(engine::World& world);

}  // namespace content::options
