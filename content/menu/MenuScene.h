#pragma once
// The menu scene's objects: the main screen (logo, play, exit, info), the exit popup and the mode
// screen (three tabs with their detail panels, the security mode's lock, the news flash), wired to
// the MenuManager that runs them, with the event system that takes taps and arrow keys.

namespace engine {
class World;
}
namespace game {
class MenuManager;
}

namespace content {

// The tab order of the mode screen.
inline constexpr int kSurvivalTab = 0;
inline constexpr int kSecurityTab = 1;
inline constexpr int kGunnerTab = 2;

game::MenuManager& BuildMenuScene(engine::World& world);

}  // namespace content
