#pragma once
// The loading scene: every change of scene writes the next scene's name into `Level` and loads
// "Loading", which fills its bar over a fixed time, then loads that scene and lets it replace itself
// the moment it is ready. The bar shows time, not the load's progress. `Level` outlives scene loads.

#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class AsyncSceneLoad;
namespace ui {
class Image;
}
}  // namespace engine

namespace game {

class Loading : public engine::Component {
 public:
  static inline std::string Level = "NewGameplay";
  static constexpr float kPauseAfterBar = 0.2f;  // seconds between a full bar and the load

  float FakeDelay = 3.0f;                         // seconds the bar takes to fill
  engine::ui::Image* loadingBar = nullptr;        // horizontal fill 0 to 1; the time is the same without it
  std::shared_ptr<engine::AsyncSceneLoad> async;  // the running load, once it has begun

  void Start() override;

  engine::Sequence FakeLoadProgress();
  // Loads `Level`; a name that is no scene logs an error and the menu is loaded instead, so the game
  // never sits on the loading screen for good.
  engine::Sequence LoadScene();
};

}  // namespace game
