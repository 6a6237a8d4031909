#pragma once
// The splash scene's objects: the night-coloured screen, the logo (hidden until the splash brings it
// in) and its closing sound, the Splash component that runs them, and the skip (a click, Enter or Escape).

namespace engine {
class World;
}
namespace game {
class Splash;
}

namespace content {

game::Splash& BuildSplashScene(engine::World& world);

}  // namespace content
