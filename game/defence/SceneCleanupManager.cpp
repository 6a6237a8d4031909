/*
 * Switches off listed props across frames, destroying them too unless DontDelete is set.
 * hasCleanedUp blocks repeat cleanups until a restore clears it.
 */
#include "game/defence/SceneCleanupManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace game {

void SceneCleanupManager::CleanupCutsceneProps() {
  if (hasCleanedUp) return;
  hasCleanedUp = true;
  cleanup_ = StartSequence(CleanupSequence());
}

engine::Sequence SceneCleanupManager::CleanupSequence() {
  for (size_t i = 0; i < extraCutsceneProps.size(); ++i) {
    // Looked up afresh after each wait, because a prop may have been destroyed meanwhile.
    engine::GameObject* prop = extraCutsceneProps[i].get();
    if (!prop) continue;
    prop->SetActive(false);
    if (!DontDelete) prop->world().Destroy(*prop);
    if (delayBetweenDestruction > 0.0f) {
      co_await engine::WaitForSeconds(delayBetweenDestruction);
    } else {
      co_await engine::NextFrame();
    }
  }
}

void SceneCleanupManager::RestoreCutsceneProps() {
  if (!DontDelete) return;
  hasCleanedUp = false;
  // A cleanup left running would switch off props again after the loop below shows them.
  if (cleanup_.IsRunning()) StopSequence(cleanup_);
  for (const engine::Ref<engine::GameObject>& prop : extraCutsceneProps) {
    if (prop && !prop->activeSelf()) prop->SetActive(true);
  }
}

}  // namespace game
