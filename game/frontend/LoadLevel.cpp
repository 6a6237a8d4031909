/*
 * A timed sequence and a key polled every frame both end in the same load call.
 */
#include "game/frontend/LoadLevel.h"

#include "engine/core/Scenes.h"
#include "engine/input/Input.h"

namespace game {

void LoadLevel::Start() { StartSequence(LoadAfterDelay()); }

engine::Sequence LoadLevel::LoadAfterDelay() {
  co_await engine::WaitForSeconds(waitDelay);
  LoadLevelNow();
}

void LoadLevel::Update() {
  if (!loaded && engine::Input::GetKeyDown(engine::KeyCode::Space)) {
    LoadLevelNow();
    loaded = true;
  }
}

void LoadLevel::LoadLevelNow() {
  // The fallback is written into the static itself, so later readers find it there too.
  if (LevelName.empty()) LevelName = "NewGameplay";
  engine::Scenes::LoadScene(LevelName);
}

}  // namespace game
